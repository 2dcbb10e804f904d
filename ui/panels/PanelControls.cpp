/*
 * Lets the player move and resize the touch controls on a live layout. The images themselves hold
 * the layout being edited: RefreshAllControls copies the saved boundaries into them, drags and
 * scaling read a rectangle back with ControlRect, change it and pass it through Clamped to
 * DoPlace, and DoSave hands the result to the settings. Showing the panel again reads the settings
 * afresh, so edits that were not saved are dropped. At most one control is selected, and the
 * selection decides which of two tool strips is active and what the scale buttons do.
 */
#include "ui/panels/PanelControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/ControlsManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {

// Counts as a joystick while the setting object does not exist.
bool IsJoystick() {
  return !PanelSettings::isJoystick || PanelSettings::isJoystick->Value();
}

const char* NameOf(ControlType type) {
  switch (type) {
    case ControlType::Attack:
      return "Attack Button";
    case ControlType::Dash:
      return "Dash Button";
    case ControlType::Jump:
      return "Jump Button";
    case ControlType::Reload:
      return "Reload Button";
    case ControlType::Sneak:
      return "Sneak Button";
    case ControlType::DPad:
      return IsJoystick() ? "Joystick" : "DPad";
    default:
      return "";
  }
}

}  // namespace

void PanelControls::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  SetHeaderPanel(
      "Customize Controls", [this] { DoSave(); }, "IconRefresh", [this] { DoReset(); });
  const Rect strip = WidgetEx::ShrinkTop(_rootWidget, 0, 0, _HEADER_HEIGHT + TOOL_HEIGHT, _HEADER_HEIGHT);
  _objNonSelected = WidgetEx::CreateWidget(_root, _depth++, strip);
  WidgetEx::CreateSlicedSprite(_objNonSelected->transform(), _depth++, "PanelStyle4Alpha",
                               WidgetEx::FullRect(_objNonSelected));
  engine::UILabel* hint = WidgetEx::CreateNormalLabel(_objNonSelected->transform(), _depth++, 26,
                                                      WidgetEx::FullRect(_objNonSelected));
  hint->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  hint->SetText("Please choose a control to scale it in or out.");
  _objSelected = WidgetEx::CreateWidget(_root, _depth++, strip);
  const float half = float(_objSelected->width()) / 2.f;
  for (bool in : {true, false}) {
    engine::UIButton* button = WidgetEx::CreateButton(
        _objSelected->transform(), _depth, Rect(in ? -half : 0.f, -TOOL_HEIGHT / 2.f, half, TOOL_HEIGHT));
    WidgetEx::CreateButtonIcon(button, in ? "IconDel" : "IconAdd", 42.f);
    button->onClick.Add([this, in] {
      VEAudioPlayer::PlayUIClick();
      // The action is looked up at the click, so DoSelect can set or clear it without touching the
      // listeners.
      const auto& action = in ? _actionScaleIn : _actionScaleOut;
      if (action) action();
    });
    (in ? _buttonScaleIn : _buttonScaleOut) = button;
  }
  _depth += 3;
  // Far above _depth so that the name stays over the control images created after it.
  _labelName = WidgetEx::CreateNormalLabel(
      _root, _depth + 999, 26,
      WidgetEx::ShrinkTop(_rootWidget, 0, 0, _HEADER_HEIGHT + TOOL_HEIGHT + NAME_HEIGHT,
                          _HEADER_HEIGHT + TOOL_HEIGHT));
  _labelName->SetColor(HexColors::hexToColor(HexColors::YELLOW));

  engine::Transform* controls = TransformEx::CreateChild(_root, "Controls");
  for (auto& [type, setting] : ControlsManager::controlSettings()) {
    // RPad gets no image, so it cannot be edited, and the initial value of _selected matches no
    // control.
    if (type == ControlType::RPad) continue;
    // A plain copy for the lambdas, since C++17 does not let them capture a structured binding.
    const ControlType kind = type;
    engine::UITexture* image = WidgetEx::CreateTexture(controls, _depth++, setting.boundary, setting.texture);
    WidgetEx::AttackCollider(image);
    auto* listener = engine::UIEventListener::Get(image->sceneObject());
    listener->onDrag.Add([this, kind](const engine::TouchEvent& touch) { DoDrag(kind, touch.virtualDelta); });
    listener->onClick.Add([this, kind](const engine::TouchEvent&) { DoSelect(kind); });
    _controls[type] = image;
    // The knob is a child of the pad's image, so it moves along; DoPlace replaces its starting
    // size.
    if (type == ControlType::DPad && setting.textureJoystickFg)
      _textureJoystickFg = WidgetEx::CreateTexture(image->transform(), _depth++, Rect(-25, -25, 50, 50),
                                                   setting.textureJoystickFg);
  }
}

void PanelControls::DoBeforeShown() {
  RefreshAllControls();
}

void PanelControls::DoShowSelection(bool selected) {
  _objSelected->sceneObject()->SetActive(selected);
  _objNonSelected->sceneObject()->SetActive(!selected);
  _labelName->sceneObject()->SetActive(selected);
}

void PanelControls::RefreshAllControls() {
  _actionScaleIn = nullptr;
  _actionScaleOut = nullptr;
  _hasSelection = false;
  DoShowSelection(false);
  for (auto& [type, image] : _controls) {
    // The settings may hold a rectangle that does not fit this screen, hence the clamp.
    DoPlace(type, Clamped(ControlsManager::controlSettings()[type].boundary));
    image->SetAlpha(NON_SELECTED_ALPHA);
  }
  if (_textureJoystickFg) _textureJoystickFg->sceneObject()->SetActive(IsJoystick());
}

Rect PanelControls::Clamped(const Rect& boundary) {
  const Rect screen = VEConfiguration::ScreenRect();
  // std::clamp needs low <= high, so the screen must measure at least MIN_SIZE each way.
  auto size = [](float v, float most) {
    return std::isfinite(v) ? std::clamp(std::floor(v), float(MIN_SIZE), most) : float(MIN_SIZE);
  };
  Rect r = boundary;
  r.width = size(r.width, screen.width);
  r.height = size(r.height, screen.height);
  const float cx = std::isfinite(boundary.x) ? boundary.x + boundary.width / 2.f : 0.f;
  const float cy = std::isfinite(boundary.y) ? boundary.y + boundary.height / 2.f : 0.f;
  // Resizing keeps the centre. On a screen from -400 to 400 a control at x = 380, 100 wide, has
  // its centre at 430 and is moved back to x = 300.
  r.x = std::clamp(cx - r.width / 2.f, screen.x, screen.x + screen.width - r.width);
  r.y = std::clamp(cy - r.height / 2.f, screen.y, screen.y + screen.height - r.height);
  return r;
}

void PanelControls::DoPlace(ControlType type, const Rect& rect) {
  engine::UITexture* image = _controls.at(type);
  // The transform sits at the centre while Rect starts at a corner. The collider is recalculated
  // after the size, or touches would still test the old one.
  image->transform()->SetLocalPosition({rect.x + rect.width / 2.f, rect.y + rect.height / 2.f, 0.f});
  image->SetDimensions(int(rect.width), int(rect.height));
  WidgetEx::ReCalcCollider(image);
  if (type == ControlType::DPad && _textureJoystickFg) {
    // A pad 500 wide gets a knob of 160; one 200 wide would give 64 and gets 100.
    const int side = int(std::max(100.f, 0.32f * rect.width));
    _textureJoystickFg->SetDimensions(side, side);
  }
}

// Reverses DoPlace by reading the image. The type must be in _controls, or at() throws.
Rect PanelControls::ControlRect(ControlType type) const {
  const engine::UITexture* image = _controls.at(type);
  const glm::vec3 at = image->transform()->localPosition();
  const float w = float(image->width()), h = float(image->height());
  return Rect(at.x - w / 2.f, at.y - h / 2.f, w, h);
}

engine::UITexture* PanelControls::control(ControlType type) const {
  const auto found = _controls.find(type);
  return found == _controls.end() ? nullptr : found->second;
}

bool PanelControls::isSelected(ControlType type) const {
  return _hasSelection && _selected == type;
}

void PanelControls::DoSelect(ControlType type) {
  if (!_controls.count(type)) return;
  // Read before the state changes: a tap on the selected control deselects it.
  const bool wasSelected = isSelected(type);
  for (auto& [kind, image] : _controls) image->SetAlpha(NON_SELECTED_ALPHA);
  if (wasSelected) {
    VEAudioPlayer::PlayUIClose();
    _hasSelection = false;
    _actionScaleIn = nullptr;
    _actionScaleOut = nullptr;
    DoShowSelection(false);
    return;
  }
  VEAudioPlayer::PlayUITab();
  _hasSelection = true;
  _selected = type;
  DoShowSelection(true);
  _labelName->SetText(NameOf(type));
  _controls.at(type)->SetAlpha(1.f);
  _actionScaleIn = [this] { DoScale(0.9f); };
  _actionScaleOut = [this] { DoScale(1.1f); };
}

void PanelControls::DoDrag(ControlType type, glm::vec2 virtualDelta) {
  if (!_controls.count(type)) return;
  // Works on any control, selected or not. The next drag starts from the clamped place, so
  // movement past the edge is not saved up.
  Rect r = ControlRect(type);
  r.x += virtualDelta.x;
  r.y += virtualDelta.y;
  DoPlace(type, Clamped(r));
}

void PanelControls::DoScale(float factor) {
  if (!_hasSelection) return;
  const Rect r = ControlRect(_selected);
  // Rounds down: 100 scaled in gives 90, and back out 99. At 40, scaling in asks for 36, which
  // Clamped lifts back to 40 around the same centre, for each side on its own.
  const float w = std::floor(r.width * factor), h = std::floor(r.height * factor);
  DoPlace(_selected, Clamped(Rect(r.x + (r.width - w) / 2.f, r.y + (r.height - h) / 2.f, w, h)));
}

void PanelControls::DoSave() {
  for (auto& [type, image] : _controls) {
    const Rect r = ControlRect(type);
    // The settings take the centre and the size, not the corner.
    ControlsManager::controlSettings()[type].SaveBoundaryToSettings(r.x + r.width / 2.f, r.y + r.height / 2.f,
                                                                    r.width, r.height);
  }
}

void PanelControls::DoReset() {
  ControlsManager::ResetAllControls();
  // Follows the reset because it reads the boundaries from the settings; it also ends the
  // selection.
  RefreshAllControls();
}
