/*
 * Checks the countdown against a clock that moves only when a test adds to `now`.
 * ResetCountDownTimer sets the length and the seconds left, and UpdateCountDownTimer then takes
 * off the time passed since. The other readings are derived from these two numbers.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "players/CountDownTimer.h"
#include "tests/players/RoundFixture.h"

using CountDownTimerTest = SteppedClock;

TEST_F(CountDownTimerTest, RunsDownInWholeRealSeconds) {
  CountDownTimer t;
  t.ResetCountDownTimer(900);
  EXPECT_EQ(t.secondsLeft, 900);
  EXPECT_FLOAT_EQ(t.percentLeft(), 1.0f);
  now += 0.99;
  t.UpdateCountDownTimer();
  EXPECT_EQ(t.secondsLeft, 900);
  // 1.01 seconds have now passed, so one whole second comes off.
  now += 0.02;
  t.UpdateCountDownTimer();
  EXPECT_EQ(t.secondsLeft, 899);
  EXPECT_EQ(t.secondsElapsed(), 1);
  // Not clamped once time is up.
  now += 905.0;
  // 906.01 seconds in all: 900 - 906 = -6.
  t.UpdateCountDownTimer();
  EXPECT_EQ(t.secondsLeft, -6);
}

TEST_F(CountDownTimerTest, ResumesFromSecondsLeft) {
  CountDownTimer t;
  t.ResetCountDownTimer(1800, 1200);
  EXPECT_EQ(t.secondsLeft, 1200);
  EXPECT_EQ(t.secondsElapsed(), 600);
  // Only whole seconds count: 1200 - 3 = 1197.
  now += 3.5;
  t.UpdateCountDownTimer();
  EXPECT_EQ(t.secondsLeft, 1197);
}

// The master's snapshot sets the clock: any seconds it carries give finite readings without an
// overflow, and a clock without length reads 0, never NaN.
TEST_F(CountDownTimerTest, AnyClockSetFromOutsideReadsFinite) {
  const int32_t extremes[] = {INT32_MIN, -1, 0, 1, 1800, INT32_MAX};
  for (const int32_t total : extremes)
    for (const int32_t left : extremes) {
      CountDownTimer t;
      t.ResetCountDownTimer(total, left);
      EXPECT_TRUE(std::isfinite(t.percentLeft())) << total << "/" << left;
      // Total and left may lie at opposite ends of the range, so their difference can reach twice
      // MAX_SECONDS; 64-bit arithmetic keeps the check itself from overflowing.
      EXPECT_LE(std::abs(int64_t(t.secondsElapsed())), int64_t(2) * CountDownTimer::MAX_SECONDS);
      now += 1e6;
      t.UpdateCountDownTimer();
      EXPECT_TRUE(std::isfinite(t.percentLeft())) << total << "/" << left;
      EXPECT_LE(std::abs(int64_t(t.secondsLeft)), int64_t(CountDownTimer::MAX_SECONDS));
    }
}

TEST_F(CountDownTimerTest, DerivedReadings) {
  struct Case {
    int total, left;
    float percent;
    int mins, secs;
  };
  // Minutes and seconds both truncate toward zero, so -65 reads as -1 and -5, and -5 as 0 and -5.
  const Case cases[] = {
      {900, 450, 0.5f, 7, 30},
      {900, -5, -5.0f / 900, 0, -5},
      {900, -65, -65.0f / 900, -1, -5},
      {900, 0, 0.0f, 0, 0},
      {0, 0, 0.0f, 0, 0},  // a clock without length reads as finished
  };
  for (const Case& c : cases) {
    CountDownTimer t;
    t.ResetCountDownTimer(c.total, c.left);
    EXPECT_FLOAT_EQ(t.percentLeft(), c.percent) << c.total << "/" << c.left;
    EXPECT_EQ(t.minsLeft(), c.mins) << c.left;
    EXPECT_EQ(t.secsLeft(), c.secs) << c.left;
  }
}
