/*
 * Keeps an oriented hit box on a part: setting the pivot measures it, and UpdateCollisionBox
 * rebuilds its axes and centre from the container's current pose.
 */
#include "weapons/MobRendererCollision.h"

#include "world/RendererInstance.h"

void MobRendererCollision::setRotationPoint(float x, float y, float z) {
  MobRenderer::setRotationPoint(x, y, z);
  const auto found = boxes();
  // Without boxes the pivot still moves, but the earlier size and offset stay.
  if (found.empty()) return;
  const engine::AABB bounds = found.front()->bounds();
  box.halfExtents = bounds.extents();
  // Measured along the world axes; applied later along the part's own axes.
  _boxDelta = bounds.center() - container->position();
}

void MobRendererCollision::UpdateCollisionBox() {
  const glm::vec3 r = container->right(), u = container->up(), f = container->forward();
  box.axes = {r, u, f};
  box.center = container->position() + r * _boxDelta.x + u * _boxDelta.y + f * _boxDelta.z;
}
