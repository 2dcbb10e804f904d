/*
 * Derives the seconds left from a stored start time instead of counting ticks, so irregular
 * updates add no drift. secondsLeft stays as it was until the next UpdateCountDownTimer.
 */
#include "players/CountDownTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace {

float Now() {
  return static_cast<float>(engine::Time::realtimeSinceStartup());
}

}  // namespace

void CountDownTimer::ResetCountDownTimer(int32_t total) {
  ResetCountDownTimer(total, total);
}

void CountDownTimer::ResetCountDownTimer(int32_t total, int32_t left) {
  secondsTotal = std::clamp(total, -MAX_SECONDS, MAX_SECONDS);
  secondsLeft = std::clamp(left, -MAX_SECONDS, MAX_SECONDS);
  // With total 300 and left 120 the start lies 180 seconds back, and the next update arrives at
  // 120 again. Both values are clamped first, so their difference is at most 2^30 and fits.
  _startTime = Now() - static_cast<float>(secondsTotal - secondsLeft);
}

void CountDownTimer::UpdateCountDownTimer() {
  // The difference is taken in double so a long uptime does not round the elapsed seconds.
  double elapsed = static_cast<double>(Now()) - static_cast<double>(_startTime);
  // floor keeps a started second on the clock: 0.9 s after a start at 300 it still shows 300.
  const double left = static_cast<double>(secondsTotal) - std::floor(elapsed);
  secondsLeft = std::isfinite(left)
                    ? static_cast<int32_t>(std::clamp(left, -double(MAX_SECONDS), double(MAX_SECONDS)))
                    : 0;
}

float CountDownTimer::percentLeft() const {
  if (secondsTotal == 0) return 0.0f;
  // Goes negative after time-up: 3 seconds over on a clock of 300 is -0.01.
  return static_cast<float>(secondsLeft) / static_cast<float>(secondsTotal);
}
