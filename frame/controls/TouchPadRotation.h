#pragma once

#include "frame/controls/BaseRotatable.h"

// The full-screen look pad under every other control. Its click is the tap the local player listens to.
// On a desktop host with the pointer captured, the mouse is this pad: its motion turns the view like a
// drag at the pad's look factor, and the right button is the tap.
class TouchPadRotation : public BaseRotatable {
 public:
  // Mouse counts to drag pixels: at the default sensitivity a count turns the view 0.055 degrees at a
  // field of view of 60, so an 800 dpi mouse moved an inch turns it as far as a finger moved an inch on
  // a phone's screen of about 400 pixels an inch.
  static constexpr float MOUSE_SCALE = 0.5f;

  static TouchPadRotation* instance() { return _instance; }

  void InitControlData() override;
  void OnDummyInputControl() override;

 protected:
  void OnDestroy() override;

 private:
  static inline TouchPadRotation* _instance = nullptr;
};
