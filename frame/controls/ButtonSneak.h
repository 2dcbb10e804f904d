/*
 * Gives BaseButton this button's name and fallback key, and shares the button through instance(),
 * which is null until InitControlData runs and after its holder's OnDestroy.
 */
#pragma once

#include "frame/controls/BaseButton.h"

// The sneak button; left Control on the keyboard.
class ButtonSneak : public BaseButton {
 public:
  static ButtonSneak* instance() { return _instance; }

  std::string GetButtonName() const override { return "SneakButton"; }
  engine::KeyCode GetDummyKeyCode() const override { return engine::KeyCode::LeftControl; }
  void InitControlData() override;

 protected:
  void OnDestroy() override;

 private:
  static inline ButtonSneak* _instance = nullptr;
};
