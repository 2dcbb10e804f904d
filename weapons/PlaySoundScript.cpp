/*
 * On entering the state, plays the clip at the local player's mcTransform, or at the animator's
 * own transform when there is no such player or transform.
 */
#include "weapons/PlaySoundScript.h"

#include "engine/anim/Animator.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "weapons/WeaponsHooks.h"

void PlaySoundScript::OnStateEnter(engine::Animator& animator, const engine::AnimationState& /*state*/) {
  if (soundClip.empty()) return;
  auto* player = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  engine::Transform* at =
      player != nullptr && player->mcTransform() != nullptr ? player->mcTransform() : animator.transform();
  WeaponsHooks::Play3DSound(soundClip, at->position(), 1.0f);
}
