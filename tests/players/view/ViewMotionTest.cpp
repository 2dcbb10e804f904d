#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"
#include "frame/input/InputsManager.h"
#include "players/view/AnimBreath.h"
#include "players/view/AnimCamera.h"
#include "players/view/AnimWeaponDelay.h"
#include "players/view/AnimWeaponTilt.h"
#include "players/view/AnimWeaponTiltSideways.h"
#include "players/view/AnimWeaponWalk.h"

using engine::SceneObject;

namespace {

float AngleFromIdentity(const glm::quat& q) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(q.w))));
}

// The weapon chain of the local player's rig, on a stepped clock.
struct ViewMotionFixture : ::testing::Test {
  engine::Engine engine;
  SceneObject* root = SceneObject::Create("FallEffectWeapon");

  ViewMotionFixture() {
    for (const char* axis : {"RotateX", "RotateY", "Horizontal"}) InputsManager::RegisterAxis(axis);
    for (const char* button : {"AttackButton", "AimButton"}) InputsManager::RegisterButton(button);
    engine::AnimationClipFile::ResetCache();
  }
  ~ViewMotionFixture() override { InputsManager::Reset(); }

  template <class T>
  T* Make(const char* name, glm::vec3 at = glm::vec3(0.f)) {
    SceneObject* object = SceneObject::Create(name, &root->transform());
    object->transform().SetLocalPosition(at);
    T* component = object->AddComponent<T>();
    component->InitVEComponent();
    return component;
  }
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  static void Look(float x, float y) {
    InputsManager::SetAxisValue("RotateX", x);
    InputsManager::SetAxisValue("RotateY", y);
  }
};

}  // namespace

struct EaseCase {
  const char* name;
  std::function<engine::Transform*(ViewMotionFixture&)> make;
  float perFrame;  // what is left of the angle after one 0.1 s frame without input
};

TEST_F(ViewMotionFixture, WithoutInputEachEasesBackToRestAtItsOwnRate) {
  const EaseCase cases[] = {
      {"weapon delay, smooth 3",
       [](ViewMotionFixture& f) { return f.Make<AnimWeaponDelay>("D")->transform(); }, 0.7f},
      {"camera tilt, two steps of smooth 2",
       [](ViewMotionFixture& f) { return f.Make<AnimWeaponTilt>("T")->transform(); }, 0.8f * 0.8f},
      {"sideways tilt, smooth 4",
       [](ViewMotionFixture& f) { return f.Make<AnimWeaponTiltSideways>("S")->transform(); }, 0.6f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform* own = c.make(*this);
    own->SetLocalRotation(engine::Orientation::FromEuler({0.f, 0.f, 10.f}));
    Look(0.f, 0.f);
    InputsManager::SetAxisValue("Horizontal", 0.f);
    Run(1);  // its first frame starts it
    const float before = AngleFromIdentity(own->localRotation());
    Run(1);
    const float after = AngleFromIdentity(own->localRotation());
    EXPECT_NEAR(after / before, c.perFrame, 0.01f);
    Run(100);
    EXPECT_LT(AngleFromIdentity(own->localRotation()), 1e-2f);
    own->sceneObject()->SetActive(false);
  }
}

TEST_F(ViewMotionFixture, WeaponDelayStaysWithinItsLimitAndReturnsToItsRestPosition) {
  const glm::vec3 rest(0.1f, -0.2f, 0.3f);
  AnimWeaponDelay* delay = Make<AnimWeaponDelay>("PlayerWeapons", rest);
  engine::Transform* own = delay->transform();
  Look(1e6f, -1e6f);
  Run(50);
  const glm::vec3 offset = own->localPosition() - rest;
  EXPECT_NEAR(offset.x, -0.3f, 1e-3f) << "the limit, reached";
  EXPECT_NEAR(offset.y, 0.3f, 1e-3f);
  EXPECT_FLOAT_EQ(offset.z, 0.f);
  Look(0.f, 0.f);
  Run(1);
  EXPECT_NEAR(own->localPosition().x - rest.x, -0.3f * 0.7f, 1e-3f) << "eases at 3 per second";
  Run(100);
  EXPECT_NEAR(glm::length(own->localPosition() - rest), 0.f, 1e-4f);

  // The yaw with the look: 0.3 degrees per unit of horizontal input, none when off.
  Look(10.f, 0.f);
  Run(200);
  EXPECT_NEAR(engine::Orientation::ToEuler(own->localRotation()).y, 3.f, 1e-2f);
  delay->isOn = false;
  Run(200);
  EXPECT_LT(AngleFromIdentity(own->localRotation()), 1e-2f);
}

TEST_F(ViewMotionFixture, ZeroLargeAndNonFiniteFrameTimesAndInputsStayFinite) {
  AnimWeaponDelay* delay = Make<AnimWeaponDelay>("PlayerWeapons");
  AnimWeaponTilt* tilt = Make<AnimWeaponTilt>("CameraKnifeAnim");
  AnimWeaponTiltSideways* sideways = Make<AnimWeaponTiltSideways>("TiltWeapons");
  Look(5.f, 5.f);
  InputsManager::SetAxisValue("Horizontal", 1.f);
  Run(3, 0.f);
  for (auto* t : {delay->transform(), tilt->transform(), sideways->transform()}) {
    EXPECT_EQ(t->localPosition(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(std::fabs(t->localRotation().w), 1.f) << "no time, no motion";
  }
  Run(1, 10.f);  // a stall: every factor clamps to 1, landing on the target
  EXPECT_NEAR(engine::Orientation::ToEuler(sideways->transform()->localRotation()).z, 355.f, 1e-2f);
  Look(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
  Run(3);
  for (auto* t : {delay->transform(), tilt->transform(), sideways->transform()}) {
    const glm::quat q = t->localRotation();
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    EXPECT_TRUE(std::isfinite(t->localPosition().x) && std::isfinite(t->localPosition().y));
  }
}

TEST_F(ViewMotionFixture, TheCameraTiltSettlesBetweenItsTwoTargets) {
  engine::Transform* own = Make<AnimWeaponTilt>("CameraKnifeAnim")->transform();
  Look(10.f, 0.f);
  Run(300);
  // Yaw and roll toward -2 degrees each, pulled halfway back toward the (zero) pitch target.
  const glm::quat turn = engine::Orientation::FromEuler({0.f, -2.f, -2.f});
  const float angle = AngleFromIdentity(own->localRotation());
  EXPECT_GT(angle, 0.1f * AngleFromIdentity(turn));
  EXPECT_LT(angle, AngleFromIdentity(turn));
  EXPECT_GT(glm::dot(own->localRotation(), turn), 0.99f);
}

TEST_F(ViewMotionFixture, AimingStraightensTheStrafeRoll) {
  engine::Transform* own = Make<AnimWeaponTiltSideways>("TiltWeapons")->transform();
  InputsManager::SetAxisValue("Horizontal", 1.f);
  Run(60);
  EXPECT_NEAR(AngleFromIdentity(own->localRotation()), 5.f, 1e-2f);
  EXPECT_GT(engine::Orientation::ToEuler(own->localRotation()).z, 300.f) << "a roll to the left of -5";
  InputsManager::SetButtonValue("AimButton", true);
  Run(60);
  EXPECT_LT(AngleFromIdentity(own->localRotation()), 1e-2f);
}

TEST_F(ViewMotionFixture, HoldingTheTriggerSwitchesBreathingToTheRestPose) {
  AnimBreath* breath = Make<AnimBreath>("BreathAnimation");
  auto* animation = breath->sceneObject()->GetComponent<engine::Animation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(animation->GetState("Breath2")->clip(), nullptr) << "the generated clip";
  Run(10);
  EXPECT_TRUE(animation->IsPlaying("Breath2"));
  EXPECT_FALSE(animation->IsPlaying("IdleAnimation"));
  EXPECT_GT(glm::length(breath->transform()->localPosition()), 1e-4f) << "it breathes";
  InputsManager::SetButtonValue("AttackButton", true);
  Run(10);
  EXPECT_TRUE(animation->IsPlaying("IdleAnimation"));
  EXPECT_FALSE(animation->IsPlaying("Breath2"));
  EXPECT_LT(glm::length(breath->transform()->localPosition()), 1e-6f);
  InputsManager::SetButtonValue("AttackButton", false);
  Run(10);
  EXPECT_TRUE(animation->IsPlaying("Breath2"));
  EXPECT_FLOAT_EQ(animation->GetState("Breath2")->weight, 1.f);
}

TEST_F(ViewMotionFixture, CameraRunPlaysOneCycleEveryHalfSecond) {
  AnimCamera* camera = Make<AnimCamera>("CameraAnimations");
  auto* animation = camera->sceneObject()->GetComponent<engine::Animation>();
  auto twoSeconds = std::make_shared<engine::AnimationClip>(*animation->GetState("CameraRun")->clip());
  twoSeconds->length = 2.f;
  animation->AddClip(twoSeconds, "CameraRun");
  camera->CameraRunAnim();
  EXPECT_FLOAT_EQ(animation->GetState("CameraRun")->speed, 4.f);
  Run(5);
  EXPECT_TRUE(animation->IsPlaying("CameraRun"));
  EXPECT_NEAR(animation->GetState("CameraRun")->normalizedTime(), 1.f, 1e-4f) << "a cycle in 0.5 s";
  camera->CameraIdleAnim();
  EXPECT_FALSE(animation->IsPlaying("CameraRun")) << "stopped at once";
  Run(5);
  EXPECT_TRUE(animation->IsPlaying("IdleAnimation"));
  EXPECT_LT(glm::length(camera->transform()->localPosition()), 1e-6f);
}

TEST_F(ViewMotionFixture, WeaponWalkRunsAtTheGivenSpeedAndFadesToRest) {
  AnimWeaponWalk* walk = Make<AnimWeaponWalk>("WeaponWalkAnims");
  auto* animation = walk->sceneObject()->GetComponent<engine::Animation>();
  walk->PlayWalkAnimation(4.3f / 5.f);
  Run(5);
  EXPECT_FLOAT_EQ(animation->GetState("WalkAnimation")->speed, 0.86f);
  EXPECT_NEAR(animation->GetState("WalkAnimation")->time, 0.43f, 1e-4f);
  EXPECT_GT(glm::length(walk->transform()->localPosition()), 1e-3f);
  walk->PlayIdleAnimation();
  Run(1);
  EXPECT_TRUE(animation->IsPlaying("WalkAnimation")) << "fading out";
  Run(4);
  EXPECT_FALSE(animation->IsPlaying("WalkAnimation"));
  EXPECT_LT(glm::length(walk->transform()->localPosition()), 1e-6f);
}
