#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// How a clip's time continues past its length. Default (on a state) means: the clip's own mode.
enum class AnimationWrapMode : uint8_t { Default, Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
  float time = 0.f;
  std::string name;
  std::string stringArgument;
  float floatArgument = 0.f;
};

// Keyframed curves over a length of time, with named events at times. Shared, read-only once built:
// players hold it through std::shared_ptr<const AnimationClip>.
class AnimationClip {
 public:
  std::string name;
  float length = 0.f;  // seconds, >= 0
  AnimationWrapMode wrapMode = AnimationWrapMode::Once;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time

  // Adds a curve from (time, value) pairs; cubic curves get smooth tangents. Returns the curve.
  AnimationCurve& AddCurve(std::string path, AnimatedProperty property, Interpolation interpolation,
                           std::vector<Keyframe> keys, std::string floatName = {});
  // Inserts an event keeping the list sorted (events of equal time keep their order of insertion).
  void AddEvent(AnimationEvent event);

  // The clip's time for a state time t under a wrap mode (Default uses the clip's own). Never divides
  // by a zero length.
  float WrapTime(float t, AnimationWrapMode mode) const;
};

}  // namespace engine
