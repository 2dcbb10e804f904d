/*
 * Keeps the foreground widget in step with the bar's value. Each setter stores its state and then
 * calls UpdateVisual, which either drives a filled sprite or resizes the widget from the full size
 * and place captured in SetForeground.
 */
#include "engine/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"

namespace engine {

void UIProgressBar::SetValue(float value) {
  // NaN and both infinities become 0 before the clamp, so NaN never reaches the comparison below,
  // where it would differ from every value.
  value = std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f);
  if (value == _value) return;
  _value = value;
  UpdateVisual();
  onChange(_value);
}

void UIProgressBar::SetForeground(Widget* widget) {
  _foreground = widget;
  if (widget) {
    // Captured before UpdateVisual shrinks the widget, so the widget must have its full size when
    // it is passed in.
    _fullWidth = widget->width();
    _fullHeight = widget->height();
    _fullPosition = widget->transform()->localPosition();
  }
  UpdateVisual();
}

void UIProgressBar::SetFillDirection(FillDirection direction) {
  _direction = direction;
  UpdateVisual();
}

void UIProgressBar::UpdateVisual() {
  if (_foreground == nullptr) return;
  const bool horizontal =
      _direction == FillDirection::LeftToRight || _direction == FillDirection::RightToLeft;
  const bool inverted = _direction == FillDirection::RightToLeft || _direction == FillDirection::TopToBottom;
  if (auto* sprite = dynamic_cast<UISprite*>(_foreground);
      sprite && sprite->type() == UISprite::Type::Filled) {
    sprite->SetFillDirection(horizontal ? UISprite::FillDirection::Horizontal
                                        : UISprite::FillDirection::Vertical);
    sprite->SetInvert(inverted);
    sprite->SetFillAmount(_value);
    return;
  }
  // Other widgets (a sliced fill keeps its borders) shrink towards the edge the bar fills from.
  const glm::vec2 pivot = _foreground->pivotOffset();
  glm::vec3 position = _fullPosition;
  if (horizontal) {
    const int width = int(std::lround(float(_fullWidth) * _value));
    const float left = _fullPosition.x - pivot.x * float(_fullWidth);
    const float right = left + float(_fullWidth);
    // Example: full width 200 at x 0 with pivot 0.5 has edges -100 and 100. At value 0.25 the
    // width is 50, so x is -75 (spanning -100 to -50), or 75 when inverted (50 to 100).
    position.x = inverted ? right - (1.f - pivot.x) * float(width) : left + pivot.x * float(width);
    _foreground->SetDimensions(width, _fullHeight);
  } else {
    const int height = int(std::lround(float(_fullHeight) * _value));
    const float bottom = _fullPosition.y - pivot.y * float(_fullHeight);
    const float top = bottom + float(_fullHeight);
    position.y = inverted ? top - (1.f - pivot.y) * float(height) : bottom + pivot.y * float(height);
    _foreground->SetDimensions(_fullWidth, height);
  }
  _foreground->transform()->SetLocalPosition(position);
}

}  // namespace engine
