/*
 * Gives BaseButton this button's name and fallback key, and shares the button through instance(),
 * which is null until InitControlData runs and after its holder's OnDestroy.
 */
#pragma once

#include "frame/controls/BaseButton.h"

// The dash button; left Shift on the keyboard.
class ButtonDash : public BaseButton {
 public:
  static ButtonDash* instance() { return _instance; }

  std::string GetButtonName() const override { return "DashButton"; }
  engine::KeyCode GetDummyKeyCode() const override { return engine::KeyCode::LeftShift; }
  void InitControlData() override;

 protected:
  void OnDestroy() override;

 private:
  static inline ButtonDash* _instance = nullptr;
};
