/*
 * Static calls queue box corners in the one registered instance, and its post-render hook turns
 * them into line segments. Corners stay queued from view to view until ClearCube, which must run
 * before another box is queued: two boxes make sixteen corners, and then nothing is drawn.
 */
#include "world/WireFrameDrawer.h"

void WireFrameDrawer::InitVEComponent() {
  VEComponent::InitVEComponent();
  gWireFrameDrawer = this;
  _vertexes.reserve(8);
  _lineMaterial = engine::Material::Create("WireFrame", engine::ShaderKind::Color);
  _lineMaterial->color = {0.f, 0.f, 0.f, 1.f};
}

void WireFrameDrawer::ClearCube() {
  if (gWireFrameDrawer != nullptr) gWireFrameDrawer->_vertexes.clear();
}

void WireFrameDrawer::DrawCube(const glm::vec3& center, const glm::vec3& size) {
  DrawBox(center, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, size.z});
}

void WireFrameDrawer::DrawBox(const glm::vec3& c, const glm::vec3& e0, const glm::vec3& e1,
                              const glm::vec3& e2) {
  if (gWireFrameDrawer == nullptr) return;
  auto& v = gWireFrameDrawer->_vertexes;
  // The order matters to EDGES: corners 0 to 3 ring the -e2 face, and 4 to 7 follow the same ring
  // on the +e2 face.
  for (const glm::vec3& corner : {c - e0 - e1 - e2, c + e0 - e1 - e2, c + e0 + e1 - e2, c - e0 + e1 - e2,
                                  c - e0 - e1 + e2, c + e0 - e1 + e2, c + e0 + e1 + e2, c - e0 + e1 + e2})
    v.push_back(corner);
}

void WireFrameDrawer::OnPostRender(const engine::Camera&, std::vector<engine::LineBatch>& lines) {
  if (_vertexes.size() != 8) return;
  // Four edges per ring, then four joining corner i to i + 4.
  static constexpr int EDGES[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  engine::LineBatch batch;
  batch.color = _lineMaterial->color;
  for (const auto& edge : EDGES) {
    batch.points.push_back(_vertexes[size_t(edge[0])]);
    batch.points.push_back(_vertexes[size_t(edge[1])]);
  }
  lines.push_back(std::move(batch));
}

void WireFrameDrawer::OnDestroy() {
  // A later instance may have taken over the pointer and must stay registered.
  if (gWireFrameDrawer == this) gWireFrameDrawer = nullptr;
}
