#include "frame/VEConfiguration.h"

#include <cmath>

#include "engine/core/Screen.h"

int VEConfiguration::ScreenWidth() {
  if (!_ScreenWidth) {
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    _ScreenWidth = static_cast<int>(std::floor(ScreenHeightF * aspect));
  }
  return *_ScreenWidth;
}

engine::Rect VEConfiguration::ScreenRect() {
  if (!_ScreenRect) {
    const float width = ScreenWidthF();
    _ScreenRect = engine::Rect{-width / 2.0f, -ScreenHeightF / 2.0f, width, ScreenHeightF};
  }
  return *_ScreenRect;
}
