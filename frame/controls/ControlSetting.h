#pragma once

#include <memory>
#include <string>

#include "engine/geometry/Rect.h"
#include "engine/render/Texture2D.h"
#include "frame/controls/ControlType.h"

// One control's layout: its pictures and its rectangle on the virtual screen (x, y its lower-left corner
// relative to the screen's centre).
struct ControlSetting {
  ControlType type = ControlType::RPad;
  std::shared_ptr<engine::Texture2D> texture;
  std::shared_ptr<engine::Texture2D> textureJoystickFg;
  engine::Rect boundary;

  std::string settingKey() const { return "Control_" + std::string(ControlTypeName(type)); }

  // Takes the stored rectangle when it is four numbers, finite, of positive size and centred on the
  // screen; otherwise the rectangle stays as it is.
  void LoadBoundaryFromSettings();
  // Takes the rectangle of a widget centred at `center` with that size, and stores it.
  void SaveBoundaryToSettings(float centerX, float centerY, float width, float height);

  // "{x}\t{y}\t{width}\t{height}", numbers in a locale-independent form that reads back exactly.
  static std::string FormatBoundary(const engine::Rect& rect);
  static bool ParseBoundary(std::string_view text, engine::Rect& rect);
};
