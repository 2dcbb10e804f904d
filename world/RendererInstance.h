#pragma once

#include <memory>
#include <vector>

#include "engine/geometry/AABB.h"
#include "engine/mesh/Color32.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"
#include "frame/VEComponent.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

// The pooled drawable of the whole game: one mesh holder and one mesh renderer, and whether the mesh it
// shows is its own. An owned mesh is dropped when replaced or when the instance goes back to its pool; a
// shared one (a map's stored mesh) belongs to someone else.
class RendererInstance : public VEComponent {
 public:
  void InitVEComponent() override;
  void CleanVEComponent() override;

  const std::shared_ptr<engine::Mesh>& mesh() const;
  void mesh(std::shared_ptr<engine::Mesh> value);  // installs an owned mesh
  const std::shared_ptr<engine::Mesh>& sharedMesh() const { return mesh(); }
  void sharedMesh(std::shared_ptr<engine::Mesh> value);  // installs a shared mesh
  bool keepsMesh() const { return _keepMesh; }

  engine::AABB bounds() const;
  // Replaces the current mesh's vertex colours; refused unless there is exactly one per vertex.
  bool colors(const std::vector<engine::Color32>& value);

  std::shared_ptr<engine::Material> sharedMaterial() const;
  void sharedMaterial(std::shared_ptr<engine::Material> value);
  const std::vector<std::shared_ptr<engine::Material>>& sharedMaterials() const;
  void sharedMaterials(std::vector<std::shared_ptr<engine::Material>> value);

  bool isVisible() const;
  void isVisible(bool value);

 private:
  void Install(std::shared_ptr<engine::Mesh> value, bool keep);

  bool _keepMesh = false;
  engine::MeshFilter* _filter = nullptr;
  engine::MeshRenderer* _renderer = nullptr;
};
