#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

void Light::OnDisable() {
  _all.erase(std::remove(_all.begin(), _all.end(), this), _all.end());
}

}  // namespace engine
