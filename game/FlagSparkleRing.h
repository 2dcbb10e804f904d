#pragma once

#include <glm/vec3.hpp>
#include <vector>

// The ring of sparkles around the standing team flags: one point per flag per tick, walking round a
// horizontal circle under the banner's cloth, a full turn in 20 ticks. The centres are taken once, so
// the ring goes on where a carried flag stood.
class FlagSparkleRing {
 public:
  static constexpr float RADIUS = 2.0f;
  static constexpr float CENTRE_DROP = 0.55f;  // below the banner's position
  static constexpr float STEP = 0.31415927f;   // a tenth of a half turn
  static constexpr float FULL_TURN = 6.2831855f;

  // Takes the centres of the rings from the banners' positions, in flag order; the angle starts at 0.
  void Start(const std::vector<glm::vec3>& bannerPositions);
  // This tick's point of every ring, in flag order; then the angle moves on by one step.
  std::vector<glm::vec3> Tick();

  float angle() const { return _angle; }
  const std::vector<glm::vec3>& centres() const { return _centres; }

 private:
  std::vector<glm::vec3> _centres;
  float _angle = 0.0f;
};
