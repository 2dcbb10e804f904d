/*
 * Keeps a toggle's value, mark and group in step, finding the group's other members through a
 * shared list of enabled toggles.
 */
#include "engine/ui/UIToggle.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
namespace {
std::vector<UIToggle*> g_toggles;  // the enabled ones, for groups
}

void UIToggle::OnEnable() {
  g_toggles.push_back(this);
}
void UIToggle::OnDisable() {
  std::erase(g_toggles, this);
}

void UIToggle::SetActiveSprite(Widget* mark) {
  _mark = mark;
  if (_mark) _mark->SetAlpha(_value ? 1.f : 0.f);
}

void UIToggle::SetValue(bool value) {
  if (value == _value) return;
  _value = value;
  if (_mark) _mark->SetAlpha(value ? 1.f : 0.f);
  if (value && _group != 0) {
    // A listener run by other->SetValue may enable or disable toggles and so change g_toggles;
    // looping over a copy keeps the iteration valid.
    const std::vector<UIToggle*> others = g_toggles;
    for (UIToggle* other : others)
      if (other != this && other->_group == _group) other->SetValue(false);
  }
  // The others have already been turned off and have notified their listeners by now.
  onChange(_value);
}

void UIToggle::OnClick(const TouchEvent&) {
  if (_value && _group != 0 && !_optionCanBeNone) return;
  SetValue(!_value);
}

}  // namespace engine
