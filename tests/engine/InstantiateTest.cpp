/*
 * Tests SceneObject::Instantiate, which copies an object with its children and components and
 * points references within the tree at the copies. The fixture builds a Gun with a Barrel, a Grip
 * and a Flash below the Grip, and an unrelated object Outside. It runs one engine step to start
 * the originals and then clears the journal, so what the tests read there comes from the copies.
 * Components are cloned first, remapped next and woken last, and the journal makes that order
 * visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// Points at another object and notes its hooks, with what it points at when it wakes.
class Pointer : public Component {
 public:
  // The journal is held by reference, so originals and copies write to the same list and their
  // hooks appear in the order they ran.
  Pointer(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  SceneObject* target = nullptr;
  Transform* pivot = nullptr;

  // The clone still points at the originals' objects; RemapAfterClone corrects that before it
  // wakes. The added apostrophe tells a copy's entries from those of its original.
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<Pointer>(journal_, name_ + "'");
    copy->target = target;
    copy->pivot = pivot;
    return copy;
  }
  // Map returns the copy of an object that belongs to the copied tree and the same pointer for one
  // outside it. Two of the fixture's pointers leave pivot unset, so null is passed through as
  // well.
  void RemapAfterClone(const CloneMap& map) override {
    target = map.Map(target);
    pivot = map.Map(pivot);
  }

 protected:
  void Awake() override { journal_.push_back(name_ + ".Awake -> " + (target ? target->name() : "none")); }
  void OnEnable() override { journal_.push_back(name_ + ".OnEnable"); }
  void Start() override { journal_.push_back(name_ + ".Start"); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

// Has no Clone of its own, so Instantiate leaves it out of the copy and logs a warning.
class Uncopyable : public Component {};

// Members are initialised in the order they are declared, so the engine exists before the first
// object is created, and each parent before its children.
struct InstantiateTest : ::testing::Test {
  Engine engine;
  std::vector<std::string> journal;
  std::vector<std::string> warnings;
  SceneObject* outside = SceneObject::Create("Outside");
  SceneObject* gun = SceneObject::Create("Gun");
  SceneObject* barrel = SceneObject::Create("Barrel", &gun->transform());
  SceneObject* grip = SceneObject::Create("Grip", &gun->transform());
  SceneObject* flash = SceneObject::Create("Flash", &grip->transform());

  InstantiateTest() {
    // The warning is given once per type and remembered across tests, so without this reset a test
    // that ran earlier would have used it up.
    SceneObject::ResetCloneWarnings();
    Log::SetSink([this](LogLevel level, std::string_view, std::string_view message) {
      if (level == LogLevel::Warning) warnings.emplace_back(message);
    });
    gun->SetLayer(5);
    gun->transform().SetLocalPose({1.f, 2.f, 3.f}, Orientation::FromEuler({0.f, 30.f, 0.f}), glm::vec3(2.f));
    barrel->transform().SetLocalPosition({0.f, 0.f, 0.5f});
    flash->transform().SetLocalPosition({0.f, 0.1f, 0.f});
    flash->SetLayer(7);
    // Switched off before its components are added, so the barrel's Pointer has not woken when the
    // tree is copied.
    barrel->SetActive(false);
    auto mesh = std::make_shared<Mesh>();
    barrel->AddComponent<MeshFilter>()->mesh = mesh;
    barrel->AddComponent<MeshRenderer>()->material(std::make_shared<Material>());
    auto* light = flash->AddComponent<Light>();
    light->intensity = 0.25f;
    light->SetEnabled(false);
    auto* gunPointer = gun->AddComponent<Pointer>(journal, "gunPointer");
    // The pointers cover four cases: an object deeper in the tree, a transform in the tree, an
    // object outside it, and the component's own object.
    gunPointer->target = flash;
    gunPointer->pivot = &grip->transform();
    grip->AddComponent<Pointer>(journal, "gripPointer")->target = outside;
    barrel->AddComponent<Pointer>(journal, "barrelPointer")->target = barrel;
    // Two instances on different objects, so that one warning per type can be told from one per
    // instance.
    gun->AddComponent<Uncopyable>();
    flash->AddComponent<Uncopyable>();
    engine.Step(0.1f);  // the originals are started
    journal.clear();
  }
  // The sink captures this fixture, so it has to be removed before the fixture is gone.
  ~InstantiateTest() override { Log::SetSink({}); }
};

}  // namespace

TEST_F(InstantiateTest, CopiesTheTreeWithItsFlagsLayersPosesAndComponents) {
  SceneObject* copy = SceneObject::Instantiate(*gun);
  ASSERT_NE(copy, gun);
  EXPECT_EQ(copy->name(), "Gun");
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(2.f));
  // Two unit quaternions for the same rotation have a dot product of 1, which allows for small
  // rounding.
  EXPECT_GT(glm::dot(copy->transform().localRotation(), gun->transform().localRotation()), 0.99999f);
  ASSERT_EQ(copy->childCount(), 2);
  SceneObject* copyBarrel = copy->FindChild("Barrel");
  SceneObject* copyFlash = copy->transform().Find("Grip/Flash")->sceneObject();
  ASSERT_NE(copyBarrel, nullptr);
  EXPECT_FALSE(copyBarrel->activeSelf());
  EXPECT_EQ(copyBarrel->transform().localPosition(), glm::vec3(0.f, 0.f, 0.5f));
  EXPECT_EQ(copyFlash->layer(), 7);
  EXPECT_NE(copyFlash, flash);
  // The mesh and the material are shared with the original: the pointers are equal, not just the
  // contents.
  EXPECT_EQ(copyBarrel->GetComponent<MeshFilter>()->mesh, barrel->GetComponent<MeshFilter>()->mesh);
  EXPECT_EQ(copyBarrel->GetComponent<MeshRenderer>()->material(),
            barrel->GetComponent<MeshRenderer>()->material());
  Light* copyLight = copyFlash->GetComponent<Light>();
  ASSERT_NE(copyLight, nullptr);
  EXPECT_FLOAT_EQ(copyLight->intensity, 0.25f);
  EXPECT_FALSE(copyLight->enabled());
  EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
  EXPECT_EQ(warnings.size(), 1u) << "one warning for the type, not one per instance";
  SceneObject::Instantiate(*gun);
  EXPECT_EQ(warnings.size(), 1u);

  // Under a parent, and under a part of itself, it keeps its local pose.
  SceneObject* inside = SceneObject::Instantiate(*gun, &flash->transform());
  EXPECT_EQ(inside->parent(), flash);
  EXPECT_EQ(inside->transform().localPosition(), glm::vec3(1.f, 2.f, 3.f));
  EXPECT_EQ(inside->transform().Find("Grip/Flash")->childCount(), 0);
}

TEST_F(InstantiateTest, ReferencesPointIntoTheCopyAndItWakesLikeANewObject) {
  SceneObject* copy = SceneObject::Instantiate(*gun);
  // Awake already sees the remapped references; the inactive barrel's component sleeps.
  const std::vector<std::string> woke = {"gunPointer'.Awake -> Flash", "gunPointer'.OnEnable",
                                         "gripPointer'.Awake -> Outside", "gripPointer'.OnEnable"};
  EXPECT_EQ(journal, woke);
  auto* gunPointer = copy->GetComponent<Pointer>();
  EXPECT_EQ(gunPointer->target, copy->transform().Find("Grip/Flash")->sceneObject());
  EXPECT_EQ(gunPointer->pivot, copy->transform().Find("Grip"));
  EXPECT_EQ(copy->FindChild("Grip")->GetComponent<Pointer>()->target, outside) << "outside stays outside";
  EXPECT_EQ(copy->FindChild("Barrel")->GetComponent<Pointer>()->target, copy->FindChild("Barrel"));
  journal.clear();
  engine.Step(0.1f);
  const std::vector<std::string> started = {"gunPointer'.Start", "gripPointer'.Start"};
  EXPECT_EQ(journal, started);
  journal.clear();
  // The barrel's copy was inactive like its original, so its Awake comes only now, with a target
  // that already points to the copied barrel.
  copy->FindChild("Barrel")->SetActive(true);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "barrelPointer'.Awake -> Barrel");
}

TEST_F(InstantiateTest, CopiedAnimationPlayersMoveTheCopyAndAnimatorsStartAfresh) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.f;
  clip->wrapMode = AnimationWrapMode::Loop;
  clip->AddCurve("Grip/Flash", AnimatedProperty::PositionY, Interpolation::Linear, {{0.f, 0.f}, {1.f, 1.f}});
  auto* animation = gun->AddComponent<Animation>();
  // At speed 2 a step of 0.1 advances the clip by 0.2, and the curve rises from 0 to 1 over one
  // second, so the flash's height equals the clip time.
  animation->AddClip(clip, "Flicker")->speed = 2.f;
  animation->Play("Flicker");
  engine.Step(0.1f);  // the original binds its targets
  EXPECT_NEAR(flash->transform().localPosition().y, 0.2f, 1e-5f);

  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle");
  controller->AddState("Fire");
  controller->AddParameter("Ammo", AnimatorParameterType::Int);
  auto* animator = grip->AddComponent<Animator>(controller);
  animator->SetInteger("Ammo", 12);
  animator->Play("Fire");

  // Copied at clip time 0.2, after the original has bound its targets. The copy has to find its
  // own Flash and carry on from the same time, so the next step brings both to 0.4.
  SceneObject* copy = SceneObject::Instantiate(*gun);
  SceneObject* copyFlash = copy->transform().Find("Grip/Flash")->sceneObject();
  auto* copyAnimation = copy->GetComponent<Animation>();
  ASSERT_NE(copyAnimation, nullptr);
  EXPECT_FLOAT_EQ(copyAnimation->GetState("Flicker")->speed, 2.f);
  EXPECT_TRUE(copyAnimation->IsPlaying("Flicker"));
  engine.Step(0.1f);
  EXPECT_NEAR(flash->transform().localPosition().y, 0.4f, 1e-5f);
  EXPECT_NEAR(copyFlash->transform().localPosition().y, 0.4f, 1e-5f) << "its own flash, at the same time";
  // Stopping the copy must leave the original alone, which goes on to 0.6.
  copyAnimation->Stop();
  engine.Step(0.1f);
  EXPECT_NEAR(flash->transform().localPosition().y, 0.6f, 1e-5f) << "the original plays on";

  auto* copyAnimator = copy->FindChild("Grip")->GetComponent<Animator>();
  ASSERT_NE(copyAnimator, nullptr);
  // The parameter value 12 is carried over, but the current state is not: the copy is in Idle, the
  // first state added, while the original stays in Fire.
  EXPECT_EQ(copyAnimator->GetInteger("Ammo"), 12);
  EXPECT_TRUE(copyAnimator->IsInState("Idle")) << "a new animator enters the default state";
  EXPECT_TRUE(animator->IsInState("Fire"));
}
