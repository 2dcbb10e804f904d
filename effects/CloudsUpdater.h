#pragma once

#include <vector>

#include "engine/core/Component.h"

class RendererInstance;

// Drifts the cloud tiles along +x every frame; a tile that reaches the far edge jumps back by the
// layer's width, so each row scrolls as a gap-free band.
class CloudsUpdater : public engine::Component {
 public:
  std::vector<RendererInstance*> clouds;  // tile (row i, column j) at j + 4 i
  float wrapDistanceX = 0.f;
  float wrapRebackDistance = 0.f;
  float cloudsMoveSpeed = 2.f;

  // One drift step of the given seconds.
  void Drift(float seconds);

 protected:
  void Update() override;
};
