#pragma once

#include <memory>

#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "ui/panels/PanelBase.h"

// The settings screen. Its static values are the one store of the player's settings that the rest of
// the system reads (camera, look pad, touch controls, sound, chat); the store is created when the screen
// is built at start-up and lives for the process. Every value is persistent and travels in the cloud.
class PanelSettings : public PanelBase {
 public:
  static constexpr float DEFAULT_VIEW_DISTANCE = 72.f;
  static constexpr float DEFAULT_FIELD_OF_VIEW = 70.f;
  static constexpr float DEFAULT_SENSITIVITY = 0.5f;
  static constexpr float DEFAULT_TRANSPARENT = 0.3f;
  static constexpr bool DEFAULT_IS_JOYSTICK = true;
  static constexpr bool DEFAULT_DISABLE_SOUND = false;
  static constexpr bool DEFAULT_DISABLE_CHAT = false;

  static inline std::unique_ptr<ConfigFloatValue> viewDistance;  // far clip of the camera, blocks
  static inline std::unique_ptr<ConfigFloatValue> fieldOfView;   // degrees
  static inline std::unique_ptr<ConfigFloatValue> sensitivity;   // 0.01 .. 1
  static inline std::unique_ptr<ConfigFloatValue> transparent;   // opacity of the controls, 0.01 .. 1
  static inline std::unique_ptr<ConfigBoolValue> isJoystick;     // joystick (true) or four-way pad
  static inline std::unique_ptr<ConfigBoolValue> disableSound;
  static inline std::unique_ptr<ConfigBoolValue> disableChat;

  void DoInitPanel() override;

  // Creates the store (again: earlier values are dropped first, as a key is filed once), hands the
  // sound switch and the control settings over to their readers and applies the ambience volume.
  static void DoCreateStore();
  // Stores every default and applies the ambience volume; the screen refreshes its rows after it.
  static void DoResetStore();
  // Whether chat is off; false before the store exists.
  static bool isChatDisabled();
  // The "Ambience" category follows the sound switch at once: silent while sound is off, else 1.
  static void DoApplyAmbienceVolume();
  // Unbinds and drops the store (tests).
  static void DoDropStore();
};
