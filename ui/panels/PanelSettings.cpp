/*
 * Builds a sheet of sliders, paired buttons and switches over a static set of stored settings. A
 * control writes its value when touched, and registers an action with PanelConfiguration that
 * copies the stored value back into the widget. DoRefreshConfigurations runs those actions with
 * _refreshing set, so the slider handlers ignore the changes it causes. The store has to exist
 * before a control is used. The sound player and the control settings hold raw pointers into it,
 * so they are unbound before the values are destroyed and bound again after new ones are made.
 */
#include "ui/panels/PanelSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelConfiguration.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {

// Values at the two ends of the view distance slider. The default of 72 sits at (72 - 46) / 82,
// about 0.32 of the way.
constexpr float VIEW_DISTANCE_MIN = 46.f;
constexpr float VIEW_DISTANCE_MAX = 128.f;
// Values at the two ends of the field of view slider; the default of 70 sits exactly in the
// middle.
constexpr float FIELD_OF_VIEW_MIN = 60.f;
constexpr float FIELD_OF_VIEW_MAX = 80.f;
// Lowest value the sensitivity and transparency sliders can store, so dragging either to its left
// end does not give zero.
constexpr float SLIDER_MIN = 0.01f;

// Turns a slider position into a setting: 0 gives a, 1 gives b, and 0.5 over 60 to 80 gives 70.
float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// A damaged value (not a number) shows the slider at its left end.
float Clamp(float v, float low, float high) {
  // NaN needs its own test because its comparisons are all false, and std::clamp would hand it
  // back unchanged.
  return std::isnan(v) ? low : std::clamp(v, low, high);
}

// Turns a setting into a slider position and pins values outside the range to an end: 200 over 46
// to 128 comes to about 1.88 and is shown as 1. The ends a and b must differ.
float InverseLerp(float a, float b, float v) {
  return Clamp((v - a) / (b - a), 0.f, 1.f);
}

// Truncation that stays defined for any float: a stored value is outside text.
long long Truncate(float v) {
  // Converting NaN or a float too large for the integer type is undefined in C++. Clamping to 1e15
  // keeps even infinity within long long. Ordinary values lose their fraction, so 72.9 becomes 72.
  if (std::isnan(v)) return 0;
  return static_cast<long long>(std::clamp(v, -1e15f, 1e15f));
}

}  // namespace

void PanelSettings::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  // The handlers and refresh actions registered below dereference the stored values, so the store
  // is made before any row.
  DoCreateStore();
  const Rect screen = WidgetEx::FullRect(_rootWidget);

  SetHeaderPanel("Settings", nullptr, "IconRefresh", [this] { DoResetSettings(); });
  _backButton = _buttonPrev;
  _resetButton = _buttonNext;

  // Bottom strip: the texture packs and the control layout.
  const float w = screen.width;
  // The two buttons share the bottom strip. With a root centred on zero and 720 wide, this one
  // covers -360 to 0 and the next one 0 to 360.
  WidgetEx::CreateButtonWithIconLabel(_root, _depth++, Rect(screen.x, screen.y, w / 2.f, BOTTOM_HEIGHT),
                                      "PanelStyle7Alpha", "PanelStyle13Alpha", "IconTexturePack",
                                      "Texture Packs", [this] { DoShowTarget("PanelTexturePacks"); });
  WidgetEx::CreateButtonWithIconLabel(_root, _depth++, Rect(0.f, screen.y, w / 2.f, BOTTOM_HEIGHT),
                                      "PanelStyle7Alpha", "PanelStyle13Alpha", "IconControl",
                                      "Customize Controls", [this] { DoShowTarget("PanelControls"); });

  // The scrolling sheet between them.
  _configuration = TransformEx::CreateChild<PanelConfiguration>(_root, "C");
  // The sheet gets the height left between header and strip: a screen 1280 high with a header of
  // 100 leaves 1060, starting 120 above the bottom edge.
  _configuration->InitPanelConfiguration(
      Rect(screen.x, screen.y + BOTTOM_HEIGHT, w, screen.height - _HEADER_HEIGHT - BOTTOM_HEIGHT));
  _sheet = _configuration->sheet();
  // The rows are requested from the configuration in the order of these calls.
  DoCreateViewDistance(_sheet);
  DoCreateFieldOfView(_sheet);
  DoCreateSensitivity(_sheet);
  DoCreateTransparent(_sheet);
  DoCreateIsJoystick(_sheet);
  DoCreateDisableSound(_sheet);
  DoCreateDisableChat(_sheet);
}

void PanelSettings::DoBeforeShown() {
  // Values may have changed since the last showing, for example through DoCreateStore, so the rows
  // are read again.
  DoRefreshConfigurations();
}

void PanelSettings::DoRefreshConfigurations() {
  // The refresh actions dereference the store without checking it. Testing viewDistance is enough,
  // as the seven values are created and dropped together.
  if (!viewDistance || !_configuration) return;
  // Moving a slider to show a value must not store the slider's reading back over it.
  _refreshing = true;
  _configuration->DoRefreshConfigurations();
  _refreshing = false;
}

void PanelSettings::DoShowTarget(const char* panel) {
  // A target that is not built would leave no screen up: stay here.
  if (!PanelsManager::GetUIPanel(panel)) return;
  // Hidden only after the target is known to exist; the target receives this screen as its
  // previous panel.
  HidePanel();
  PanelsManager::ShowUIPanel(panel, {this});
}

// The configuration creates and places the row, so sheet is not used. Its depth counter moves on
// with the new row, and this screen's counter is raised to stay above it.
engine::Widget* PanelSettings::DoCreateRow(engine::Transform* sheet, const std::string& title) {
  (void)sheet;
  engine::Widget* row = _configuration->CreateProperty(title);
  // Controls of this screen take depths above the configuration's rows.
  _depth = std::max(_depth, _configuration->depth() + 1);
  return row;
}

// Adds a slider and, if valueLabel is not null, a label above it. The label pointer is written
// through valueLabel, so a caller can pass the address of a member.
engine::UISlider* PanelSettings::DoCreateSliderRow(engine::Transform* sheet, const std::string& title,
                                                   engine::UILabel** valueLabel) {
  engine::Widget* row = DoCreateRow(sheet, title);
  const float w = float(row->width());
  // Half the row less a gap on both sides: a row 640 wide with a gap of 10 gives a slider of 300.
  const float sliderWidth = w / 2.f - 2.f * _BORDER_GAP;
  engine::UISlider* slider =
      WidgetEx::CreateSlider(row->transform(), _depth, Rect(_BORDER_GAP, -14.f, sliderWidth, 28.f));
  // Two depths are set aside for the slider, so the label created next lies above both.
  _depth += 2;
  if (valueLabel) {
    *valueLabel = WidgetEx::CreateNormalLabel(row->transform(), _depth++, 24,
                                              Rect(_BORDER_GAP, 14.f, sliderWidth, 28.f));
    // With its pivot at the left, the label keeps its left edge when the number changes length.
    WidgetEx::SetPivotInPlace((*valueLabel), engine::Pivot::Left);
    (*valueLabel)->SetAlignment(engine::UILabel::Alignment::Left);
  }
  return slider;
}

// The lambdas keep the addresses slider and label themselves and read the widgets through them
// later. Both must therefore point to storage that outlives the row, such as members of the
// screen, and not to locals.
void PanelSettings::DoCreateRangeRow(engine::Transform* sheet, const std::string& title,
                                     ConfigFloatValue* (*value)(), float low, float high,
                                     std::string (*text)(float), engine::UISlider** slider,
                                     engine::UILabel** label) {
  *slider = DoCreateSliderRow(sheet, title, label);
  (*slider)->onChange.Add([this, value, low, high, text, label](float t) {
    // Nothing is lost by leaving early, since the refresh action sets the label itself.
    if (_refreshing) return;
    // The label is then written from the value read back, so it shows what the store holds and not
    // the raw slider position.
    value()->Value(Lerp(low, high, t));
    (*label)->SetText(text(value()->Value()));
  });
  // The slider is pinned to its range but the text is not: a stored view distance of 200 puts the
  // slider at its right end and still reads ">> 200 m <<".
  _configuration->RegisterRefreshAction([value, low, high, text, slider, label] {
    (*slider)->SetValue(InverseLerp(low, high, value()->Value()));
    (*label)->SetText(text(value()->Value()));
  });
}

void PanelSettings::DoCreateViewDistance(engine::Transform* sheet) {
  // A lambda without captures converts to the plain function pointer that DoCreateRangeRow takes.
  // It asks for the current object at each use, so it stays valid after the store is created
  // again.
  DoCreateRangeRow(
      sheet, "View Distance:", [] { return viewDistance.get(); }, VIEW_DISTANCE_MIN, VIEW_DISTANCE_MAX,
      &ViewDistanceText, &_viewDistanceSlider, &_viewDistanceLabel);
}

void PanelSettings::DoCreateFieldOfView(engine::Transform* sheet) {
  DoCreateRangeRow(
      sheet, "Field Of View:", [] { return fieldOfView.get(); }, FIELD_OF_VIEW_MIN, FIELD_OF_VIEW_MAX,
      &FieldOfViewText, &_fieldOfViewSlider, &_fieldOfViewLabel);
}

// This row has fixed "MIN" and "MAX" captions instead of a number, so it asks for no value label.
void PanelSettings::DoCreateSensitivity(engine::Transform* sheet) {
  _sensitivitySlider = DoCreateSliderRow(sheet, "Sensitivity:", nullptr);
  const engine::Widget* back = _sensitivitySlider->sceneObject()->GetComponent<engine::Widget>();
  const Rect place = WidgetEx::FullRect(back);
  // Both captions get the same rectangle over the slider; the pivot and alignment send one to the
  // left edge and the other to the right.
  for (bool left : {true, false}) {
    engine::UILabel* label = WidgetEx::CreateNormalLabel(
        back->transform(), _depth++, 24, Rect(place.x, place.height / 2.f, place.width, 28.f));
    WidgetEx::SetPivotInPlace(label, left ? engine::Pivot::Left : engine::Pivot::Right);
    label->SetAlignment(left ? engine::UILabel::Alignment::Left : engine::UILabel::Alignment::Right);
    label->SetText(left ? "MIN" : "MAX");
  }
  _sensitivitySlider->onChange.Add([this](float t) {
    // The slider position is stored as it is, without a Lerp, except that 0 becomes 0.01.
    if (!_refreshing) sensitivity->Value(std::max(SLIDER_MIN, t));
  });
  // Only the displayed position is clamped: a stored 3 shows at the right end and stays 3 until
  // the slider is moved.
  _configuration->RegisterRefreshAction(
      [this] { _sensitivitySlider->SetValue(Clamp(sensitivity->Value(), SLIDER_MIN, 1.f)); });
}

void PanelSettings::DoCreateTransparent(engine::Transform* sheet) {
  _transparentSlider = DoCreateSliderRow(sheet, "UI Transparent:", &_transparentLabel);
  _transparentSlider->onChange.Add([this](float t) {
    // As in the range rows, the refresh action below updates the label itself, so the handler can
    // skip its work during a refresh.
    if (_refreshing) return;
    transparent->Value(std::max(SLIDER_MIN, t));
    _transparentLabel->SetText(TransparentText(transparent->Value()));
  });
  _configuration->RegisterRefreshAction([this] {
    _transparentSlider->SetValue(Clamp(transparent->Value(), SLIDER_MIN, 1.f));
    _transparentLabel->SetText(TransparentText(transparent->Value()));
  });
}

void PanelSettings::DoCreateIsJoystick(engine::Transform* sheet) {
  engine::Widget* row = DoCreateRow(sheet, "Movement Type:");
  const float half = float(row->width()) / 2.f;
  // The two buttons share the half row less one gap: a row 640 wide with a gap of 10 gives 155
  // each, at 0 to 155 and 155 to 310.
  const float width = (half - _BORDER_GAP) / 2.f;
  const int depth = _depth + 20;  // over the row
  for (bool joystick : {true, false}) {
    engine::UIButton* button =
        WidgetEx::CreateButton(row->transform(), depth, Rect(joystick ? 0.f : width, -28.f, width, 56.f),
                               "PanelStyle4", "PanelStyle4");
    button->SetPressedSprite("");
    // DoShowMovementType finds this caption as the first child of the button's sprite and writes
    // its text, so no other child may be added before it.
    WidgetEx::CreateNormalLabel(WidgetEx::ButtonSprite(button)->transform(), depth + 3, 26,
                                WidgetEx::FullRect(WidgetEx::ButtonSprite(button)));
    button->onClick.Add([this, joystick] {
      VEAudioPlayer::PlayUITab();
      // Tapping the choice that is already active plays the sound but stores nothing.
      if (isJoystick->Value() == joystick) return;
      isJoystick->Value(joystick);
      DoShowMovementType();
    });
    (joystick ? _joystickButton : _dpadButton) = button;
  }
  _depth += 4;
  _configuration->RegisterRefreshAction([this] { DoShowMovementType(); });
}

// Redraws both buttons from the stored value, so that one is highlighted and the other greyed.
// Needs both buttons and the store to exist.
void PanelSettings::DoShowMovementType() {
  for (bool joystick : {true, false}) {
    engine::UIButton* button = joystick ? _joystickButton : _dpadButton;
    const bool selected = isJoystick->Value() == joystick;
    engine::UISprite* sprite = WidgetEx::ButtonSprite(button);
    sprite->SetSpriteName(selected ? "PanelStyle10" : "PanelStyle4");
    button->SetTweenTarget(sprite);  // the new look is the one the button restores
    auto* caption = sprite->transform()->GetChild(0)->sceneObject()->GetComponent<engine::UILabel>();
    caption->SetText(
        HexColors::ColorText(joystick ? "Joystick" : "DPad", selected ? HexColors::YELLOW : HexColors::GREY));
  }
}

// The sprite name is the switch's state. A tap flips what is shown, not what is stored, so the
// caller must register a refresh action that brings the sprite in line with the store.
engine::UIButton* PanelSettings::DoCreateSwitchRow(engine::Transform* sheet, const std::string& title,
                                                   const std::function<void(bool)>& onChange) {
  engine::Widget* row = DoCreateRow(sheet, title);
  engine::UIButton* button = WidgetEx::CreateButton(row->transform(), _depth++,
                                                    Rect(_BORDER_GAP, -28.f, 56.f, 56.f), "RadioOff", "");
  button->SetPressedSprite("");
  // onChange is captured by copy, because the reference parameter ends with this call while the
  // handler lives on.
  button->onClick.Add([button, onChange] {
    VEAudioPlayer::PlayUITab();
    engine::UISprite* sprite = WidgetEx::ButtonSprite(button);
    // Any name other than "RadioOn" counts as off, so the next tap turns the switch on.
    const bool on = sprite->spriteName() != "RadioOn";
    sprite->SetSpriteName(on ? "RadioOn" : "RadioOff");
    button->SetTweenTarget(sprite);
    onChange(on);
  });
  return button;
}

void PanelSettings::DoCreateDisableSound(engine::Transform* sheet) {
  // The value is stored first because DoApplyAmbienceVolume reads it back. The tap sound is
  // requested earlier still, before the switch changes.
  _soundToggle = DoCreateSwitchRow(sheet, "Disable Sound:", [](bool on) {
    disableSound->Value(on);
    DoApplyAmbienceVolume();
  });
  // Sets the sprite directly and does not go through the click handler, so a refresh neither plays
  // a sound nor stores anything.
  _configuration->RegisterRefreshAction([this] {
    engine::UISprite* sprite = WidgetEx::ButtonSprite(_soundToggle);
    sprite->SetSpriteName(disableSound->Value() ? "RadioOn" : "RadioOff");
    _soundToggle->SetTweenTarget(sprite);
  });
}

void PanelSettings::DoCreateDisableChat(engine::Transform* sheet) {
  // Storing the value is all that is needed here: isChatDisabled reads it whenever it is asked.
  _chatToggle = DoCreateSwitchRow(sheet, "Disable Chat:", [](bool on) { disableChat->Value(on); });
  _configuration->RegisterRefreshAction([this] {
    engine::UISprite* sprite = WidgetEx::ButtonSprite(_chatToggle);
    sprite->SetSpriteName(disableChat->Value() ? "RadioOn" : "RadioOff");
    _chatToggle->SetTweenTarget(sprite);
  });
}

void PanelSettings::DoResetSettings() {
  // The defaults must be stored before the refresh, which copies whatever the store holds into the
  // rows.
  DoResetStore();
  DoRefreshConfigurations();
}

std::string PanelSettings::ViewDistanceText(float value) {
  return ">> " + std::to_string(Truncate(value)) + " m <<";
}

std::string PanelSettings::FieldOfViewText(float value) {
  return ">> " + std::to_string(Truncate(value)) + " Degree <<";
}

// The stored fraction becomes a whole percentage, cut and not rounded: 0.456 gives ">> 45 % <<".
std::string PanelSettings::TransparentText(float value) {
  return ">> " + std::to_string(Truncate(value * 100.f)) + " % <<";
}

void PanelSettings::DoCreateStore() {
  DoDropStore();
  // The strings are the keys the values are saved under; with a changed key, a setting saved under
  // the old one would no longer be found.
  viewDistance = std::make_unique<ConfigFloatValue>("Set_ViewDistance", DEFAULT_VIEW_DISTANCE);
  fieldOfView = std::make_unique<ConfigFloatValue>("Set_FieldOfView", DEFAULT_FIELD_OF_VIEW);
  sensitivity = std::make_unique<ConfigFloatValue>("Set_Sensitivity", DEFAULT_SENSITIVITY);
  transparent = std::make_unique<ConfigFloatValue>("Set_Transparent", DEFAULT_TRANSPARENT);
  isJoystick = std::make_unique<ConfigBoolValue>("Set_IsJoystick", DEFAULT_IS_JOYSTICK);
  disableSound = std::make_unique<ConfigBoolValue>("Set_DisableSound", DEFAULT_DISABLE_SOUND);
  disableChat = std::make_unique<ConfigBoolValue>("Set_DisableChat", DEFAULT_DISABLE_CHAT);
  // The readers get raw pointers while the unique_ptrs keep ownership, which is why DoDropStore
  // clears these bindings first.
  VEAudioPlayer::BindSoundSwitch(disableSound.get());
  ControlsSettings::Bind(sensitivity.get(), transparent.get(), isJoystick.get());
  // A sound switch saved as on has to silence the ambience from the start, not just after the next
  // tap.
  DoApplyAmbienceVolume();
}

void PanelSettings::DoResetStore() {
  // Without a store there is nothing to reset, and the lines below would dereference null.
  if (!viewDistance) return;
  viewDistance->Value(DEFAULT_VIEW_DISTANCE);
  fieldOfView->Value(DEFAULT_FIELD_OF_VIEW);
  sensitivity->Value(DEFAULT_SENSITIVITY);
  transparent->Value(DEFAULT_TRANSPARENT);
  isJoystick->Value(DEFAULT_IS_JOYSTICK);
  disableSound->Value(DEFAULT_DISABLE_SOUND);
  disableChat->Value(DEFAULT_DISABLE_CHAT);
  DoApplyAmbienceVolume();
}

bool PanelSettings::isChatDisabled() {
  return disableChat && disableChat->Value();
}

void PanelSettings::DoApplyAmbienceVolume() {
  // Before the store exists, sound counts as on and the volume is set to 1.
  const bool off = disableSound && disableSound->Value();
  engine::AudioSystem::SetCategoryVolume(VEAudioPlayer::AMBIENCE_CATEGORY, off ? 0.f : 1.f);
}

void PanelSettings::DoDropStore() {
  // Readers first: nothing may keep a pointer to a value being destroyed.
  VEAudioPlayer::BindSoundSwitch(nullptr);
  ControlsSettings::Bind(nullptr, nullptr, nullptr);
  viewDistance.reset();
  fieldOfView.reset();
  sensitivity.reset();
  transparent.reset();
  isJoystick.reset();
  disableSound.reset();
  disableChat.reset();
}
