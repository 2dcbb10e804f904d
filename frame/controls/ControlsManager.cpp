/*
 * Builds two maps of control layouts, the built-in one and the player's, both keyed by control
 * type. InitControlsManager fills the defaults first, because the player's entries are copied from
 * them before stored rectangles are applied. Later resets copy only rectangles back, leaving the
 * pictures in place.
 */
#include "frame/controls/ControlsManager.h"

#include "engine/storage/Paths.h"
#include "frame/VEConfiguration.h"

namespace {

std::shared_ptr<engine::Texture2D> LoadPicture(const char* name) {
  // A null name means the control has no such picture; it must be caught before the std::string is
  // built from it.
  if (name == nullptr) return nullptr;
  auto picture =
      engine::Texture2D::Load(engine::Paths::DataDir() / "Controls" / (std::string(name) + ".png"));
  return picture ? std::make_shared<engine::Texture2D>(std::move(*picture)) : nullptr;
}

}  // namespace

void ControlsManager::InitControlsManager() {
  Reset();
  const float w = VEConfiguration::ScreenWidthF();
  struct Row {
    ControlType type;
    const char* texture;
    const char* knob;
    engine::Rect boundary;
  };
  // The corners are relative to the screen's centre and the buttons hang off its right edge. At a
  // width of 1000 the Attack row starts at x = 500 - 328 = 172, y = 96 - 384 = -288.
  const Row rows[] = {
      {ControlType::RPad, nullptr, nullptr, VEConfiguration::ScreenRect()},
      {ControlType::DPad, "JoystickBg", "JoystickFg", {-w / 2, -384, 332, 332}},
      {ControlType::Attack, "ButtonAttack", nullptr, {w / 2 - 328, 96 - 384, 160, 160}},
      {ControlType::Jump, "ButtonJump", nullptr, {w / 2 - 180, 250 - 384, 110, 110}},
      {ControlType::Dash, "ButtonDash", nullptr, {w / 2 - 114, 126 - 384, 110, 110}},
      {ControlType::Sneak, "ButtonSneak", nullptr, {w / 2 - 170, 2 - 384, 110, 110}},
      {ControlType::Reload, "ButtonReload", nullptr, {w / 2 - 114, 488 - 384, 110, 110}},
  };
  for (const Row& row : rows)
    _defaultSettings[row.type] =
        ControlSetting{row.type, LoadPicture(row.texture), LoadPicture(row.knob), row.boundary};
  for (ControlType type : CONTROL_ORDER) {
    ControlSetting player = _defaultSettings[type];  // shares the pictures, copies the rectangle
    player.LoadBoundaryFromSettings();
    _controlSettings[type] = player;
  }
}

void ControlsManager::ResetAllControls() {
  for (auto& [type, setting] : _controlSettings) setting.boundary = _defaultSettings[type].boundary;
}

void ControlsManager::Reset() {
  _defaultSettings.clear();
  _controlSettings.clear();
}
