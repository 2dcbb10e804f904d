#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// Holds the mesh its object's MeshRenderer draws. The mesh is shared: it lives while anyone holds it.
class MeshFilter : public Component {
 public:
  std::unique_ptr<Component> Clone() const override;
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
