#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>

#include "engine/core/Wait.h"

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce,
  InBounce,
  InOutBounce,
};

// The eased progress of t in 0..1 (values outside are clamped first).
float Evaluate(Ease ease, float t);

// A running animation of a value, named by a small handle. Tweens advance in the Update phase of each
// frame by the frame time (game time), beginning with the frame after the one that made them; the
// setter is called with the start value at once (a delay set afterwards only holds the movement back;
// a step of a sequence gets its start value when the step begins) and with the end value exactly once
// at completion, then the completion callback runs. A tween is independent of any component: deactivating
// the object whose value it animates does not stop it (Cancel does).
//   Tween fade = Tween::Float(0.f, 1.f, 0.3f, [panel](float a) { panel->SetAlpha(a); });
//   fade.SetEase(Ease::OutQuad).OnComplete([] { ... });
//   co_await fade.WaitForCompletion();
class Tween {
 public:
  static constexpr Ease DEFAULT_EASE = Ease::InOutQuad;

  Tween() = default;

  static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  static Tween Vector2(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter);
  static Tween Vector3(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter);
  static Tween Vector4(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter);
  // Only waits: a pause inside a sequence, or a timer with a completion callback.
  static Tween Interval(float duration);
  // Plays the given tweens one after another (each with its own delay and ease); they stop running on
  // their own and become the steps of the sequence (a tween that has already advanced, or ended, is left
  // out). Their completion callbacks run as each step ends.
  static Tween Sequence(std::initializer_list<Tween> steps);

  // Settings, for a tween that has not advanced yet (later calls are ignored for a started one).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetLoops(int count);  // plays count times (-1: forever); the completion runs after the last
  Tween& OnComplete(std::function<void()> callback);
  // Ties the tween to a key (any pointer), so that CancelAll(key) ends every tween of that key.
  Tween& SetTarget(const void* key);

  bool IsRunning() const;
  // Ends it where it is, without the end value and without the completion callback.
  void Cancel();
  // Jumps to the end: the end values are set and the completion callbacks run now.
  void Complete();
  // co_await tween.WaitForCompletion() in a routine: resumes once the tween ended in any way.
  Wait WaitForCompletion() const;

  static void CancelAll(const void* key);
  static int runningCount();

  explicit operator bool() const { return _id != 0; }
  bool operator==(const Tween&) const = default;

 private:
  explicit Tween(uint64_t id) : _id(id) {}
  uint64_t _id = 0;
};

}  // namespace engine
