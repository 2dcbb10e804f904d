#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The one place that fixes the game's frame of reference.
//
// The frame is left-handed: +x is right, +y is up, +z is forward (into the screen). A transform's
// forward axis is its rotation applied to (0, 0, 1), right to (1, 0, 0), up to (0, 1, 0).
// Positive angles follow from that: +90 degrees about +y turns forward into right (a turn to the
// right), +90 about +x turns forward into down (looking down), +90 about +z turns right into up.
//
// Euler angles are in degrees and compose as: rotate about z first, then about x, then about y
// (all about the parent's fixed axes), i.e. q = Ry * Rx * Rz. Angles read back lie in [0, 360).
//
// Quaternions are plain GLM quaternions; only the meaning of the axes above is a convention.
class Orientation {
 public:
  static constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};
  static constexpr glm::vec3 RIGHT{1.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};

  static glm::quat FromEuler(const glm::vec3& degrees);
  // Angles in [0, 360) such that FromEuler of them gives the same rotation.
  static glm::vec3 ToEuler(const glm::quat& rotation);
  // A rotation whose forward axis is `forward` and whose up axis leans towards `up`.
  // A zero `forward` gives identity; a `forward` along `up` turns the forward axis onto it.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = UP);
  // The shortest rotation taking direction `from` onto direction `to` (zero vectors give identity).
  static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
};

}  // namespace engine
