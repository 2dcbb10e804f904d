#pragma once

#include <cstdint>

// The match clock: whole seconds counted down on real time since start-up (not game time), so a
// slowed or paused game does not stretch a match.
class CountDownTimer {
 public:
  // Far beyond any match: a clock set from outside (the master's seconds left) is held within it, so
  // that no difference of two readings overflows.
  static constexpr int32_t MAX_SECONDS = 1 << 29;

  int32_t secondsTotal = 0;
  int32_t secondsLeft = 0;  // not clamped: below 0 once time is up
  float _startTime = 0.0f;  // the real time at which the clock stood at secondsTotal

  void ResetCountDownTimer(int32_t total);
  // Keeps running down from left, as if the clock had been started total - left seconds ago.
  void ResetCountDownTimer(int32_t total, int32_t left);
  void UpdateCountDownTimer();

  int32_t secondsElapsed() const { return secondsTotal - secondsLeft; }
  // 1 at the start, 0 at time-up; 0 for a clock without length rather than a division by zero.
  float percentLeft() const;
  int32_t minsLeft() const { return secondsLeft / 60; }  // truncated toward zero
  int32_t secsLeft() const { return secondsLeft % 60; }  // with the sign of secondsLeft
};
