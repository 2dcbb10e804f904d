/*
 * Builds the wizard's first page and ties its rows to the room defaults held by PanelCreate. Data
 * runs two ways: onChange handlers write what the player types or drags into the defaults, and the
 * registered refresh actions copy the defaults back into the widgets when the page becomes active.
 * The _refreshing flag keeps a refresh from writing slider readings back into the defaults. The
 * password differs from the other rows: a refresh empties it instead of showing it again.
 */
#include "ui/panels/PanelCreateTab1.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "frame/TransformEx.h"
#include "ui/panels/PanelConfiguration.h"
#include "ui/panels/PanelCreate.h"
#include "ui/panels/WidgetEx.h"

namespace {

// Typed text is shown as typed: its label never reads markup.
void ShowAsTyped(engine::UIInput* input) {
  input->SetCharacterLimit(PanelCreate::TEXT_LIMIT);
  if (input->label()) input->label()->SetSupportEncoding(false);
}

std::string PlayersText(int n) {
  return ">> " + std::to_string(n) + " Players <<";
}
std::string MinutesText(int n) {
  return ">> " + std::to_string(n) + " Minutes <<";
}

}  // namespace

// Rounds down, so in 8..24 a reading of 0.5 gives 16 and 24 needs t at practically 1. NaN is
// replaced first because it would pass through std::clamp, and converting it to int is undefined.
int PanelCreateTab1::SliderToValue(int low, int high, float t) {
  if (std::isnan(t)) t = 0.f;
  t = std::clamp(t, 0.f, 1.f);
  // The small lift keeps a value the refresh set from rounding down to the one below it.
  const float v = float(low) + float(high - low) * t + 1e-3f;
  return std::clamp(int(v), low, high);
}

// The inverse of SliderToValue. The span is the divisor, so high must be above low. For 15..30, 22
// becomes 7/15, about 0.4667, which reads back as 22.001 and is cut to 22.
float PanelCreateTab1::ValueToSlider(int low, int high, int value) {
  return std::clamp((float(value) - float(low)) / float(high - low), 0.f, 1.f);
}

void PanelCreateTab1::OnTabPageInited() {
  _configuration = TransformEx::CreateChild<PanelConfiguration>(_rootWidget->transform(), "C");
  _configuration->InitPanelConfiguration(WidgetEx::FullRect(_rootWidget));

  engine::Widget* row = _configuration->CreateProperty("Room Name:");
  _inputName = _configuration->DoCreateInput(row);
  ShowAsTyped(_inputName);
  _inputName->onChange.Add([](const std::string& text) {
    if (PanelCreate::roomName) PanelCreate::roomName->Value(text);
  });
  _configuration->RegisterRefreshAction([this] {
    _inputName->SetValue(PanelCreate::roomName ? PanelCreate::roomName->Value() : std::string());
  });

  row = _configuration->CreateProperty("Room Capacity:");
  _sliderCapacity = _configuration->DoCreateSlider(row);
  _labelCapacity = _configuration->DoCreateSliderLabel(_sliderCapacity, engine::Pivot::Left);
  _sliderCapacity->onChange.Add([this](float t) {
    const int value = SliderToValue(PanelCreate::CAPACITY_MIN, PanelCreate::CAPACITY_MAX, t);
    // While a refresh moves the slider nothing may be stored: a stored 30 puts the slider at its
    // end, and its reading of 24 would replace the 30.
    if (!_refreshing && PanelCreate::roomCapacity) PanelCreate::roomCapacity->Value(value);
    // The label shows the default as read back, so during a refresh it keeps the stored number;
    // the slider's own reading serves only when there is no store.
    _labelCapacity->SetText(
        PlayersText(PanelCreate::roomCapacity ? PanelCreate::roomCapacity->Value() : value));
  });
  _configuration->RegisterRefreshAction([this] {
    const int value =
        PanelCreate::roomCapacity ? PanelCreate::roomCapacity->Value() : PanelCreate::CAPACITY_DEFAULT;
    _sliderCapacity->SetValue(ValueToSlider(PanelCreate::CAPACITY_MIN, PanelCreate::CAPACITY_MAX, value));
    _labelCapacity->SetText(PlayersText(value));
  });

  row = _configuration->CreateProperty("Round Time:");
  _sliderTime = _configuration->DoCreateSlider(row);
  _labelTime = _configuration->DoCreateSliderLabel(_sliderTime, engine::Pivot::Left);
  _sliderTime->onChange.Add([this](float t) {
    const int value = SliderToValue(PanelCreate::TIME_MIN, PanelCreate::TIME_MAX, t);
    if (!_refreshing && PanelCreate::roomTime) PanelCreate::roomTime->Value(value);
    _labelTime->SetText(MinutesText(PanelCreate::roomTime ? PanelCreate::roomTime->Value() : value));
  });
  _configuration->RegisterRefreshAction([this] {
    const int value = PanelCreate::roomTime ? PanelCreate::roomTime->Value() : PanelCreate::TIME_DEFAULT;
    _sliderTime->SetValue(ValueToSlider(PanelCreate::TIME_MIN, PanelCreate::TIME_MAX, value));
    _labelTime->SetText(MinutesText(value));
  });

  row = _configuration->CreateProperty("Enable Password:");
  _togglePassword = _configuration->DoCreateSpriteToggle(row, [this](bool on) { OnPasswordToggled(on); });

  _widgetPassword = _configuration->CreateProperty("Input Password:");
  _inputPassword = _configuration->DoCreateInput(_widgetPassword);
  _inputPassword->SetInputType(engine::UIInput::InputType::Password);
  ShowAsTyped(_inputPassword);
  _inputPassword->onChange.Add([](const std::string& text) { PanelCreate::roomPassword = text; });
  // A password hidden by its toggle is never sent: each showing starts with the toggle off and no
  // password, so what the page shows is what the room gets.
  _configuration->RegisterRefreshAction([this] {
    // The sprite is reset and the handler called directly, so the row ends up empty and hidden
    // whatever state the toggle was left in.
    _togglePassword->SetSpriteName("RadioOff");
    OnPasswordToggled(false);
  });
}

// Empties the password in both directions, so switching on also starts from a blank field. The
// default is cleared here too, without relying on the input's onChange handler.
void PanelCreateTab1::OnPasswordToggled(bool on) {
  _inputPassword->SetValue("");
  PanelCreate::roomPassword.clear();
  _widgetPassword->sceneObject()->SetActive(on);
}

void PanelCreateTab1::OnBecomeActive() {
  _refreshing = true;
  _configuration->DoRefreshConfigurations();
  _refreshing = false;
}
