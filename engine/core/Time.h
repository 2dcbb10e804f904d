#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame timing, set by the engine's Step. During FixedUpdate, deltaTime is the fixed step.
// Game time advances by the frame time given to Step; real time comes from a clock that tests
// can replace (SetRealtimeClock) so that real-time waits are deterministic.
class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static double time() { return time_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static std::int64_t frameCount() { return frameCount_; }  // steps begun; 1 during the first
  static double realtimeSinceStartup();

  // Seconds since some fixed start; an empty function restores the steady system clock.
  static void SetRealtimeClock(std::function<double()> clock);

 private:
  friend class Engine;
  static void Reset();
  static void BeginFrame(float deltaTime);

  static inline float deltaTime_ = 0.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline double time_ = 0.0;
  static inline std::int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
