#pragma once

#include "frame/VEComponent.h"

namespace engine {
class Widget;
}

// A part of the head-up display, sitting on the widget its host made for it. The host forwards three
// events to every part, hidden ones included: the display is about to be shown, a frame passed while it
// is shown, and it was hidden. Each part draws its widgets from its own depth + 1 up, taking `_depth`
// and advancing it for every widget it makes.
class HUDBase : public VEComponent {
 public:
  // Runs the base initialisation, then takes the part's own widget as `_root` and starts `_depth`
  // one above it.
  void InitVEComponent() override;

  virtual void OnPanelHUDActivated() {}
  virtual void OnPanelHUDDeActivated() {}
  virtual void OnPanelHUDUpdated() {}

  // The part object's own active flag; set shows or hides everything the part built.
  bool isVisible() const { return active(); }
  void isVisible(bool value) { active(value); }

  engine::Widget* root() const { return _root; }

 protected:
  engine::Widget* _root = nullptr;
  int _depth = 1;
};
