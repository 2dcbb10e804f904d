/*
 * Exercises ObjectsPool with a component that counts its own initialisations and cleanings. Create
 * fills the cache with inactive instances under a container, Get hands out a free one and grows
 * the cache when none is left, and Release cleans an instance, moves it back under the container
 * and deactivates it. An instance's own active flag alone decides whether it is free, so its user
 * can also give it back by switching it off. The pool is a singleton, hence the ResetInstance
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/ObjectsPool.h"
#include "frame/VEComponent.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// Records calls so that tests can check how often and in what order the pool cleans. cleanOrder is
// shared by all instances and holds bare pointers, so it is cleared before each test.
class Pooled : public VEComponent {
 public:
  int inits = 0;
  int cleans = 0;
  static inline std::vector<Pooled*> cleanOrder;

  void InitVEComponent() override {
    VEComponent::InitVEComponent();
    ++inits;
  }
  void CleanVEComponent() override {
    VEComponent::CleanVEComponent();
    ++cleans;
    cleanOrder.push_back(this);
  }
};

class NotPooled : public VEComponent {};

class ObjectsPoolTest : public testing::Test {
 protected:
  void SetUp() override {
    ObjectsPool<Pooled>::ResetInstance();
    Pooled::cleanOrder.clear();
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view subject, std::string_view message) {
      log.push_back(std::string(subject) + ": " + std::string(message));
    });
    container = &SceneObject::Create("Renderers")->transform();
    // Off the origin, so that an instance placed relative to the container would show up at x = 5
    // and not at 0.
    container->SetPosition({5, 0, 0});
    container->sceneObject()->SetLayer(3);
  }
  void TearDown() override {
    engine::Log::SetSink({});
    ObjectsPool<Pooled>::ResetInstance();
  }

  ObjectsPool<Pooled>& pool() { return ObjectsPool<Pooled>::instance(); }

  engine::Engine engine;
  std::vector<std::string> log;
  Transform* container = nullptr;
};

}  // namespace

TEST_F(ObjectsPoolTest, CreateMakesInactiveInitialisedInstancesAndGetGrowsByTheStep) {
  pool().Create(container, 2, 3);
  ASSERT_EQ(pool().cache().size(), 2u);
  for (Pooled* item : pool().cache()) {
    EXPECT_EQ(item->sceneObject()->name(), "I");
    EXPECT_EQ(item->parent(), container);
    EXPECT_FALSE(item->active());
    EXPECT_EQ(item->inits, 1);
    EXPECT_EQ(item->cleans, 0);
  }
  Pooled* first = pool().Get();
  Pooled* second = pool().Get();
  EXPECT_EQ(first, pool().cache()[0]);
  EXPECT_EQ(second, pool().cache()[1]);
  EXPECT_TRUE(log.empty());

  // Both instances are in use, so the cache grows by the step: 2 + 3 = 5.
  Pooled* third = pool().Get();
  EXPECT_EQ(log, (std::vector<std::string>{"ObjectsPool: Need to create new instances: 3"}));
  ASSERT_EQ(pool().cache().size(), 5u);
  EXPECT_EQ(third, pool().cache()[2]);  // the first of the three new ones
  EXPECT_TRUE(third->active());
  EXPECT_FALSE(pool().cache()[3]->active());
  EXPECT_EQ(pool().cache()[4]->inits, 1);

  // A second Create forgets the first cache.
  pool().Create(container, 1, 2);
  EXPECT_EQ(pool().cache().size(), 1u);
}

TEST_F(ObjectsPoolTest, ReleasedInstanceComesBackCleanedActiveAtTheWorldOrigin) {
  pool().Create(container, 3, 2);
  Pooled* a = pool().Get();
  Pooled* b = pool().Get();
  Pooled* c = pool().Get();
  EXPECT_EQ(c->position(), glm::vec3(0.0f));  // under the container, yet at the world origin
  // The container stands at x = 5, so world 0 is local 0 - 5 = -5.
  EXPECT_EQ(c->localPosition(), glm::vec3(-5, 0, 0));
  b->position({1, 2, 3});
  b->euler({0, 90, 0});
  b->scale({2, 2, 2});

  pool().Release(b);
  EXPECT_FALSE(b->active());
  Pooled* again = pool().Get();
  EXPECT_EQ(again, b);
  EXPECT_EQ(b->cleans, 3);  // hand-out, release, hand-out
  EXPECT_TRUE(b->active());
  EXPECT_EQ(b->position(), glm::vec3(0.0f));
  // A quaternion and its negative are the same rotation, so the absolute value of the dot product
  // with the identity is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(b->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
  EXPECT_EQ(b->scale(), glm::vec3(1.0f));

  // Deactivated by its user without Release: free all the same.
  a->active(false);
  // a is the only free instance, since b and c are both in use, so Get returns it without growing.
  EXPECT_EQ(pool().Get(), a);
  EXPECT_TRUE(log.empty());
}

TEST_F(ObjectsPoolTest, GetUnderAParentTakesItsLayerAndReleaseGivesTheContainersBack) {
  pool().Create(container, 1, 2);
  Transform* hud = &SceneObject::Create("HUD")->transform();
  hud->sceneObject()->SetLayer(20);
  // Taken from the cache before it is handed out, so that the children and the stray position are
  // in place when Get runs.
  Pooled* item = pool().cache()[0];
  SceneObject* grandchild = SceneObject::Create("Inner", item->CreateChild("Mid"));
  grandchild->SetActive(false);
  item->localPosition({7, 7, 7});

  EXPECT_EQ(pool().Get(hud), item);
  EXPECT_EQ(item->parent(), hud);
  EXPECT_EQ(item->localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(item->layer(), 20);
  EXPECT_EQ(grandchild->layer(), 20);  // inactive descendants included

  pool().Release(item);
  EXPECT_EQ(item->parent(), container);
  EXPECT_EQ(item->layer(), 3);
  EXPECT_EQ(grandchild->layer(), 3);
  EXPECT_FALSE(item->active());
}

TEST_F(ObjectsPoolTest, ReleaseAllAndReleaseFirstLevelOrderAndSkips) {
  pool().Create(container, 4, 2);
  Transform* root = &SceneObject::Create("Map")->transform();
  Pooled* p0 = pool().Get(root);
  Transform* plain = TransformEx::CreateChild(root, "Plain");  // second child: no Pooled
  Pooled* p1 = pool().Get(root);
  Pooled* nested = pool().Get(&p0->sceneObject()->transform());
  p0->active(false);  // dropped by its user: still released

  // Get cleans as well, so the list is emptied here to hold only what the release adds.
  Pooled::cleanOrder.clear();
  pool().ReleaseFirstLevel(root);
  EXPECT_EQ(Pooled::cleanOrder, (std::vector<Pooled*>{p1, p0}));  // last child first, Plain skipped
  EXPECT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->GetChild(0), plain);
  // active() reports the item's own flag, so nested still counts as in use although its parent p0
  // is now inactive.
  EXPECT_TRUE(nested->active());  // not a direct child: untouched, still under p0
  EXPECT_EQ(nested->parent(), &p0->sceneObject()->transform());

  Pooled::cleanOrder.clear();
  p0->active(true);
  p0->parent(root);
  p0->active(false);                           // inactive subtrees are released too
  TransformEx::ReleaseChildren<Pooled>(root);  // pre-order p0, nested; released last first
  EXPECT_EQ(Pooled::cleanOrder, (std::vector<Pooled*>{nested, p0}));
  for (Pooled* item : pool().cache()) EXPECT_FALSE(item->active());

  pool().Release(nullptr);
  Pooled* stranger = TransformEx::CreateChild<Pooled>(root, "Stranger");
  stranger->InitVEComponent();
  pool().Release(stranger);  // moved under the container and deactivated, never handed out
  EXPECT_EQ(stranger->parent(), container);
  EXPECT_FALSE(stranger->active());
  // Four cached instances are free, so six calls use them up and force one growth by 2; stranger
  // turns up in neither group.
  for (int i = 0; i < 6; ++i) EXPECT_NE(pool().Get(), stranger);
}

TEST_F(ObjectsPoolTest, AnInstanceIsFreeExactlyWhenItsOwnFlagIsOff) {
  pool().Create(container, 3, 2);
  // A fixed seed makes a failing step repeatable. The random takes, releases and deactivations are
  // checked against handedOut, the set of items that should be in use.
  engine::Random::Seed(11);
  std::set<Pooled*> handedOut;
  size_t peak = 0;
  for (int step = 0; step < 300; ++step) {
    const int action = engine::Random::Range(0, 3);
    // Nothing can be given back while the set is empty, so that case takes an item whatever was
    // drawn.
    if (action == 0 || handedOut.empty()) {
      Pooled* item = pool().Get();
      ASSERT_FALSE(handedOut.count(item)) << "step " << step;  // never one in use
      handedOut.insert(item);
      // The size limit checked at the end follows from this peak: a cache of 3 grows to 5 when a
      // fourth item is taken at once, and 5 <= 4 + 1.
      peak = std::max(peak, handedOut.size());
    } else {
      Pooled* item =
          *std::next(handedOut.begin(), engine::Random::Range(0, static_cast<int>(handedOut.size())));
      if (action == 1) {
        pool().Release(item);
      } else {
        item->active(false);  // dropped by its user without Release
      }
      handedOut.erase(item);
    }
    // The invariant after each step: an instance is active exactly while it is in handedOut.
    for (Pooled* item : pool().cache())
      ASSERT_EQ(item->active(), handedOut.count(item) == 1) << "step " << step;
  }
  // Growth only happens when every instance is in use.
  EXPECT_LE(pool().cache().size(), std::max<size_t>(3, peak + 1));
  for (const std::string& line : log) EXPECT_EQ(line, "ObjectsPool: Need to create new instances: 2");
}
