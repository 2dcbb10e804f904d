#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/render/CameraPostRender.h"
#include "engine/render/Material.h"
#include "frame/VEComponent.h"

// Sits on a camera's object and outlines one queued box with lines after each view of that camera: the
// block under the crosshair.
class WireFrameDrawer : public VEComponent, public engine::CameraPostRender {
 public:
  static inline WireFrameDrawer* gWireFrameDrawer = nullptr;

  void InitVEComponent() override;

  static void ClearCube();
  // Queues the eight corners centre ± size (size is the half extent).
  static void DrawCube(const glm::vec3& center, const glm::vec3& size);
  // Queues the eight corners of an oriented box: centre and its three half-edge vectors.
  static void DrawBox(const glm::vec3& center, const glm::vec3& e0, const glm::vec3& e1, const glm::vec3& e2);

  const std::vector<glm::vec3>& vertexes() const { return _vertexes; }
  void OnPostRender(const engine::Camera& camera, std::vector<engine::LineBatch>& lines) override;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Material> _lineMaterial;
  std::vector<glm::vec3> _vertexes;
};
