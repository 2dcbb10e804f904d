#include "players/CountDownTimer.h"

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
  secondsTotal = total;
  secondsLeft = left;
  _startTime = Now() - static_cast<float>(total - left);
}

void CountDownTimer::UpdateCountDownTimer() {
  // The difference is taken in double so a long uptime does not round the elapsed seconds.
  double elapsed = static_cast<double>(Now()) - static_cast<double>(_startTime);
  secondsLeft = secondsTotal - static_cast<int32_t>(std::floor(elapsed));
}

float CountDownTimer::percentLeft() const {
  if (secondsTotal == 0) return 0.0f;
  return static_cast<float>(secondsLeft) / static_cast<float>(secondsTotal);
}
