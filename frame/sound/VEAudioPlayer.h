#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "frame/VEComponent.h"

class ConfigBoolValue;

// The one way the game makes sound: interface, flat, positional and following sounds, and map ambience,
// all by item name. It carries the audio listener. While the sound switch ("Set_DisableSound") is on,
// every operation except the ambience ones starts nothing; the ambience is silenced through the volume of
// the category "Ambience" instead, which follows the switch from the frame it changes on (also when the
// value comes back from the cloud).
class VEAudioPlayer : public VEComponent {
 public:
  static constexpr const char* AMBIENCE_CATEGORY = "Ambience";

  void InitVEComponent() override;

  static VEAudioPlayer* instance() { return _instance; }
  // The settings store hands over its switch when it is created; until then sound is on.
  static void BindSoundSwitch(const ConfigBoolValue* disableSound);
  static bool isSoundSwitchBound() { return _disableSound != nullptr; }
  static bool isSoundDisabled();

  // Moves the player (and so the listener) to the transform's world pose, once; call again to follow.
  static void listen(engine::Transform* transform);

  static void Play2DSound(const std::string& sound);
  static void Play3DSound(const std::string& sound, const glm::vec3& position, float volume);
  static void Play3DSound(const std::vector<std::string>& sounds, const glm::vec3& position, float volume);
  static void Play3DSoundFollow(const std::string& sound, engine::Transform* owner);
  static void PlayAmbienceSound(const std::string& sound);
  static void PlayAmbienceSound(const std::string& sound, const glm::vec3& position);
  static void StopAmbienceSounds();

  static void PlayUIClick() { Play2DSound("UIClick"); }
  static void PlayUIClose() { Play2DSound("UIClose"); }
  static void PlayUIChoose() { Play2DSound("UIChoose"); }
  static void PlayUIRespawn() { Play2DSound("UIRespawn"); }
  static void PlayUIError() { Play2DSound("UIError"); }
  static void PlayUITab() { Play2DSound("UITab"); }
  static void PlayUIOrb() { Play2DSound("UIOrb"); }
  static void PlayUIHarp() { Play2DSound("UIHarp"); }
  static void PlayUIWarning() { Play2DSound("UIWarning"); }

  // For tests: forgets the player and the switch.
  static void Reset();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // Brings the "Ambience" volume in line with the switch when it changed.
  static void ApplySoundSwitch();

  static inline VEAudioPlayer* _instance = nullptr;
  static inline const ConfigBoolValue* _disableSound = nullptr;
  static inline int _appliedSwitch = -1;  // -1: not applied yet
  uint32_t _ambienceTrack = 0;
};
