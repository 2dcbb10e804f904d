#include "ui/panels/PanelSettings.h"

#include "engine/audio/AudioSystem.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/sound/VEAudioPlayer.h"

void PanelSettings::DoInitPanel() {
  PanelBase::DoInitPanel();
  DoCreateStore();
}

void PanelSettings::DoCreateStore() {
  DoDropStore();
  viewDistance = std::make_unique<ConfigFloatValue>("Set_ViewDistance", DEFAULT_VIEW_DISTANCE);
  fieldOfView = std::make_unique<ConfigFloatValue>("Set_FieldOfView", DEFAULT_FIELD_OF_VIEW);
  sensitivity = std::make_unique<ConfigFloatValue>("Set_Sensitivity", DEFAULT_SENSITIVITY);
  transparent = std::make_unique<ConfigFloatValue>("Set_Transparent", DEFAULT_TRANSPARENT);
  isJoystick = std::make_unique<ConfigBoolValue>("Set_IsJoystick", DEFAULT_IS_JOYSTICK);
  disableSound = std::make_unique<ConfigBoolValue>("Set_DisableSound", DEFAULT_DISABLE_SOUND);
  disableChat = std::make_unique<ConfigBoolValue>("Set_DisableChat", DEFAULT_DISABLE_CHAT);
  VEAudioPlayer::BindSoundSwitch(disableSound.get());
  ControlsSettings::Bind(sensitivity.get(), transparent.get(), isJoystick.get());
  DoApplyAmbienceVolume();
}

void PanelSettings::DoResetStore() {
  if (!viewDistance) return;
  viewDistance->Value(DEFAULT_VIEW_DISTANCE);
  fieldOfView->Value(DEFAULT_FIELD_OF_VIEW);
  sensitivity->Value(DEFAULT_SENSITIVITY);
  transparent->Value(DEFAULT_TRANSPARENT);
  isJoystick->Value(DEFAULT_IS_JOYSTICK);
  disableSound->Value(DEFAULT_DISABLE_SOUND);
  disableChat->Value(DEFAULT_DISABLE_CHAT);
  DoApplyAmbienceVolume();
}

bool PanelSettings::isChatDisabled() {
  return disableChat && disableChat->Value();
}

void PanelSettings::DoApplyAmbienceVolume() {
  const bool off = disableSound && disableSound->Value();
  engine::AudioSystem::SetCategoryVolume(VEAudioPlayer::AMBIENCE_CATEGORY, off ? 0.f : 1.f);
}

void PanelSettings::DoDropStore() {
  // Readers first: nothing may keep a pointer to a value being destroyed.
  VEAudioPlayer::BindSoundSwitch(nullptr);
  ControlsSettings::Bind(nullptr, nullptr, nullptr);
  viewDistance.reset();
  fieldOfView.reset();
  sensitivity.reset();
  transparent.reset();
  isJoystick.reset();
  disableSound.reset();
  disableChat.reset();
}
