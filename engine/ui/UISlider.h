#pragma once

#include "engine/ui/TouchHandler.h"
#include "engine/ui/UIProgressBar.h"

namespace engine {

// A progress bar the player sets by pressing and dragging on its object (which needs a collider and a
// widget: the value follows the touch's place along that widget's rectangle).
class UISlider : public UIProgressBar, public TouchHandler {
 public:
  void OnPress(const TouchEvent& touch, bool pressed) override;
  void OnDrag(const TouchEvent& touch) override;

 private:
  void SetFromTouch(const TouchEvent& touch);
};

}  // namespace engine
