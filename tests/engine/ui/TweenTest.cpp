/*
 * Checks the easing curves as plain functions, and the tweens by stepping an engine in fixed
 * frames and looking at what the callbacks recorded. A tween hands its start value to the setter
 * as soon as it is created, moves on with the engine's frames, and runs its completion callback on
 * reaching the end. Durations are picked so that the expected values can be worked out from the
 * number of frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenTargets.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

class Host : public Component {};

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  // With frames of 0.1 s a duration reads as a frame count: a 0.3 s tween takes three.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f);
  }
};

}  // namespace

TEST(Easing, CurvesStartAtZeroEndAtOneAndClampOutside) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                    Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,
                    Ease::OutBack, Ease::OutBounce, Ease::InBounce, Ease::InOutBounce}) {
    EXPECT_NEAR(Evaluate(ease, 0.f), 0.f, 1e-5f) << int(ease);
    EXPECT_NEAR(Evaluate(ease, 1.f), 1.f, 1e-5f) << int(ease);
    // Times outside 0..1 give the nearest end value, so a frame that runs past the end of a curve
    // cannot overshoot the target.
    EXPECT_NEAR(Evaluate(ease, -3.f), 0.f, 1e-5f) << int(ease);
    EXPECT_NEAR(Evaluate(ease, 7.f), 1.f, 1e-5f) << int(ease);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
  // The bounces stay inside 0..1 and the in form is the out form played backwards.
  for (float t = 0.f; t <= 1.f; t += 0.01f) {
    // Ease::InBack and Ease::OutBack are not in this list, since back curves by their nature leave
    // 0..1.
    for (Ease ease : {Ease::OutBounce, Ease::InBounce, Ease::InOutBounce}) {
      EXPECT_GE(Evaluate(ease, t), -1e-5f) << int(ease) << " at " << t;
      EXPECT_LE(Evaluate(ease, t), 1.f + 1e-5f) << int(ease) << " at " << t;
    }
    EXPECT_NEAR(Evaluate(Ease::InBounce, t), 1.f - Evaluate(Ease::OutBounce, 1.f - t), 1e-5f);
  }
  EXPECT_LT(Evaluate(Ease::InBounce, 0.5f), 0.5f) << "an in-bounce starts with its small hops";
  EXPECT_NEAR(Evaluate(Ease::InOutBounce, 0.5f), 0.5f, 1e-5f);
}

TEST_F(TweenTest, AdvancesFromTheNextFrameAndCompletesOnceWithTheEndValue) {
  std::vector<float> values;
  int completions = 0;
  Tween::Float(0.f, 1.f, 0.3f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  ASSERT_EQ(values.size(), 1u) << "the start value is set at once";
  Step(2);
  // An ASSERT, because the reads of values[1] and values[2] below would run past a shorter vector.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[1], 1.f / 3.f, 1e-4f);
  EXPECT_NEAR(values[2], 2.f / 3.f, 1e-4f);
  EXPECT_EQ(completions, 0);
  Step(1);
  // The third frame reaches 0.3 s and delivers the end value itself, which makes four setter calls
  // with the start value.
  EXPECT_FLOAT_EQ(values.back(), 1.f);
  EXPECT_EQ(completions, 1);
  Step(3);
  EXPECT_EQ(values.size(), 4u) << "nothing after completion";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, DelaysSequencesVectorsAndLoops) {
  std::vector<float> delayed;
  Tween::Float(10.f, 20.f, 0.2f, [&](float v) { delayed.push_back(v); })
      .SetDelay(0.15f)
      .SetEase(Ease::Linear);
  EXPECT_EQ(delayed, (std::vector<float>{10.f})) << "the start value at once";
  Step(1);
  EXPECT_EQ(delayed.size(), 1u) << "held back by the delay";
  Step(1);  // 0.2 s: 0.05 s into the tween
  ASSERT_EQ(delayed.size(), 2u);
  EXPECT_FLOAT_EQ(delayed[0], 10.f);
  // 0.05 s of 0.2 s is a quarter of the way: 10 + 0.25 * 10 = 12.5.
  EXPECT_NEAR(delayed[1], 12.5f, 1e-3f);

  std::vector<std::string> order;
  glm::vec3 position(0.f);
  Tween a = Tween::Vector3({0, 0, 0}, {1, 2, 3}, 0.2f, [&](glm::vec3 v) { position = v; }).OnComplete([&] {
    order.push_back("a");
  });
  Tween pause = Tween::Interval(0.1f).OnComplete([&] { order.push_back("pause"); });
  Tween b = Tween::Float(0.f, 1.f, 0.1f, {}).OnComplete([&] { order.push_back("b"); });
  Tween sequence = Tween::Sequence({a, pause, b}).OnComplete([&] { order.push_back("sequence"); });
  // The steps last 0.2, 0.1 and 0.1 s. Two frames finish a, the third ends pause and the fourth
  // ends b; the sequence completes in that same frame, after b's own callback.
  Step(2);
  EXPECT_EQ(position, glm::vec3(1, 2, 3));
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(b.IsRunning()) << "a waiting step counts as running";
  Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "pause", "b", "sequence"}));
  EXPECT_FALSE(sequence.IsRunning());

  int rounds = 0;
  float last = -1.f;
  // Both loops of 0.2 s count as one run, so the completion callback fires once, at 0.4 s.
  Tween::Float(0.f, 1.f, 0.2f, [&](float v) { last = v; }).SetLoops(2).SetEase(Ease::Linear).OnComplete([&] {
    ++rounds;
  });
  Step(3);  // 0.3 s: half way into the second loop
  EXPECT_NEAR(last, 0.5f, 1e-3f);
  EXPECT_EQ(rounds, 0);
  Step(1);
  EXPECT_EQ(rounds, 1);
  EXPECT_FLOAT_EQ(last, 1.f);
}

TEST_F(TweenTest, CancelCompleteAndTargetsEndTweensAsTheySay) {
  float value = 0.f;
  int completions = 0;
  Tween cancelled =
      Tween::Float(0.f, 1.f, 1.f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
  Step(2);
  cancelled.Cancel();
  const float kept = value;
  Step(20);
  EXPECT_EQ(value, kept) << "cancelled where it was";
  EXPECT_EQ(completions, 0);

  Tween completed =
      Tween::Float(0.f, 5.f, 1.f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
  // No frame is stepped here: Complete sets the end value and runs the callback before it returns.
  completed.Complete();
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(completed.IsRunning());

  int key = 0;
  // The address of a local serves as the key that groups these two tweens, so CancelAll ends both
  // and leaves the one without that target running.
  Tween::Float(0.f, 1.f, 1.f, {}).SetTarget(&key);
  Tween::Float(0.f, 1.f, 1.f, {}).SetTarget(&key);
  Tween other = Tween::Float(0.f, 1.f, 1.f, {});
  Tween::CancelAll(&key);
  EXPECT_EQ(Tween::runningCount(), 1);
  EXPECT_TRUE(other.IsRunning());
}

TEST_F(TweenTest, RoutinesWaitForCompletionAndTweensOutliveInactiveObjects) {
  SceneObject* object = SceneObject::Create("panel");
  Host* host = object->AddComponent<Host>();
  float alpha = 0.f;
  bool resumed = false;
  // The closure is kept in a named variable because a coroutine reads its captures through the
  // closure object, which has to outlive the suspended routine.
  auto routine = [&]() -> Routine {
    Tween fade = Tween::Float(0.f, 1.f, 0.3f, [&](float v) { alpha = v; });
    co_await fade.WaitForCompletion();
    resumed = true;
  };
  host->StartRoutine(routine());
  Step(2);
  EXPECT_FALSE(resumed);
  Step(2);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(alpha, 1.f);

  // A fade started on an object that is then hidden still reaches its end and runs its callback.
  bool shown = false;
  Tween::Float(0.f, 1.f, 0.3f, [&](float v) { alpha = v; }).OnComplete([&] { shown = true; });
  object->SetActive(false);
  Step(3);
  EXPECT_TRUE(shown);
  EXPECT_EQ(alpha, 1.f);

  // A callback may start a new tween; it starts in the next frame.
  std::vector<float> chained;
  Tween::Interval(0.1f).OnComplete(
      [&] { Tween::Float(0.f, 1.f, 0.1f, [&](float v) { chained.push_back(v); }); });
  // The first frame ends the interval. The tween made in its callback records its start value 0 at
  // once but does not advance in that frame; the second frame covers its whole 0.1 s.
  Step(1);
  EXPECT_EQ(chained, (std::vector<float>{0.f}));
  Step(1);
  EXPECT_EQ(chained.back(), 1.f);
}

TEST_F(TweenTest, TargetTweensRunFromTheCurrentValueAndStopWithTheirObject) {
  SceneObject* object = SceneObject::Create("W");
  Widget* widget = object->AddComponent<Widget>();
  widget->SetAlpha(0.2f);
  bool completed = false;
  TweenAlpha(widget, 1.f, 0.2f).SetEase(Ease::Linear);
  Tween move =
      TweenLocalPosition(&object->transform(), {10, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
      });
  Step(1);
  // After 0.1 s the alpha is half way, 0.2 + 0.5 * 0.8 = 0.6, and the position a quarter of the
  // way, 2.5 of 10.
  EXPECT_NEAR(widget->alpha(), 0.6f, 1e-4f);
  EXPECT_NEAR(object->transform().localPosition().x, 2.5f, 1e-4f);
  Tween::CancelAll(widget);
  EXPECT_TRUE(move.IsRunning()) << "keyed to the transform, not the widget";
  SceneObject::Destroy(object);  // freed at the end of the next frame
  // Together with the frame above this makes 0.4 s, the full length of move, so a tween that
  // outlived its object would have completed by now.
  Step(3);
  EXPECT_FALSE(move.IsRunning());
  EXPECT_FALSE(completed) << "a destroyed target ends its tween without completion";
}
