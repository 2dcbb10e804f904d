/*
 * Builds clips from curves and time-ordered events, and maps a running state time into the clip's
 * length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve& AnimationClip::AddCurve(std::string path, AnimatedProperty property,
                                        Interpolation interpolation, std::vector<Keyframe> keys,
                                        std::string floatName) {
  AnimationCurve curve;
  curve.path = std::move(path);
  curve.property = property;
  curve.floatName = std::move(floatName);
  curve.interpolation = interpolation;
  curve.keys = std::move(keys);
  if (interpolation == Interpolation::Cubic) curve.SmoothTangents();
  curves.push_back(std::move(curve));
  // The reference points into the vector, so a later AddCurve may invalidate it.
  return curves.back();
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Finds the first later event: 0.5 added to 0.2, 0.5, 0.9 lands before 0.9.
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, std::move(event));
}

float AnimationClip::WrapTime(float t, AnimationWrapMode mode) const {
  if (mode == AnimationWrapMode::Default) mode = wrapMode;
  if (!(length > 0.f)) return 0.f;
  switch (mode) {
    case AnimationWrapMode::Loop: {
      // fmod keeps the sign: -0.5 at length 2 becomes 1.5.
      const float wrapped = std::fmod(t, length);
      return wrapped < 0.f ? wrapped + length : wrapped;
    }
    case AnimationWrapMode::PingPong: {
      float wrapped = std::fmod(t, 2.f * length);
      if (wrapped < 0.f) wrapped += 2.f * length;
      // The second half runs backwards: time 3 at length 2 gives 1.
      return wrapped <= length ? wrapped : 2.f * length - wrapped;
    }
    // Once and ClampForever both hold at the ends.
    default:
      return std::clamp(t, 0.f, length);
  }
}

}  // namespace engine
