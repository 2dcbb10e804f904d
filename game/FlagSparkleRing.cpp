/*
 * Keeps one ring centre per banner and a single angle shared by the rings, so their points turn in
 * step; Start has to run before Tick gives any points.
 */
#include "game/FlagSparkleRing.h"

#include <cmath>

void FlagSparkleRing::Start(const std::vector<glm::vec3>& bannerPositions) {
  _centres.clear();
  for (const glm::vec3& at : bannerPositions) _centres.push_back(at - glm::vec3(0.0f, CENTRE_DROP, 0.0f));
  _angle = 0.0f;
}

std::vector<glm::vec3> FlagSparkleRing::Tick() {
  std::vector<glm::vec3> points;
  points.reserve(_centres.size());
  const glm::vec3 offset(RADIUS * std::cos(_angle), 0.0f, RADIUS * std::sin(_angle));
  for (const glm::vec3& centre : _centres) points.push_back(centre + offset);
  _angle += STEP;
  if (_angle >= FULL_TURN) _angle -= FULL_TURN;
  return points;
}
