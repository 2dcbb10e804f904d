#pragma once

class ConfigBoolValue;
class ConfigFloatValue;

// The settings the touch controls read: the look sensitivity ("Set_Sensitivity"), the transparency of
// every control ("Set_Transparent") and the movement-pad mode ("Set_IsJoystick"). The values belong to
// the settings screen's store, which hands them over here when it is created; until then (and for a
// value it never binds) the defaults apply. Values that are not finite read as their defaults, so a
// damaged store cannot turn the view by NaN or hide the controls.
class ControlsSettings {
 public:
  static constexpr float DEFAULT_SENSITIVITY = 0.5f;
  static constexpr float DEFAULT_TRANSPARENT = 0.3f;
  static constexpr bool DEFAULT_IS_JOYSTICK = true;

  static bool isBound() { return _sensitivity != nullptr; }
  static void Bind(const ConfigFloatValue* sensitivity, const ConfigFloatValue* transparent,
                   const ConfigBoolValue* isJoystick);

  static float sensitivity();
  static float transparent();
  static bool isJoystick();

  // Whether the process runs on a desktop host with a keyboard, where the controls also follow the
  // fallback keys. Native builds are desktop hosts; a phone build turns this off.
  static bool isDesktopHost() { return _isDesktopHost; }
  static void SetDesktopHost(bool value) { _isDesktopHost = value; }

  // For tests: unbinds everything and restores the desktop host.
  static void Reset();

 private:
  static inline const ConfigFloatValue* _sensitivity = nullptr;
  static inline const ConfigFloatValue* _transparent = nullptr;
  static inline const ConfigBoolValue* _isJoystick = nullptr;
  static inline bool _isDesktopHost = true;
};
