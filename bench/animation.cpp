// Costs of the animation players per frame: the three clip players of the first-person view motion,
// and an animator of a weapon's ten states taking a transition on every frame.
#include "engine/anim/Animation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace engine;

// A looping bob like the view motion's: three cubic curves of five keys on its own object.
std::shared_ptr<AnimationClip> Bob(float length) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->wrapMode = AnimationWrapMode::Loop;
  for (AnimatedProperty property :
       {AnimatedProperty::PositionX, AnimatedProperty::PositionY, AnimatedProperty::EulerZ})
    clip->AddCurve(
        "", property, Interpolation::Cubic,
        {{0.f, 0.f}, {0.25f * length, 0.01f}, {0.5f * length, 0.f}, {0.75f * length, -0.01f}, {length, 0.f}});
  return clip;
}

// Three nested players, two of them cross-fading between their clips all the time.
void BM_ViewMotionPlayersFrame(benchmark::State& state) {
  Engine engine;
  Transform* parent = nullptr;
  Animation* players[3];
  for (int i = 0; i < 3; ++i) {
    SceneObject* object = SceneObject::Create("Motion" + std::to_string(i), parent);
    parent = &object->transform();
    players[i] = object->AddComponent<Animation>();
    players[i]->AddClip(Bob(1.f + float(i)), "Move");
    players[i]->AddClip(Bob(3.f), "Idle");
    players[i]->Play("Move");
  }
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 20 == 0)
      for (int i = 1; i < 3; ++i) players[i]->CrossFade(frame % 40 == 0 ? "Move" : "Idle");
    engine.Step(1.f / 60.f);
  }
}
BENCHMARK(BM_ViewMotionPlayersFrame);

void BM_WeaponAnimatorFrame(benchmark::State& state) {
  Engine engine;
  auto controller = std::make_shared<AnimatorController>();
  for (const char* name :
       {"Idle", "Draw", "Fire", "Aim Fire", "Reload", "Run", "Jump", "Attack 1", "Attack 2", "Attack 3"})
    controller->AddState(name, Bob(0.5f), 1.f, true);
  controller->AddParameter("Fire", AnimatorParameterType::Trigger);
  controller->AddParameter("Running", AnimatorParameterType::Bool);
  controller->AddTransition("Idle", "Fire").conditions = {{"Fire", AnimatorCondition::Mode::If, 0.f}};
  auto& back = controller->AddTransition("Fire", "Idle");
  back.hasExitTime = true;
  back.exitTime = 0.1f;
  back.duration = 0.f;
  controller->AddAnyStateTransition("Run").conditions = {{"Running", AnimatorCondition::Mode::If, 0.f}};
  controller->AddTransition("Run", "Idle").conditions = {{"Running", AnimatorCondition::Mode::IfNot, 0.f}};
  auto* animator = SceneObject::Create("Weapon")->AddComponent<Animator>(controller);
  for (auto _ : state) {
    animator->SetTrigger("Fire");
    engine.Step(1.f / 60.f);
  }
}
BENCHMARK(BM_WeaponAnimatorFrame);

}  // namespace
