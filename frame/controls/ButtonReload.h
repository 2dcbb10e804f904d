#pragma once

#include "frame/controls/BaseButton.h"

// The reload button, which the weapon code shows only while a reload is possible; R on the keyboard.
class ButtonReload : public BaseButton {
 public:
  static ButtonReload* instance() { return _instance; }

  std::string GetButtonName() const override { return "ReloadButton"; }
  engine::KeyCode GetDummyKeyCode() const override { return engine::KeyCode::R; }
  void InitControlData() override;

 protected:
  void OnDestroy() override;

 private:
  static inline ButtonReload* _instance = nullptr;
};
