/*
 * Samples a keyframed curve by binary search and computes the smooth slopes for its cubic mode,
 * relying on key times that strictly increase.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.f;
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // A finite time that gets here lies strictly between the first and last key, so both next and
  // next - 1 are valid keys.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (interpolation == Interpolation::Step || span <= 0.f) return a.value;
  const float u = (time - a.time) / span;
  if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;
  // Cubic Hermite with slopes scaled to the span.
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2.f * u3 - 3.f * u2 + 1.f, h10 = u3 - 2.f * u2 + u;
  const float h01 = -2.f * u3 + 3.f * u2, h11 = u3 - u2;
  // Slopes are per second while u runs from 0 to 1, hence the factor span. With flat slopes,
  // halfway from 0 to 1 gives 0.5.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::SmoothTangents() {
  const size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    float slope = 0.f;
    if (i > 0 && i + 1 < n) {
      // Keys (0, 0), (1, 3), (4, 8) give the middle one a slope of 8 / 4 = 2.
      const float span = keys[i + 1].time - keys[i - 1].time;
      if (span > 0.f) slope = (keys[i + 1].value - keys[i - 1].value) / span;
    }
    keys[i].inTangent = keys[i].outTangent = slope;
  }
}

}  // namespace engine
