#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frame/input/InputButton.h"

// The virtual input gameplay reads instead of the device: named axes and named buttons, written by the
// on-screen controls and their keyboard fallbacks. Unregistered names read as 0 or not pressed, and
// writes to them are ignored.
class InputsManager {
 public:
  static void RegisterAxis(const std::string& axis);
  static void SetAxisValue(std::string_view axis, float value);
  static float GetAxisValue(std::string_view axis);

  static void RegisterButton(const std::string& button);
  static void SetButtonValue(std::string_view button, bool value);
  static bool GetButtonStatus(std::string_view button);
  // A press recorded this frame or the one before, once: the reader consumes it.
  static bool GetButtonDown(std::string_view button);

  static bool IsAxisRegistered(std::string_view axis) { return _axisValues.find(axis) != _axisValues.end(); }
  static bool IsButtonRegistered(std::string_view button) { return _buttons.find(button) != _buttons.end(); }

  static void Reset();

 private:
  static inline std::map<std::string, float, std::less<>> _axisValues;
  static inline std::map<std::string, InputButton, std::less<>> _buttons;
};
