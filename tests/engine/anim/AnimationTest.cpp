/*
 * Plays small clips through the Animation component and checks the pose, weights and events that
 * come out, then checks the JSON form of a clip. Most clips drive local x alone, so one float
 * tells which clip time or blend was sampled. A test adds a clip under a name, starts it with Play
 * or CrossFade, advances the engine in frames, and reads the object or the state returned by
 * AddClip. The file tests need no engine: they turn a clip into text and back, or feed in text
 * that has to be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// A clip whose local x equals its time (0..length), optionally with events.
std::shared_ptr<AnimationClip> Ramp(float length, AnimationWrapMode mode,
                                    std::vector<AnimationEvent> events = {}) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Ramp";
  clip->length = length;
  clip->wrapMode = mode;
  // With value equal to time, reading x reads the clip time after wrapping. The empty path
  // addresses the object that carries the Animation.
  clip->AddCurve("", AnimatedProperty::PositionX, Interpolation::Linear, {{0.f, 0.f}, {length, length}});
  for (auto& event : events) clip->AddEvent(event);
  return clip;
}

// A single step key holds x for the whole clip, so in a blend the result depends on the weights
// and not on the time.
std::shared_ptr<AnimationClip> Constant(float x, AnimationWrapMode mode = AnimationWrapMode::Loop,
                                        std::string path = "") {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.f;
  clip->wrapMode = mode;
  clip->AddCurve(path, AnimatedProperty::PositionX, Interpolation::Step, {{0.f, x}});
  return clip;
}

// Members are initialised in the order they are declared, so the engine must stay above the object
// and the object above its Animation. Each test gets a fresh fixture.
struct AnimationFixture : ::testing::Test {
  Engine engine;
  SceneObject* object = SceneObject::Create("Animated");
  Animation* animation = object->AddComponent<Animation>();
  std::map<std::string, int> fired;

  // Counts events by name. Looking up a name that has not fired yields 0, because the map's
  // operator[] inserts a zero.
  void Listen() {
    animation->AddEventListener([this](const AnimationEvent& e, const AnimationState&) { ++fired[e.name]; });
  }
  // The margin absorbs rounding in the summed t, which could otherwise add one frame at the end.
  // If dt does not divide the span, the last frame runs past it: 3 s at 0.7 takes five frames, 3.5
  // s in all.
  void Run(float seconds, float dt) {
    for (float t = 0.f; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }
  float x() const { return object->transform().localPosition().x; }
};

}  // namespace

// One run of a 2 s ramp: its settings, then the x expected at the end and whether the state still
// counts as playing.
struct WrapCase {
  const char* name;
  AnimationWrapMode mode;
  float speed;
  float seconds;
  float dt;
  float x;
  bool playing;
};

TEST_F(AnimationFixture, WrapModesAndSpeedsPlaceTheClipTime) {
  // Clip time is seconds times speed, wrapped into 0..2. Loop: 2.5 becomes 0.5, and -0.5 becomes
  // 1.5 when running backwards. Ping-pong mirrors the second half of its 4 s cycle, so 2.5 gives 4
  // - 2.5 = 1.5, and 4.5 is 0.5 into the next cycle. Both clamping modes stop at 2, but a Once
  // state also stops playing.
  const WrapCase cases[] = {
      {"loop wraps", AnimationWrapMode::Loop, 1.f, 2.5f, 0.1f, 0.5f, true},
      {"loop in one large frame", AnimationWrapMode::Loop, 1.f, 2.5f, 2.5f, 0.5f, true},
      {"loop at twice the speed", AnimationWrapMode::Loop, 2.f, 1.5f, 0.05f, 1.f, true},
      {"loop backwards", AnimationWrapMode::Loop, -1.f, 0.5f, 0.1f, 1.5f, true},
      {"ping-pong on the way back", AnimationWrapMode::PingPong, 1.f, 2.5f, 0.1f, 1.5f, true},
      {"ping-pong second lap", AnimationWrapMode::PingPong, 1.f, 4.5f, 0.5f, 0.5f, true},
      {"clamp forever holds the end", AnimationWrapMode::ClampForever, 1.f, 5.f, 0.25f, 2.f, true},
      {"once midway", AnimationWrapMode::Once, 1.f, 1.f, 0.1f, 1.f, true},
      {"once ends on its last pose", AnimationWrapMode::Once, 1.f, 2.5f, 0.1f, 2.f, false},
      {"once past the end in one frame", AnimationWrapMode::Once, 3.f, 1.f, 1.f, 2.f, false},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnimationState* state = animation->AddClip(Ramp(2.f, AnimationWrapMode::Once), "Ramp");
    animation->Stop();
    // The object would otherwise still hold the last pose of the previous case.
    object->transform().SetLocalPosition({});
    // The clip was built as Once, so the looping cases also show that the state's own mode
    // decides.
    state->wrapMode = c.mode;
    state->speed = c.speed;
    ASSERT_TRUE(animation->Play("Ramp"));
    Run(c.seconds, c.dt);
    EXPECT_NEAR(x(), c.x, 1e-3f);
    EXPECT_EQ(animation->IsPlaying("Ramp"), c.playing);
  }
}

// Expected counts for events at 0, 0.5 and 1 of a clip 1 s long.
struct EventCase {
  const char* name;
  AnimationWrapMode mode;
  float speed;
  float seconds;
  float dt;
  int atStart, atHalf, atEnd;
};

TEST_F(AnimationFixture, EventsFireOncePerCrossingWhateverTheFrameTime) {
  // Looping for 3.2 s passes time 0 at 0, 1, 2 and 3, the middle three times and the end three
  // times: 4, 3, 3. Ending exactly at 3 gives the same counts, since the wrap fires both the end
  // and the new start. Ping-pong for 2.2 s is at 0 twice, crosses the middle on the way out and
  // back, and touches the end once.
  const EventCase cases[] = {
      {"loop, small frames", AnimationWrapMode::Loop, 1.f, 3.2f, 0.1f, 4, 3, 3},
      {"loop, one large frame", AnimationWrapMode::Loop, 1.f, 3.2f, 3.2f, 4, 3, 3},
      {"loop, frames that land on the events", AnimationWrapMode::Loop, 1.f, 3.f, 0.5f, 4, 3, 3},
      {"loop at speed 10", AnimationWrapMode::Loop, 10.f, 1.f, 0.1f, 11, 10, 10},
      {"once fires its end event once", AnimationWrapMode::Once, 1.f, 3.f, 0.7f, 1, 1, 1},
      {"clamp forever does not repeat the end", AnimationWrapMode::ClampForever, 1.f, 5.f, 0.3f, 1, 1, 1},
      {"ping-pong meets the middle both ways", AnimationWrapMode::PingPong, 1.f, 2.2f, 0.1f, 2, 2, 1},
  };
  // Registered once, before the loop; a listener added in each case would count every event
  // several times. The counts are cleared per case instead.
  Listen();
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    fired.clear();
    animation->Stop();
    // The state's wrap mode is not set here, so it has to come from the clip.
    AnimationState* state = animation->AddClip(
        Ramp(1.f, c.mode, {{0.f, "start", "", 0.f}, {0.5f, "half", "arg", 2.f}, {1.f, "end", "", 0.f}}),
        "Ramp");
    state->speed = c.speed;
    animation->Play("Ramp");
    Run(c.seconds, c.dt);
    EXPECT_EQ(fired["start"], c.atStart);
    EXPECT_EQ(fired["half"], c.atHalf);
    EXPECT_EQ(fired["end"], c.atEnd);
  }
}

TEST_F(AnimationFixture, ZeroOrNegativeFrameTimesAndEmptyClipsNeitherMoveNorDivide) {
  Listen();
  animation->AddClip(Ramp(2.f, AnimationWrapMode::Loop, {{0.5f, "half", "", 0.f}}), "Ramp");
  animation->Play("Ramp");
  engine.Step(0.25f);
  engine.Step(0.f);
  // A step back that was honoured would loop the time from 0.25 round to 1.25, and x would show
  // it.
  engine.Step(-1.f);
  EXPECT_NEAR(x(), 0.25f, 1e-5f);
  EXPECT_EQ(fired["half"], 0);

  // A clip without length: its keys at time 0 pose the object, its event at 0 fires once.
  auto flat = std::make_shared<AnimationClip>();
  flat->length = 0.f;
  flat->wrapMode = AnimationWrapMode::Loop;
  flat->AddCurve("", AnimatedProperty::PositionX, Interpolation::Cubic, {{0.f, 7.f}});
  flat->AddEvent({0.f, "flat", "", 0.f});
  AnimationState* state = animation->AddClip(flat, "Flat");
  animation->Play("Flat");
  // A looping clip of no length could wrap without end or fire its event in each frame; five
  // frames must still give one event.
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_FLOAT_EQ(x(), 7.f);
  EXPECT_EQ(fired["flat"], 1);
  // Time divided by length would be 0/0 here; the state reports itself as complete instead.
  EXPECT_FLOAT_EQ(state->normalizedTime(), 1.f);
  EXPECT_TRUE(std::isfinite(state->time));
  state->SetNormalizedTime(0.5f);  // no length: stays at 0
  EXPECT_FLOAT_EQ(state->time, 0.f);
}

TEST_F(AnimationFixture, CrossFadeBlendsByWeightAndStopsTheOldState) {
  AnimationState* a = animation->AddClip(Constant(0.f), "A");
  AnimationState* b = animation->AddClip(Constant(10.f), "B");
  animation->Play("A");
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(x(), 0.f);
  animation->CrossFade("B", 0.5f);
  // Half of the 0.5 s fade: weights of 0.5 each, so x is 0 * 0.5 + 10 * 0.5 = 5.
  engine.Step(0.25f);
  EXPECT_NEAR(a->weight, 0.5f, 1e-5f);
  EXPECT_NEAR(b->weight, 0.5f, 1e-5f);
  EXPECT_NEAR(x(), 5.f, 1e-4f);
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(b->weight, 1.f);
  // At weight 0 the old state is stopped, not merely silent.
  EXPECT_FALSE(animation->IsPlaying("A"));
  EXPECT_FLOAT_EQ(x(), 10.f);

  // The default fade, and a fade back in from the middle of a fade out.
  animation->CrossFade("A");
  // Being halfway after 0.15 s shows a default fade of 0.3 s.
  engine.Step(0.15f);
  EXPECT_NEAR(b->weight, 0.5f, 1e-4f);
  // The fade resumes from the current weight at the same rate: B stands at 0.5 and needs another
  // 0.15 s, not a full fade from zero.
  animation->CrossFade("B");
  engine.Step(0.15f);
  EXPECT_NEAR(b->weight, 1.f, 1e-4f);
  EXPECT_NEAR(x(), 10.f, 1e-3f);
}

TEST_F(AnimationFixture, FadingOutAloneReturnsToTheRestPose) {
  // Set before anything plays, this becomes the rest pose that fills in for missing weight.
  object->transform().SetLocalPosition({3.f, 0.f, 0.f});
  animation->AddClip(Constant(10.f), "Away");
  // A state without a clip has a weight but no curves, so fading to it takes the pose away.
  animation->AddClip(nullptr, "Nothing");
  animation->Play("Away");
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(x(), 10.f);
  animation->CrossFade("Nothing", 0.4f);
  engine.Step(0.2f);
  // Half of the clip and half of the rest pose: 10 * 0.5 + 3 * 0.5 = 6.5.
  EXPECT_NEAR(x(), 6.5f, 1e-4f);
  engine.Step(0.2f);
  EXPECT_NEAR(x(), 3.f, 1e-4f);
}

TEST_F(AnimationFixture, DrivesDescendantsByPathAndIgnoresMissingOnes) {
  SceneObject* arm = SceneObject::Create("Arm", &object->transform());
  SceneObject* hand = SceneObject::Create("Hand", &arm->transform());
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.f;
  clip->wrapMode = AnimationWrapMode::Loop;
  clip->AddCurve("Arm/Hand", AnimatedProperty::EulerY, Interpolation::Linear, {{0.f, 0.f}, {1.f, 90.f}});
  clip->AddCurve("Arm", AnimatedProperty::ScaleY, Interpolation::Step, {{0.f, 2.f}});
  clip->AddCurve("Arm/Missing", AnimatedProperty::PositionX, Interpolation::Step, {{0.f, 5.f}});
  // A Float curve moves no transform; its value is looked up by the name given last.
  clip->AddCurve("", AnimatedProperty::Float, Interpolation::Linear, {{0.f, 0.f}, {1.f, 1.f}}, "Glow");
  animation->AddClip(clip, "Wave");
  animation->Play("Wave");
  engine.Step(0.5f);
  // Halfway through the clip the linear curve from 0 to 90 degrees stands at 45.
  const glm::quat expected = Orientation::FromEuler({0.f, 45.f, 0.f});
  EXPECT_GT(std::abs(glm::dot(hand->transform().localRotation(), expected)), 0.9999f);
  EXPECT_FLOAT_EQ(arm->transform().localScale().y, 2.f);
  // The curve for the missing child must not fall back onto Arm, which would show as 5.
  EXPECT_FLOAT_EQ(arm->transform().localPosition().x, 0.f);
  EXPECT_NEAR(animation->GetFloat("Glow"), 0.5f, 1e-5f);
}

TEST_F(AnimationFixture, SamplesAfterUpdateAndBeforeLateUpdate) {
  // Starts the clip from Update and looks at the object in LateUpdate of the same frame. It sees 4
  // if sampling comes between the two, and 0 if sampling comes later; -1 would mean LateUpdate
  // never ran.
  struct Probe : Component {
    Animation* animation = nullptr;
    float seenInLateUpdate = -1.f;
    void Update() override {
      if (!animation->IsPlaying("Away")) animation->Play("Away");
    }
    void LateUpdate() override { seenInLateUpdate = transform()->localPosition().x; }
  };
  animation->AddClip(Constant(4.f), "Away");
  Probe* probe = object->AddComponent<Probe>();
  probe->animation = animation;
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(probe->seenInLateUpdate, 4.f);
}

TEST(AnimationClipFile, WritesAndReadsBackEveryField) {
  AnimationClip clip;
  clip.name = "Sway";
  clip.length = 2.f;
  clip.wrapMode = AnimationWrapMode::PingPong;
  // Cubic here and Step in the next curve, so that losing or swapping an interpolation changes the
  // values compared below.
  clip.AddCurve("A/B", AnimatedProperty::RotationW, Interpolation::Cubic,
                {{0.f, 1.f}, {1.f, 0.5f}, {2.f, 1.f}});
  clip.AddCurve("", AnimatedProperty::Float, Interpolation::Step, {{0.f, 1.f}, {1.5f, 0.f}}, "Light");
  clip.AddEvent({1.25f, "Step", "left", 0.5f});
  const std::string text = AnimationClipFile::ToJson(clip);
  std::string error;
  auto back = AnimationClipFile::Parse(text, &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->name, "Sway");
  EXPECT_EQ(back->wrapMode, AnimationWrapMode::PingPong);
  // The sizes are asserted before indexing, as a missing element would be read out of bounds.
  ASSERT_EQ(back->curves.size(), 2u);
  EXPECT_EQ(back->curves[0].path, "A/B");
  EXPECT_EQ(back->curves[1].floatName, "Light");
  // Samples between the keys as well as on them, which covers key times, values and interpolation
  // together.
  for (float t = 0.f; t <= 2.f; t += 0.1f)
    for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(back->curves[i].Evaluate(t), clip.curves[i].Evaluate(t));
  ASSERT_EQ(back->events.size(), 1u);
  EXPECT_EQ(back->events[0].stringArgument, "left");
  // Writing the parsed clip must reproduce the text exactly, so fields without an expectation of
  // their own are compared as well.
  EXPECT_EQ(AnimationClipFile::ToJson(*back), text) << "the same bytes again";
}

TEST(AnimationClipFile, RefusesBadInputWithAReason) {
  // Length and wrap mode are enough for a valid clip, and the error pointer may be left out.
  const char* valid = R"({"length": 1, "wrapMode": "Loop"})";
  ASSERT_NE(AnimationClipFile::Parse(valid), nullptr);
  // Besides wrong types and unknown names, these cover the rules for a clip's content: the length
  // is neither negative nor huge, a curve has at least one key, no two keys share a time, keys and
  // events lie within the length, and events and float curves carry a name.
  const char* bad[] = {
      "",
      "[1, 2]",
      R"({"wrapMode": "Loop"})",
      R"({"length": -1, "wrapMode": "Loop"})",
      R"({"length": 1e30, "wrapMode": "Loop"})",
      R"({"length": 1, "wrapMode": "Sometimes"})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [{"property": "localPosition.q", "interpolation": "linear", "keys": [[0, 1]]}]})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [{"property": "localPosition.x", "interpolation": "linear", "keys": []}]})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [{"property": "localPosition.x", "interpolation": "linear", "keys": [[0, 1], [0, 2]]}]})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [{"property": "localPosition.x", "interpolation": "linear", "keys": [[2, 1]]}]})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [{"property": "localPosition.x", "interpolation": "linear", "keys": [[0, "a"]]}]})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [{"property": "float:", "interpolation": "step", "keys": [[0, 1]]}]})",
      R"({"length": 1, "wrapMode": "Loop", "events": [{"time": 3, "name": "late"}]})",
      R"({"length": 1, "wrapMode": "Loop", "events": [{"time": 0, "name": ""}]})",
      R"({"length": 1, "wrapMode": "Loop", "curves": [[[[[[[[[[1]]]]]]]]]]})",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_EQ(AnimationClipFile::Parse(text, &error), nullptr) << text;
    // A refusal must also fill in the message, beyond returning null.
    EXPECT_FALSE(error.empty()) << text;
  }
  // One byte more than the limit.
  std::string huge(AnimationClipFile::MAX_FILE_BYTES + 1, ' ');
  EXPECT_EQ(AnimationClipFile::Parse(huge), nullptr);
}

TEST(AnimationClipFile, LoadsByResourceNameFromTheDataFolderOnly) {
  // Clears results kept from earlier loads, so the answers below come from fresh lookups.
  AnimationClipFile::ResetCache();
  // Names that climb out with ".." or start at the root give null, just like a clip that does not
  // exist.
  EXPECT_EQ(AnimationClipFile::Load("../etc/passwd"), nullptr);
  EXPECT_EQ(AnimationClipFile::Load("/etc/passwd"), nullptr);
  EXPECT_EQ(AnimationClipFile::Load("Animations/NoSuchClip"), nullptr);
}
