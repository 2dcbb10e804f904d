#pragma once

#include "frame/controls/BaseButton.h"

// The fire button; E on the keyboard, and the left mouse button while the pointer is captured.
class ButtonAttack : public BaseButton {
 public:
  static ButtonAttack* instance() { return _instance; }

  std::string GetButtonName() const override { return "AttackButton"; }
  engine::KeyCode GetDummyKeyCode() const override { return engine::KeyCode::E; }
  void InitControlData() override;

 protected:
  bool IsFallbackHeld() const override;
  void OnDestroy() override;

 private:
  static inline ButtonAttack* _instance = nullptr;
};
