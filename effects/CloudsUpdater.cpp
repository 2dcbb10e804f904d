/*
 * Update passes the frame time to Drift, which subtracts the layer width at the edge instead of
 * resetting x, keeping the overshoot.
 */
#include "effects/CloudsUpdater.h"

#include "engine/core/Time.h"
#include "world/RendererInstance.h"

void CloudsUpdater::Drift(float seconds) {
  const float dx = cloudsMoveSpeed * seconds;
  for (RendererInstance* tile : clouds) {
    glm::vec3 p = tile->position();
    p.x += dx;
    if (p.x >= wrapDistanceX) p.x -= wrapRebackDistance;
    tile->position(p);
  }
}

void CloudsUpdater::Update() {
  Drift(engine::Time::deltaTime());
}
