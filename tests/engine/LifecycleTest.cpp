#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "tests/engine/Recorder.h"

using engine::SceneObject;
using Journal = std::vector<std::string>;

namespace {

// Runs a function from its Update; counts fixed steps.
class Hook : public engine::Component {
 public:
  std::function<void()> onUpdate;
  int fixedSteps = 0;
  float fixedDelta = 0.0f;

 protected:
  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = engine::Time::deltaTime();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

Journal Take(Journal& journal) {
  Journal taken;
  taken.swap(journal);
  return taken;
}

}  // namespace

TEST(Lifecycle, HooksFollowActivationFramesAndDeferredDestruction) {
  Journal journal;  // outlives the engine, whose end still writes to it
  engine::Engine engine;
  SceneObject* object = SceneObject::Create("Object");
  object->AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(Take(journal), (Journal{"a.Awake", "a.OnEnable"}));

  engine.Step(0.02f);
  EXPECT_EQ(Take(journal), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  object->SetActive(false);
  engine.Step(0.02f);
  object->SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"a.OnDisable", "a.OnEnable"}));  // no second Awake or Start

  // Destroyed during a frame: still updated in it, torn down at its end, gone after.
  Hook* killer = SceneObject::Create("Killer")->AddComponent<Hook>();
  engine.Step(0.0f);
  journal.clear();
  killer->onUpdate = [&] { SceneObject::Destroy(object); };
  const engine::ObjectHandle handle = object->handle();
  engine::WeakRef<Recorder> ref(object->GetComponent<Recorder>());
  engine.Step(0.0f);
  EXPECT_EQ(Take(journal), (Journal{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(ref);
  EXPECT_EQ(SceneObject::FindRoot("Object"), nullptr);
  // A new object takes the freed slot; the old handle must still read empty.
  SceneObject* successor = SceneObject::Create("Successor");
  EXPECT_FALSE(handle);
  EXPECT_EQ(engine::ObjectHandle(successor).Get(), successor);
}

TEST(Lifecycle, InactiveHierarchyDefersAwakeAndAComponentNeverAwakeGetsNoOnDestroy) {
  Journal journal;  // outlives the engine, whose end still writes to it
  engine::Engine engine;
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("Child", &parent->transform());
  auto* recorder = child->AddComponent<Recorder>(journal, "c");
  recorder->recordFrames = false;
  SceneObject* never = SceneObject::Create("Never", &parent->transform());
  never->AddComponent<Recorder>(journal, "n");
  never->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  engine.Step(0.02f);
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"c.Awake", "c.OnEnable"}));
  recorder->SetEnabled(false);  // the component alone: its object stays active
  EXPECT_TRUE(child->activeInHierarchy());
  recorder->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(Take(journal), (Journal{"c.OnDisable", "c.OnEnable", "c.Start"}));

  SceneObject::Destroy(parent);
  SceneObject::Destroy(child);  // already going with its parent
  engine.Step(0.02f);
  EXPECT_EQ(Take(journal), (Journal{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(engine.rootCount(), 0);
  EXPECT_EQ(engine.liveComponentCount(), 0);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal journal;  // outlives the engine, whose end still writes to it
  engine::Engine engine;
  Hook* hook = SceneObject::Create("Spawner")->AddComponent<Hook>();
  engine.Step(0.0f);
  hook->onUpdate = [&] {
    SceneObject::Create("Spawned")->AddComponent<Recorder>(journal, "s");
    hook->onUpdate = nullptr;
  };
  engine.Step(0.0f);
  EXPECT_EQ(Take(journal), (Journal{"s.Awake", "s.OnEnable"}));
  engine.Step(0.0f);
  EXPECT_EQ(Take(journal), (Journal{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST(Lifecycle, FixedStepsAccumulateFrameTime) {
  engine::Engine engine;
  Hook* hook = SceneObject::Create("Physics")->AddComponent<Hook>();
  struct Case {
    float frameTime;
    int steps;
  };
  // 0.01 + 0.01 makes one step; 0.05 two with 0.01 left; 0.03 two; a long stall is capped at 1/3 s.
  const Case cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.03f, 2}, {1.0f, 16}};
  for (const Case& c : cases) {
    hook->fixedSteps = 0;
    engine.Step(c.frameTime);
    EXPECT_EQ(hook->fixedSteps, c.steps) << "frame time " << c.frameTime;
  }
  EXPECT_FLOAT_EQ(hook->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f);
  EXPECT_NEAR(engine::Time::time(), 1.1, 1e-6);
  EXPECT_EQ(engine::Time::frameCount(), 5);
}

TEST(SceneObject, ComponentsInChildrenComeInPreOrderAndLayersClamp) {
  Journal journal;  // outlives the engine, whose end still writes to it
  engine::Engine engine;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* a = SceneObject::Create("A", &root->transform());
  SceneObject* a1 = SceneObject::Create("A1", &a->transform());
  SceneObject* b = SceneObject::Create("B", &root->transform());
  Recorder* rRoot = root->AddComponent<Recorder>(journal, "root");
  Recorder* rA1 = a1->AddComponent<Recorder>(journal, "a1");
  Recorder* rB = b->AddComponent<Recorder>(journal, "b");
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{rRoot, rA1, rB}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rRoot, rB}));
  EXPECT_EQ(root->GetComponentInChildren<Hook>(true), nullptr);
  EXPECT_EQ(root->FindChild("B"), b);
  EXPECT_EQ(root->FindChild("A1"), nullptr);

  a1->SetLayer(40);
  EXPECT_EQ(a1->layer(), 31);
  a1->SetLayer(-1);
  EXPECT_EQ(a1->layer(), 0);
}
