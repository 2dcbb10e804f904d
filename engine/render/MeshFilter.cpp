#include "engine/render/MeshFilter.h"

namespace engine {

std::unique_ptr<Component> MeshFilter::Clone() const {
  auto copy = std::make_unique<MeshFilter>();
  copy->mesh = mesh;  // shared, as the original shares it
  return copy;
}

}  // namespace engine
