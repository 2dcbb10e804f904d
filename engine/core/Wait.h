#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {

// What a routine can wait for: co_await Wait::NextFrame(), ... Each wait resumes at the earliest
// in the next frame step, in the routine phase after Update, except EndOfFrame, which resumes after
// LateUpdate of the current step (of the next one when already past it). Until checks its predicate
// at once and goes on without waiting when it already holds.
class Wait {
 public:
  enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

  static Wait NextFrame() { return Wait(Kind::NextFrame, 0.0, {}); }
  static Wait EndOfFrame() { return Wait(Kind::EndOfFrame, 0.0, {}); }
  // Seconds of game time (Time::time), or of real time (Time::realtimeSinceStartup).
  static Wait Seconds(double seconds) { return Wait(Kind::Seconds, seconds, {}); }
  static Wait RealSeconds(double seconds) { return Wait(Kind::RealSeconds, seconds, {}); }
  static Wait Until(std::function<bool()> predicate) { return Wait(Kind::Until, 0.0, std::move(predicate)); }

  Kind kind() const { return kind_; }
  double seconds() const { return seconds_; }
  const std::function<bool()>& predicate() const { return predicate_; }

  bool await_ready() const { return kind_ == Kind::Until && (!predicate_ || predicate_()); }
  void await_suspend(Routine::Handle waiting);
  void await_resume() const noexcept {}

 private:
  Wait(Kind kind, double seconds, std::function<bool()> predicate)
      : kind_(kind), seconds_(seconds), predicate_(std::move(predicate)) {}

  Kind kind_;
  double seconds_;
  std::function<bool()> predicate_;
};

}  // namespace engine
