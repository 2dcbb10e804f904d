#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/geometry/AABB.h"
#include "engine/render/Material.h"

namespace engine {

class MeshFilter;

// Draws its object's MeshFilter mesh, sub-mesh i with material i, while it is enabled and its object
// active. Live renderers are listed for the scene renderer, so drawing never walks the scene.
class MeshRenderer : public Component {
 public:
  std::unique_ptr<Component> Clone() const override;
  std::vector<std::shared_ptr<Material>> materials;

  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
  void material(std::shared_ptr<Material> value) {
    if (materials.empty()) materials.resize(1);
    materials.front() = std::move(value);
  }
  MeshFilter* filter() const;
  // The world box around the mesh; empty at the object's position when there is no mesh.
  AABB bounds() const;
  // The same with the filter already looked up (filter() is a component search): meshFilter must be
  // filter().
  AABB bounds(const MeshFilter* meshFilter) const;

  static const std::vector<MeshRenderer*>& live() { return _live; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<MeshRenderer*> _live;
  size_t _liveIndex = SIZE_MAX;
};

}  // namespace engine
