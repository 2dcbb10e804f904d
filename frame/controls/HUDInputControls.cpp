/*
 * Builds the control widgets from the player's layout once, then lays them out and starts them
 * each time the display is activated. _controls links the two phases, and because activation reads
 * the layout and settings again, edits appear at the next showing. The keyboard loop can begin
 * from activation or from OnEnable, whichever finds the object active; _wantsDummyInput carries
 * the request between them. Deactivation ends the loop and then stops the controls.
 */
#include "frame/controls/HUDInputControls.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UITexture.h"
#include "frame/controls/ButtonAttack.h"
#include "frame/controls/ButtonDash.h"
#include "frame/controls/ButtonJump.h"
#include "frame/controls/ButtonReload.h"
#include "frame/controls/ButtonSneak.h"
#include "frame/controls/ControlsManager.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/controls/TouchPadDirection.h"
#include "frame/controls/TouchPadRotation.h"

namespace {

// The knob's rectangle on the pad before the pad sizes it.
constexpr engine::Rect KNOB_RECT{-25, -25, 50, 50};

engine::UITexture* CreateTexture(engine::Transform* parent, int depth, const engine::Rect& rect,
                                 std::shared_ptr<engine::Texture2D> texture) {
  auto* widget = TransformEx::CreateChild<engine::UITexture>(parent, "T");
  widget->SetDepth(depth);
  widget->SetRect(rect);
  if (texture) widget->SetTexture(std::move(texture));
  return widget;
}

// A touch area over the whole widget, which also keeps touches from the widgets below.
engine::UIBoxCollider* AttackCollider(engine::Widget* widget) {
  auto* collider = widget->sceneObject()->AddComponent<engine::UIBoxCollider>();
  collider->FitToWidget();
  return collider;
}

// The caller uses the result without a null test, so a new ControlType needs its own case here.
BaseControl* AddControl(engine::SceneObject* object, ControlType type) {
  switch (type) {
    case ControlType::RPad:
      return object->AddComponent<TouchPadRotation>();
    case ControlType::DPad:
      return object->AddComponent<TouchPadDirection>();
    case ControlType::Sneak:
      return object->AddComponent<ButtonSneak>();
    case ControlType::Dash:
      return object->AddComponent<ButtonDash>();
    case ControlType::Jump:
      return object->AddComponent<ButtonJump>();
    case ControlType::Attack:
      return object->AddComponent<ButtonAttack>();
    case ControlType::Reload:
      return object->AddComponent<ButtonReload>();
  }
  return nullptr;
}

}  // namespace

void HUDInputControls::InitVEComponent() {
  HUDBase::InitVEComponent();
  _instance = this;
  // With _depth 10 the host counts as 9: RPad gets 10, DPad 11, its knob 12 and Attack 15.
  const int hostDepth = _depth - 1;
  const auto& settings = ControlsManager::controlSettings();
  for (ControlType type : CONTROL_ORDER) {
    auto found = settings.find(type);
    // A type absent from the layout gets no widget, and GetControl returns null for it.
    if (found == settings.end()) continue;
    const ControlSetting& setting = found->second;
    engine::Transform* child = CreateChild(std::string(ControlTypeName(type)));
    engine::Widget* widget;
    if (setting.texture) {
      auto* picture = child->sceneObject()->AddComponent<engine::UITexture>();
      picture->SetTexture(setting.texture);
      widget = picture;
    } else {
      // Without a picture a plain widget still provides the size and depth that the touch area
      // needs.
      widget = child->sceneObject()->AddComponent<engine::Widget>();
    }
    const int depth = hostDepth + 1 + int(type);
    // The knob has to exist before InitControlData below, since the movement pad looks for it
    // there as its first child.
    if (type == ControlType::DPad && setting.textureJoystickFg)
      CreateTexture(child, depth + 1, KNOB_RECT, setting.textureJoystickFg);
    widget->SetDepth(depth);
    AttackCollider(widget);
    BaseControl* control = AddControl(child->sceneObject(), type);
    control->InitControlData();
    _controls.emplace_back(type, control);
  }
}

BaseControl* HUDInputControls::GetControl(ControlType type) const {
  for (const auto& [controlType, control] : _controls)
    if (controlType == type) return control;
  return nullptr;
}

void HUDInputControls::OnPanelHUDActivated() {
  const auto& settings = ControlsManager::controlSettings();
  const float alpha = ControlsSettings::transparent();
  for (const auto& [type, control] : _controls) {
    // A control whose type has left the layout keeps its previous place and size but is still
    // started.
    auto found = settings.find(type);
    engine::SceneObject* object = control->sceneObject();
    auto* widget = object->GetComponent<engine::Widget>();
    if (found != settings.end() && widget != nullptr) {
      const engine::Rect& b = found->second.boundary;
      // The boundary holds a corner while the position is the centre: x = 172 with width 160
      // places the widget at 252.
      object->transform().SetLocalPosition({b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0.f});
      widget->SetDimensions(int(std::lround(b.width)), int(std::lround(b.height)));
      widget->SetAlpha(alpha);
      // The collider is fitted again because the widget's dimensions have just changed.
      if (auto* collider = object->GetComponent<engine::UIBoxCollider>()) collider->FitToWidget();
    }
    if (type == ControlType::DPad) {
      // The cast relies on AddControl creating a TouchPadDirection for DPad.
      auto* pad = static_cast<TouchPadDirection*>(control);
      if (pad->joystickFg != nullptr)
        pad->joystickFg->sceneObject()->SetActive(ControlsSettings::isJoystick());
    }
    // Starting comes after the sizing: the movement pad takes its radius from the widget's width
    // at this moment.
    control->OnStartControl();
  }
  // Ending an earlier loop first keeps a repeated activation from leaving two loops polling the
  // keys.
  StopDummyInput();
  // The wish is recorded even if the object is still inactive, so that OnEnable can start the loop
  // later.
  _wantsDummyInput = ControlsSettings::isDesktopHost();
  if (_wantsDummyInput && isActiveAndEnabled()) _dummyInput = StartRoutine(DoDummyInput());
}

void HUDInputControls::OnPanelHUDDeActivated() {
  // The loop ends before the controls stop; otherwise its next pass could write held keys into
  // axes that stopping has just zeroed.
  StopDummyInput();
  _wantsDummyInput = false;
  for (const auto& [type, control] : _controls) control->OnStopControl();
}

engine::Routine HUDInputControls::DoDummyInput() {
  // Every control under the host, hidden ones included: a button shown later takes its key from then
  // on, and a hidden one is skipped while it is hidden.
  const std::vector<BaseControl*> controls = _sceneObject->GetComponentsInChildren<BaseControl>(true);
  for (;;) {
    co_await engine::Wait::EndOfFrame();
    for (BaseControl* control : controls)
      if (control->isActiveAndEnabled()) control->OnDummyInputControl();
    if (BaseControl::FallbackKeyDown(engine::KeyCode::V)) OnViewKey();
  }
}

void HUDInputControls::OnEnable() {
  // The running test avoids a second loop when activation already started one.
  if (_wantsDummyInput && !_dummyInput.IsRunning()) _dummyInput = StartRoutine(DoDummyInput());
}

void HUDInputControls::StopDummyInput() {
  // The routine is stopped only while the engine exists, but the handle is dropped either way.
  if (_dummyInput && engine::Engine::Exists()) StopRoutine(_dummyInput);
  _dummyInput = {};
}

void HUDInputControls::OnDestroy() {
  // A newer instance may have taken the pointer already and must keep it.
  if (_instance == this) _instance = nullptr;
}
