#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Interpolation : uint8_t { Step, Linear, Cubic };

// What a curve drives: one component of the target's local pose, or a named float that callers read
// back from the player (Animation::GetFloat).
enum class AnimatedProperty : uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  EulerX,  // local Euler angles in degrees (engine/core/Orientation.h order)
  EulerY,
  EulerZ,
  RotationX,  // local rotation as a quaternion, normalised after blending
  RotationY,
  RotationZ,
  RotationW,
  ScaleX,
  ScaleY,
  ScaleZ,
  Float,
};

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;  // slopes (value per second), used by cubic curves
  float outTangent = 0.f;
};

// One keyframed value over the clip's time. `path` names the target relative to the animated object:
// "" is the object itself, "A/B" a descendant. Keys are in strictly increasing time.
struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::string floatName;  // for AnimatedProperty::Float
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;

  // The value at `time`; before the first key the first value, after the last the last value.
  float Evaluate(float time) const;
  // Sets every tangent from the neighbouring keys (a smooth curve through the keys, flat at the ends).
  void SmoothTangents();
};

}  // namespace engine
