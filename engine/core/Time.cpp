/*
 * Advances the per-frame counters and reads real time from one process-wide clock that a caller's
 * function can replace.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {

struct Clock {
  std::function<double()> custom;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Built on first use, so the default clock counts from that call, not from process start.
Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

double Time::realtimeSinceStartup() {
  Clock& clock = TheClock();
  if (clock.custom) return clock.custom();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.start).count();
}

void Time::SetRealtimeClock(std::function<double()> clock) {
  TheClock().custom = std::move(clock);
}

// Leaves the fixed step length and a custom clock in place.
void Time::Reset() {
  deltaTime_ = 0.0f;
  time_ = 0.0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::BeginFrame(float deltaTime) {
  deltaTime_ = deltaTime;
  time_ += deltaTime;
  ++frameCount_;
}

}  // namespace engine
