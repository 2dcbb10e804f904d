/*
 * Runs an Animator over a small weapon state machine and checks which state it is in, what pose it
 * gives, and which events and behaviour callbacks it sends. WeaponController builds the states,
 * parameters and transitions used by every test here. A test then sets parameters or triggers,
 * advances the engine by one frame, and looks at the outcome; inputs have to be set before the
 * step that should react to them. Timing matters throughout, because several transitions wait for
 * a fraction of the clip to pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// A clip of the given length that puts a marker value into local x (tells which state posed).
std::shared_ptr<AnimationClip> Marker(float length, float x, std::vector<AnimationEvent> events = {}) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  // A single step key keeps x constant, so during a cross-fade x is a plain weighted mean of two
  // markers.
  clip->AddCurve("", AnimatedProperty::PositionX, Interpolation::Step, {{0.f, x}});
  for (auto& event : events) clip->AddEvent(event);
  return clip;
}

// The shape the weapons use: draw, idle, fire, reload from anywhere, running, a three-step attack.
std::shared_ptr<AnimatorController> WeaponController() {
  auto c = std::make_shared<AnimatorController>();
  // Added first, Draw is the state the animator starts in. The arguments after the clip are the
  // speed and whether the state loops.
  c->AddState("Draw", Marker(0.5f, 1.f));
  c->AddState("Idle", Marker(1.f, 2.f), 1.f, true);
  c->AddState("Fire", Marker(0.2f, 3.f, {{0.f, "Shot", "", 0.f}}));
  // At speed 2 the 1 s clip takes 0.5 s, and its event at 0.5 comes after 0.25 s.
  c->AddState("Reload", Marker(1.f, 4.f, {{0.5f, "Mag", "out", 1.f}}), 2.f);
  c->AddState("Run", Marker(0.5f, 5.f), 1.f, true);
  // A state without a clip still takes part in transitions. No transition leads out of it by name,
  // so it is left through the any-state reload or a call to Play.
  c->AddState("Attack 1", nullptr);
  c->AddParameter("Fire", AnimatorParameterType::Trigger);
  c->AddParameter("Reload", AnimatorParameterType::Trigger);
  c->AddParameter("Running", AnimatorParameterType::Bool);
  // Starting at 5 keeps both the reload (below 1) and the attack (equal to 0) shut until a test
  // empties the magazine.
  c->AddParameter("Ammo", AnimatorParameterType::Int, 5.f);
  c->AddParameter("Speed", AnimatorParameterType::Float);
  // Both conditions must hold at once: the trigger alone does nothing while there is ammo.
  c->AddAnyStateTransition("Reload").conditions = {{"Reload", AnimatorCondition::Mode::If, 0.f},
                                                   {"Ammo", AnimatorCondition::Mode::Less, 1.f}};
  // Each reference returned by AddTransition is finished with before the next transition is added,
  // because growing the list may move its elements.
  auto& drawn = c->AddTransition("Draw", "Idle");
  drawn.hasExitTime = true;
  drawn.exitTime = 1.f;
  drawn.duration = 0.f;
  c->AddTransition("Idle", "Fire").conditions = {{"Fire", AnimatorCondition::Mode::If, 0.f}};
  // back() is the transition just added, so this line has to follow it directly.
  c->transitions.back().duration = 0.f;
  auto& fired = c->AddTransition("Fire", "Idle");
  fired.hasExitTime = true;
  fired.duration = 0.f;
  auto& reloaded = c->AddTransition("Reload", "Idle");
  reloaded.hasExitTime = true;
  // 0.9 of the clip at double speed is reached 0.45 s after entry.
  reloaded.exitTime = 0.9f;
  auto& run = c->AddTransition("Idle", "Run");
  run.conditions = {{"Running", AnimatorCondition::Mode::If, 0.f},
                    {"Speed", AnimatorCondition::Mode::Greater, 3.f}};
  run.duration = 0.2f;
  c->AddTransition("Run", "Idle").conditions = {{"Running", AnimatorCondition::Mode::IfNot, 0.f}};
  auto& swing = c->AddTransition("Idle", "Attack 1");
  swing.hasExitTime = true;  // a looping idle: at 0.75 of each loop, while Ammo equals 0
  swing.exitTime = 0.75f;
  swing.conditions = {{"Ammo", AnimatorCondition::Mode::Equals, 0.f}};
  return c;
}

// One frame of a scenario: an input, the frame time, and the state expected once the frame is
// over.
struct Step {
  std::function<void(Animator&)> act;  // before the frame
  float dt;
  const char* state;  // after the frame
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// Stands for a frame without input.
void None(Animator&) {}

}  // namespace

TEST(Animator, TransitionsTriggersExitTimesAndParameters) {
  // Makes an action that sets the named trigger; the name is captured by value because the action
  // runs after this lambda has returned.
  auto trigger = [](const char* name) { return [=](Animator& a) { a.SetTrigger(name); }; };
  // Draw lasts 0.5 s, so a first step of 0.6 ends in Idle. A trigger set during Draw stays
  // pending: the step that reaches Idle ends there, and the next one goes on to Fire. In the
  // looping case Idle is at 0.5 after the first step, short of its exit time of 0.75, and the next
  // 0.3 carries it past. Running with a speed of 2 stays in Idle, as the condition asks for more
  // than 3.
  const Scenario scenarios[] = {
      {"the default state, then its exit time",
       {{None, 0.1f, "Draw"}, {None, 0.3f, "Draw"}, {None, 0.1f, "Idle"}, {None, 1.f, "Idle"}}},
      {"a large frame still reaches the exit time once", {{None, 5.f, "Idle"}, {None, 0.1f, "Idle"}}},
      {"a trigger fires one transition and is consumed",
       {{None, 0.6f, "Idle"},
        {trigger("Fire"), 0.05f, "Fire"},
        {None, 0.1f, "Fire"},
        {None, 0.1f, "Idle"},
        {None, 0.5f, "Idle"}}},
      {"a trigger reset before the evaluation does nothing",
       {{None, 0.6f, "Idle"},
        {[](Animator& a) { a.SetTrigger("Fire"), a.ResetTrigger("Fire"); }, 0.1f, "Idle"}}},
      {"a trigger set where no transition uses it waits for one",
       {{trigger("Fire"), 0.1f, "Draw"}, {None, 0.4f, "Idle"}, {None, 0.1f, "Fire"}}},
      {"any state, when every condition holds",
       {{None, 0.6f, "Idle"},
        {trigger("Reload"), 0.1f, "Idle"},
        {[](Animator& a) { a.SetInteger("Ammo", 0), a.ResetTrigger("Reload"); }, 0.1f, "Idle"},
        {None, 0.6f, "Attack 1"},
        {[](Animator& a) { a.Play("Idle"), a.SetInteger("Ammo", 0), a.SetTrigger("Reload"); }, 0.1f,
         "Reload"},
        {None, 0.2f, "Reload"},
        {None, 0.3f, "Idle"}}},
      {"bool and float together; the return on the bool",
       {{None, 0.6f, "Idle"},
        {[](Animator& a) { a.SetBool("Running", true), a.SetFloat("Speed", 2.f); }, 0.1f, "Idle"},
        {[](Animator& a) { a.SetFloat("Speed", 4.f); }, 0.1f, "Run"},
        {None, 0.05f, "Run"},
        {[](Animator& a) { a.SetBool("Running", false); }, 0.05f, "Run"},
        {None, 0.1f, "Idle"}}},
      {"a looping state's exit time below 1 counts in each loop",
       {{[](Animator& a) { a.Play("Idle"), a.SetInteger("Ammo", 0); }, 0.5f, "Idle"},
        {None, 0.3f, "Attack 1"}}},
      {"Play switches at once, even to a state without a clip",
       {{[](Animator& a) { a.Play("Attack 1"); }, 0.f, "Attack 1"}, {None, 1.f, "Attack 1"}}},
      {"unknown names change nothing",
       {{[](Animator& a) { a.Play("Nope"), a.SetTrigger("Nope"), a.SetBool("Fire", true); }, 0.1f, "Draw"}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // A new engine, animator and controller per scenario, so no pending trigger or parameter
    // carries over.
    Engine engine;
    SceneObject* object = SceneObject::Create("Weapon");
    auto* animator = object->AddComponent<Animator>(WeaponController());
    int index = 0;
    for (const Step& step : scenario.steps) {
      step.act(*animator);
      engine.Step(step.dt);
      // During a cross-fade the destination already counts as the current state.
      EXPECT_TRUE(animator->IsInState(step.state))
          << "step " << index << ": in \"" << animator->currentStateName() << "\", expected " << step.state;
      ++index;
    }
  }
}

TEST(Animator, CrossFadesPoseTheObjectAndEventsFireOncePerEntry) {
  Engine engine;
  SceneObject* object = SceneObject::Create("Weapon");
  auto* animator = object->AddComponent<Animator>(WeaponController());
  std::vector<std::string> events;
  animator->AddEventListener([&](const AnimationEvent& e, const AnimationState& s) {
    // Joins state, event and argument, so the list proves which state sent each event.
    events.push_back(s.name() + ":" + e.name + ":" + e.stringArgument);
  });
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 1.f) << "Draw poses";
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 2.f) << "a transition without fade poses at once";
  // Each round lasts 0.3 s, enough for the 0.2 s Fire clip to end and return to Idle, so the next
  // trigger enters Fire anew and its event at time 0 is sent again.
  for (int shot = 0; shot < 3; ++shot) {
    animator->SetTrigger("Fire");
    for (int i = 0; i < 6; ++i) engine.Step(0.05f);
  }
  // The any-state reload also requires Ammo below 1, so the trigger alone would not be taken.
  animator->SetInteger("Ammo", 0);
  animator->SetTrigger("Reload");
  engine.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Reload")) << "the destination is reported during its cross-fade";
  engine.Step(0.05f);
  EXPECT_TRUE(animator->isInTransition());
  // Idle's marker 2 and Reload's marker 4 at equal weight give 3.
  EXPECT_NEAR(object->transform().localPosition().x, 3.f, 1e-4f) << "halfway between idle and reload";
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);  // reload at twice its speed: done after 0.45 s
  EXPECT_TRUE(animator->IsInState("Idle"));
  // Shot has an empty argument, hence the trailing colon. Mag appears once although Reload is
  // blended with other states on the way in.
  const std::vector<std::string> expected = {"Fire:Shot:", "Fire:Shot:", "Fire:Shot:", "Reload:Mag:out"};
  EXPECT_EQ(events, expected);
}

TEST(Animator, BehavioursHearEnterUpdateAndExitOfTheirState) {
  // Writes each callback with its state's name into a shared list, which shows the order across
  // several behaviours.
  struct Journal : StateMachineBehaviour {
    std::vector<std::string>* lines = nullptr;
    void OnStateEnter(Animator&, const AnimationState& s) override { lines->push_back("enter " + s.name()); }
    void OnStateUpdate(Animator&, const AnimationState& s) override {
      lines->push_back("update " + s.name());
    }
    void OnStateExit(Animator&, const AnimationState& s) override { lines->push_back("exit " + s.name()); }
  };
  Engine engine;
  SceneObject* object = SceneObject::Create("Weapon");
  auto* animator = object->AddComponent<Animator>(WeaponController());
  std::vector<std::string> lines;
  // The list is attached before the first step, because the callbacks write through the pointer
  // without checking it, and Draw is entered during that step.
  animator->AddBehaviour<Journal>("Fire")->lines = &lines;
  animator->AddBehaviour<Journal>("Draw")->lines = &lines;
  // Draw's 0.5 s fit into this one frame, so it is entered and left without an update in between.
  engine.Step(0.6f);
  animator->SetTrigger("Fire");
  engine.Step(0.1f);
  engine.Step(0.15f);
  engine.Step(0.1f);
  // Idle does not appear although it is passed through, since it has no behaviour attached.
  const std::vector<std::string> expected = {"enter Draw",  "exit Draw",   "enter Fire",
                                             "update Fire", "update Fire", "exit Fire"};
  EXPECT_EQ(lines, expected);
  EXPECT_NE(animator->GetBehaviour<Journal>("Fire"), nullptr);
  // The lookup goes by state: a Journal on Fire and Draw is not found under Idle.
  EXPECT_EQ(animator->GetBehaviour<Journal>("Idle"), nullptr);
}
