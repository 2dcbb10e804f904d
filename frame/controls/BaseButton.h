#pragma once

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "frame/controls/BaseRotatable.h"

// A touch button writing one virtual button; it is also a look pad, so a finger that presses it and
// then slides turns the view. On a desktop host a fallback key drives it too.
//
// A touch and the fallback key hold the button together: it is pressed while either holds it, so the
// keyboard fallback running every frame never releases a button a finger (or the mouse) is holding,
// and a click is raised when the key is let go, not every frame a finger holds the button.
class BaseButton : public BaseRotatable {
 public:
  virtual std::string GetButtonName() const = 0;
  virtual engine::KeyCode GetDummyKeyCode() const = 0;

  void InitControlData() override;
  void OnStartControl() override;
  void OnStopControl() override;
  void OnDummyInputControl() override;
  void OnPressControl(engine::SceneObject* object, bool pressed) override;

  // Presses or releases the virtual button: a press records the frame; the long-press routine stops on
  // every change, and starts again on a press while anyone listens to OnButtonLongPressed (who also
  // hears -1 on the release).
  void SetButtonStatus(bool pressed);

  // The button's own active flag; hidden, it takes no touches and runs no long-press routine.
  bool buttonVisible() const;
  void buttonVisible(bool visible);

  // Seconds held, raised at once on a press and at the end of every frame while held; -1 on release.
  engine::Signal<float> OnButtonLongPressed;

 protected:
  void OnDisable() override;
  // Whether the desktop fallback holds the button now: its key, and whatever a button adds.
  virtual bool IsFallbackHeld() const { return FallbackKey(GetDummyKeyCode()); }

 private:
  engine::Routine DoLongPress();
  void ApplyHolders();

  bool _touchHeld = false;
  bool _keyHeld = false;
  engine::RoutineHandle _longPress;
};
