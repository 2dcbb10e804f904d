/*
 * Takes a disabled light off the shared list, so no view reads it, and copies colour, intensity
 * and mask for clones.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

void Light::OnDisable() {
  _all.erase(std::remove(_all.begin(), _all.end(), this), _all.end());
}

std::unique_ptr<Component> Light::Clone() const {
  auto copy = std::make_unique<Light>();
  copy->color = color;
  copy->intensity = intensity;
  copy->cullingMask = cullingMask;
  return copy;
}

}  // namespace engine
