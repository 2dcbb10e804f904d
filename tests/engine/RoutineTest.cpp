/*
 * Tests coroutine routines: when each kind of wait resumes, how nested routines run, and what
 * stops a routine and frees its frames. Runner notes its steps as "text@frame" while engine.Step
 * moves time on by one frame per call. The Alive guards inside the routine bodies raise a counter
 * for as long as they exist, so a counter back at zero shows that the coroutine frames, nested
 * ones included, were destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

using engine::Routine;
using engine::SceneObject;
using engine::Time;
using engine::Wait;
using Journal = std::vector<std::string>;

namespace {

// Counts the frames of routines still alive: a stopped routine must free its locals.
struct Alive {
  explicit Alive(int& count) : count(count) { ++count; }
  ~Alive() { --count; }
  // The counter belongs to the caller and must outlive the coroutine frame that holds the guard.
  int& count;
};

class Runner : public engine::Component {
 public:
  Journal journal;
  int alive = 0;

  // Steps that run before the first engine.Step get "@0".
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }

  Routine DoWaits() {
    Alive guard(alive);
    Note("begin");
    co_await Wait::NextFrame();
    Note("next");
    co_await Wait::EndOfFrame();
    Note("end");
    co_await Wait::EndOfFrame();  // from the end-of-frame phase itself: the next frame's
    Note("end again");
    co_await Wait::Seconds(0.3);
    Note("seconds");
    // The nested routine begins in the same frame, without an extra wait: "seconds" and "inner"
    // both fall in frame 5.
    co_await DoInner();
    Note("after inner");
  }

  Routine DoInner() {
    Alive guard(alive);
    Note("inner");
    co_await Wait::NextFrame();
    Note("inner next");
  }

  // The name is taken by value, so the frame keeps its own copy after the caller's argument is
  // gone.
  Routine DoForever(std::string name) {
    Alive guard(alive);
    for (;;) {
      co_await DoInner();
      Note(name);
    }
  }

  Routine DoDeactivateSelf() {
    Alive guard(alive);
    // Stops this routine too, yet the body now running is not cut short: it goes on to the
    // co_await and is freed there.
    sceneObject()->SetActive(false);
    Note("still runs to its wait");
    co_await Wait::NextFrame();
    Note("never");
  }

 protected:
  // Gives each frame a mark that shows whether a routine resumed before or after LateUpdate.
  void LateUpdate() override { Note("late"); }
};

Runner* MakeRunner() {
  return SceneObject::Create("Runner")->AddComponent<Runner>();
}

}  // namespace

TEST(Routine, WaitsForFramesEndOfFrameSecondsAndNestedRoutines) {
  engine::Engine engine;
  Runner* runner = MakeRunner();
  const engine::RoutineHandle handle = runner->StartRoutine(runner->DoWaits());
  EXPECT_TRUE(handle.IsRunning());
  for (int frame = 0; frame < 8; ++frame) engine.Step(0.1f);
  // Frame 1: next (after Update, before LateUpdate), end (after LateUpdate of the same frame);
  // 0.3 s from frame 2 (time 0.2) is reached at frame 5; the nested routine adds one frame.
  EXPECT_EQ(runner->journal, (Journal{"begin@0", "next@1", "late@1", "end@1", "late@2", "end again@2",
                                      "late@3", "late@4", "seconds@5", "inner@5", "late@5", "inner next@6",
                                      "after inner@6", "late@6", "late@7", "late@8"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(runner->alive, 0);
  EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST(Routine, UntilAndRealSecondsFollowTheirSources) {
  engine::Engine engine;
  double clock = 0.0;
  // The clock reads a local variable by reference, so it is reset at the end of the test.
  Time::SetRealtimeClock([&clock] { return clock; });
  Runner* runner = MakeRunner();
  bool flag = false;
  int passed = 0;
  // A coroutine lambda's captures stay in the lambda object and are not copied into the frame, so
  // the lambda is a named local that outlives the routine.
  auto routine = [&]() -> Routine {
    co_await Wait::Until([] { return true; });  // holds already: no wait at all
    ++passed;
    co_await Wait::Until([&flag] { return flag; });
    ++passed;
    co_await Wait::RealSeconds(2.0);
    ++passed;
  };
  runner->StartRoutine(routine());
  // Already 1 before any step: StartRoutine runs the body at once, up to the first wait that
  // really has to wait.
  EXPECT_EQ(passed, 1);
  engine.Step(10.0f);  // game time does not count for real-time waits
  flag = true;
  engine.Step(0.0f);
  EXPECT_EQ(passed, 2);
  // The wait began at clock 0, so 1.5 is too early and 2.0 just reaches it.
  clock = 1.5;
  engine.Step(0.0f);
  EXPECT_EQ(passed, 2);
  clock = 2.0;
  engine.Step(0.0f);
  EXPECT_EQ(passed, 3);
  Time::SetRealtimeClock({});
}

TEST(Routine, StopsOnDeactivationDestructionAndByHandleFreeingNestedFrames) {
  engine::Engine engine;
  struct Case {
    const char* how;
    void (*stop)(Runner*, engine::RoutineHandle);
    bool stopsBoth;  // else only the nested loop stops
  };
  const Case cases[] = {
      {"deactivation of the object",
       [](Runner* r, engine::RoutineHandle) { r->sceneObject()->SetActive(false); }, true},
      {"deactivation of an ancestor",
       [](Runner* r, engine::RoutineHandle) { r->sceneObject()->parent()->SetActive(false); }, true},
      {"destruction", [](Runner* r, engine::RoutineHandle) { SceneObject::Destroy(r->sceneObject()); }, true},
      {"stop all", [](Runner* r, engine::RoutineHandle) { r->StopAllRoutines(); }, true},
      {"handle", [](Runner* r, engine::RoutineHandle h) { r->StopRoutine(h); }, false},
  };
  for (const Case& c : cases) {
    SceneObject* parent = SceneObject::Create("Parent");
    Runner* runner = SceneObject::Create("Runner", &parent->transform())->AddComponent<Runner>();
    int waiting = 0;
    int looping = 0;
    // This lambda is a temporary that is gone after the statement, so it captures nothing; what
    // the routine needs comes in as parameters, which the frame keeps.
    runner->StartRoutine([](int& count) -> Routine {
      Alive guard(count);
      co_await Wait::Seconds(100.0);
    }(waiting));
    const engine::RoutineHandle handle = runner->StartRoutine([](Runner* r, int& count) -> Routine {
      Alive guard(count);
      for (;;) {
        co_await r->DoInner();  // parked inside the nested routine most of the time
        Alive alsoNested(count);
        co_await Wait::NextFrame();
      }
    }(runner, looping));
    engine.Step(0.1f);
    // After one step the nested wait is over and the loop sits at its own NextFrame, so guard and
    // alsoNested make 2.
    EXPECT_EQ(looping, 2) << c.how;
    c.stop(runner, handle);
    // Destroy takes effect at the end of a frame, so a step has to pass before the counts are
    // checked.
    engine.Step(0.1f);
    EXPECT_EQ(looping, 0) << c.how;
    // Stopping by handle leaves the 100 s routine waiting; it ends only when the parent is
    // destroyed.
    EXPECT_EQ(waiting, c.stopsBoth ? 0 : 1) << c.how;
    EXPECT_FALSE(handle.IsRunning()) << c.how;
    SceneObject::Destroy(parent);
    engine.Step(0.1f);
    EXPECT_EQ(waiting, 0) << c.how;
  }
  EXPECT_EQ(engine.routines().runningCount(), 0);
}

TEST(Routine, StoppedFromInsideRunsToItsNextWaitAndInactiveObjectsRefuse) {
  engine::Engine engine;
  Runner* runner = MakeRunner();
  runner->StartRoutine(runner->DoDeactivateSelf());
  EXPECT_EQ(runner->journal, (Journal{"still runs to its wait@0"}));
  EXPECT_EQ(runner->alive, 0);
  EXPECT_FALSE(runner->StartRoutine(runner->DoInner()));
  EXPECT_EQ(runner->alive, 0);  // the refused routine was freed unrun
  runner->sceneObject()->SetActive(true);
  engine.Step(0.1f);
  EXPECT_EQ(runner->journal.back(), "late@1");
}

TEST(Routine, EngineEndFreesRoutinesMidWait) {
  // Declared outside the block, because the guard still writes to it while the engine is being
  // destroyed.
  int alive = 0;
  {
    engine::Engine engine;
    Runner* runner = MakeRunner();
    runner->StartRoutine(runner->DoForever("loop"));
    runner->StartRoutine([](int& count) -> Routine {
      Alive guard(count);
      co_await Wait::EndOfFrame();
      co_await Wait::Seconds(5.0);
    }(alive));
    engine.Step(0.1f);
    // One step of 0.1 s cannot finish the 5 s wait, so the guard is still held.
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}
