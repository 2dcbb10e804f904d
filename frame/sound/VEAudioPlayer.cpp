/*
 * Static calls start sounds by name through AudioSystem, sharing one registered player and one
 * borrowed sound switch. One-shot sounds read the switch at the moment they are asked for, while
 * ambience starts regardless of it and is muted through its category volume. Update compares the
 * switch with the last applied state every frame, so a changed setting needs no notification.
 * InitVEComponent has to run before listen or the unpositioned ambience call has any effect; the
 * other sound calls work without a player.
 */
#include "frame/sound/VEAudioPlayer.h"

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "frame/IEnumerableEx.h"
#include "frame/settings/ConfigBoolValue.h"

using engine::AudioSystem;
using engine::PlayOptions;

void VEAudioPlayer::InitVEComponent() {
  VEComponent::InitVEComponent();
  _instance = this;
  AudioSystem::SetListener(position(), rotation());
  ApplySoundSwitch();
}

void VEAudioPlayer::BindSoundSwitch(const ConfigBoolValue* disableSound) {
  // The pointer is kept, not the value, and is read again on each Update, so the switch must
  // outlive its binding or be replaced first.
  _disableSound = disableSound;
  ApplySoundSwitch();
}

bool VEAudioPlayer::isSoundDisabled() {
  return _disableSound != nullptr && _disableSound->Value();
}

void VEAudioPlayer::ApplySoundSwitch() {
  const int state = isSoundDisabled() ? 1 : 0;
  // The initial -1 equals neither 0 nor 1, so the first call sets the volume whatever the switch
  // says. After that AudioSystem is called only on a change, which makes the per-frame call cheap.
  if (state == _appliedSwitch) return;
  _appliedSwitch = state;
  AudioSystem::SetCategoryVolume(AMBIENCE_CATEGORY, state == 1 ? 0.f : 1.f);
}

void VEAudioPlayer::listen(engine::Transform* transform) {
  if (_instance == nullptr || transform == nullptr) return;
  _instance->position(transform->position());
  _instance->rotation(transform->rotation());
  AudioSystem::SetListener(transform->position(), transform->rotation());
}

void VEAudioPlayer::Play2DSound(const std::string& sound) {
  if (isSoundDisabled()) return;
  AudioSystem::Play(sound);
}

void VEAudioPlayer::Play3DSound(const std::string& sound, const glm::vec3& position, float volume) {
  if (isSoundDisabled()) return;
  PlayOptions options;
  options.position = position;
  options.volume = volume;
  AudioSystem::Play(sound, options);
}

void VEAudioPlayer::Play3DSound(const std::vector<std::string>& sounds, const glm::vec3& position,
                                float volume) {
  if (isSoundDisabled() || sounds.empty()) return;
  Play3DSound(IEnumerableEx::GetRandomItem(sounds), position, volume);
}

void VEAudioPlayer::Play3DSoundFollow(const std::string& sound, engine::Transform* owner) {
  if (isSoundDisabled() || owner == nullptr) return;
  PlayOptions options;
  const engine::ObjectHandle handle(owner->sceneObject());
  // The callback outlives this call, so it captures a handle instead of the transform pointer.
  // Once the handle yields null it answers with an empty optional rather than reading a transform
  // that is gone.
  options.follow = [handle]() -> std::optional<glm::vec3> {
    engine::SceneObject* object = handle.Get();
    if (object == nullptr) return std::nullopt;
    return object->transform().position();
  };
  AudioSystem::Play(sound, options);
}

void VEAudioPlayer::PlayAmbienceSound(const std::string& sound) {
  if (_instance == nullptr) return;
  // The previous track is stopped first, so repeated calls replace the unpositioned ambience
  // instead of layering it.
  AudioSystem::Stop(_instance->_ambienceTrack);
  PlayOptions options;
  options.loop = true;  // the category's volume applies by itself
  _instance->_ambienceTrack = AudioSystem::Play(sound, options);
}

// The returned track is not remembered: several positioned loops can run side by side, and the
// unpositioned overload does not replace them.
void VEAudioPlayer::PlayAmbienceSound(const std::string& sound, const glm::vec3& position) {
  PlayOptions options;
  options.loop = true;
  options.position = position;
  AudioSystem::Play(sound, options);
}

void VEAudioPlayer::StopAmbienceSounds() {
  if (_instance != nullptr) _instance->_ambienceTrack = 0;
  AudioSystem::StopCategory(AMBIENCE_CATEGORY);
}

void VEAudioPlayer::Update() {
  ApplySoundSwitch();
  AudioSystem::Update(engine::Time::deltaTime());
}

void VEAudioPlayer::OnDestroy() {
  // If a newer player has already registered itself, destroying the older one leaves that
  // registration alone.
  if (_instance == this) _instance = nullptr;
}

void VEAudioPlayer::Reset() {
  _instance = nullptr;
  _disableSound = nullptr;
  _appliedSwitch = -1;
}
