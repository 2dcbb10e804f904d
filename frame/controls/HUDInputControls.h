#pragma once

#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Signal.h"
#include "frame/controls/ControlType.h"
#include "frame/hud/HUDBase.h"

class BaseControl;
class TouchPadDirection;

// The head-up display part holding the on-screen controls: one widget per control of the player's
// layout, with its picture, touch area and control component, laid out, faded to the transparency
// setting and started every time the display is shown, stopped every time it is hidden. On a desktop
// host the keyboard fallback runs at the end of every frame while the display is shown.
class HUDInputControls : public HUDBase {
 public:
  static HUDInputControls* instance() { return _instance; }
  // The view key (V) went down while the display is shown on a desktop host: the view button's
  // keyboard fallback. The local player switches its view on it.
  static inline engine::Signal<> OnViewKey;

  // Builds the controls of ControlsManager::controlSettings(), in layout order, at the depths
  // host + 1 + the control's type (look pad lowest).
  void InitVEComponent() override;
  void OnPanelHUDActivated() override;
  void OnPanelHUDDeActivated() override;

  // The controls in creation order.
  const std::vector<std::pair<ControlType, BaseControl*>>& controls() const { return _controls; }
  BaseControl* GetControl(ControlType type) const;

 protected:
  // Shown after its controls were started: the keyboard fallback begins now.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine DoDummyInput();
  void StopDummyInput();

  static inline HUDInputControls* _instance = nullptr;
  std::vector<std::pair<ControlType, BaseControl*>> _controls;
  bool _wantsDummyInput = false;  // shown on a desktop host and not hidden since
  engine::RoutineHandle _dummyInput;
};
