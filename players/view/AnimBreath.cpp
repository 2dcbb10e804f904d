/*
 * Fades the weapon between its breathing clip and its rest pose according to the attack button.
 */
#include "players/view/AnimBreath.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipFile.h"
#include "players/view/ViewMotionClips.h"
#include "players/view/ViewMotionInput.h"

void AnimBreath::InitVEComponent() {
  VEComponent::InitVEComponent();
  _animation = _sceneObject->AddComponent<engine::Animation>();
  _animation->AddClip(engine::AnimationClipFile::Load(ViewMotionClips::BREATH_RESOURCE),
                      ViewMotionClips::BREATH_STATE);
  _animation->AddClip(engine::AnimationClipFile::Load(ViewMotionClips::IDLE_RESOURCE),
                      ViewMotionClips::IDLE_STATE);
}

void AnimBreath::LateUpdate() {
  // Until InitVEComponent has run there is no animation player to drive.
  if (_animation == nullptr) return;
  // Read afresh on every call, so no pressed or released state has to be kept between frames.
  const bool attacking = InputsManager::GetButtonStatus(ViewMotionInput::ATTACK_BUTTON);
  _animation->CrossFade(attacking ? ViewMotionClips::IDLE_STATE : ViewMotionClips::BREATH_STATE);
}
