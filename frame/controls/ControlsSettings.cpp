/*
 * Reads the touch settings through bound pointers at each call, so a changed value shows at the
 * next read. An unbound pointer yields the default.
 */
#include "frame/controls/ControlsSettings.h"

#include <cmath>

#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"

namespace {

float FiniteOr(const ConfigFloatValue* value, float fallback) {
  if (value == nullptr) return fallback;
  const float read = value->Value();
  return std::isfinite(read) ? read : fallback;
}

}  // namespace

// Only the pointers are kept: the bound values must stay alive until another Bind or Reset
// replaces them. Passing null returns that setting to its default.
void ControlsSettings::Bind(const ConfigFloatValue* sensitivity, const ConfigFloatValue* transparent,
                            const ConfigBoolValue* isJoystick) {
  _sensitivity = sensitivity;
  _transparent = transparent;
  _isJoystick = isJoystick;
}

float ControlsSettings::sensitivity() {
  return FiniteOr(_sensitivity, DEFAULT_SENSITIVITY);
}

float ControlsSettings::transparent() {
  return FiniteOr(_transparent, DEFAULT_TRANSPARENT);
}

bool ControlsSettings::isJoystick() {
  return _isJoystick == nullptr ? DEFAULT_IS_JOYSTICK : _isJoystick->Value();
}

void ControlsSettings::Reset() {
  _sensitivity = _transparent = nullptr;
  _isJoystick = nullptr;
  _isDesktopHost = true;
}
