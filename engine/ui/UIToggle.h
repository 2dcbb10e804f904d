#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/TouchHandler.h"

namespace engine {

class Widget;

// A check box: a click flips it; its active mark (a widget) is shown at full alpha when on and hidden
// when off. Toggles of the same non-zero group are radio buttons: turning one on turns the others off,
// and clicking the one that is on leaves it on unless optionCanBeNone.
class UIToggle : public Component, public TouchHandler {
 public:
  Signal<bool> onChange;

  bool value() const { return _value; }
  // Raises onChange when it changes (and turns the group's others off).
  void SetValue(bool value);
  Widget* activeSprite() const { return _mark; }
  void SetActiveSprite(Widget* mark);
  int group() const { return _group; }
  void SetGroup(int group) { _group = group; }
  bool optionCanBeNone() const { return _optionCanBeNone; }
  void SetOptionCanBeNone(bool canBeNone) { _optionCanBeNone = canBeNone; }

  void OnClick(const TouchEvent& touch) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _value = false;
  Widget* _mark = nullptr;
  int _group = 0;
  bool _optionCanBeNone = false;
};

}  // namespace engine
