/*
 * Passes weapon sounds to the audio player after showing them to the onSound hook, and unsets the
 * hooks on request.
 */
#include "weapons/WeaponsHooks.h"

#include "engine/core/Transform.h"
#include "frame/sound/VEAudioPlayer.h"

void WeaponsHooks::Play3DSound(const std::string& name, const glm::vec3& position, float volume) {
  if (onSound) onSound(name, position);
  VEAudioPlayer::Play3DSound(name, position, volume);
}

void WeaponsHooks::Play3DSoundFollow(const std::string& name, engine::Transform* owner) {
  // Without an owner the hook is told the origin, while the player still receives the null owner.
  if (onSound) onSound(name, owner != nullptr ? owner->position() : glm::vec3(0.0f));
  VEAudioPlayer::Play3DSoundFollow(name, owner);
}

void WeaponsHooks::Reset() {
  // A hook added to the class needs a line here, or it carries over into the next test.
  spawnParticle = nullptr;
  spawnBlockImpactDust = nullptr;
  spawnBlockDust = nullptr;
  updateHealth = nullptr;
  updateBulletsAndClips = nullptr;
  updateOtherElements = nullptr;
  reloadButtonVisible = nullptr;
  setReloadButtonVisible = nullptr;
  onSound = nullptr;
}
