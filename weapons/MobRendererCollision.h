#pragma once

#include "weapons/MobRenderer.h"
#include "weapons/OrientedBox.h"

// A part that also keeps a hit box following its pivot.
class MobRendererCollision : public MobRenderer {
 public:
  using MobRenderer::MobRenderer;

  OrientedBox box;
  // From the pivot to the box centre, in world units, measured when the pivot is set.
  glm::vec3 _boxDelta{0.0f};

  void setRotationPoint(float x, float y, float z) override;
  void UpdateCollisionBox();
};
