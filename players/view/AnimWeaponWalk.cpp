/*
 * InitVEComponent registers the two clips that the play methods later cross-fade between; until it
 * has run, both of those methods return without effect.
 */
#include "players/view/AnimWeaponWalk.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipFile.h"
#include "players/view/ViewMotionClips.h"

void AnimWeaponWalk::InitVEComponent() {
  VEComponent::InitVEComponent();
  _animation = _sceneObject->AddComponent<engine::Animation>();
  _animation->AddClip(engine::AnimationClipFile::Load(ViewMotionClips::WALK_RESOURCE),
                      ViewMotionClips::WALK_STATE);
  _animation->AddClip(engine::AnimationClipFile::Load(ViewMotionClips::IDLE_RESOURCE),
                      ViewMotionClips::IDLE_STATE);
}

void AnimWeaponWalk::PlayWalkAnimation(float speed) {
  if (_animation == nullptr) return;
  // The speed is set on the state before the fade starts, and NaN or infinity becomes 0, so a
  // broken speed never reaches the playback.
  if (engine::AnimationState* walk = _animation->GetState(ViewMotionClips::WALK_STATE))
    walk->speed = std::isfinite(speed) ? speed : 0.f;
  _animation->CrossFade(ViewMotionClips::WALK_STATE);
}

void AnimWeaponWalk::PlayIdleAnimation() {
  if (_animation == nullptr) return;
  _animation->CrossFade(ViewMotionClips::IDLE_STATE);
}
