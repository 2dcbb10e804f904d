/*
 * Gives BaseButton this button's name and fallback key, and shares the button through instance(),
 * null until InitControlData runs and after its holder's OnDestroy.
 */
#pragma once

#include "frame/controls/BaseButton.h"

// The jump button; Space on the keyboard.
class ButtonJump : public BaseButton {
 public:
  static ButtonJump* instance() { return _instance; }

  std::string GetButtonName() const override { return "JumpButton"; }
  engine::KeyCode GetDummyKeyCode() const override { return engine::KeyCode::Space; }
  void InitControlData() override;

 protected:
  void OnDestroy() override;

 private:
  static inline ButtonJump* _instance = nullptr;
};
