/*
 * Builds the password prompt and hands the typed text to onSuccess. DoInitPanel must have made the
 * label and input before DoBeforeShown or Refuse uses them. The input is emptied on showing, on
 * refusal and on disabling.
 */
#include "ui/panels/PanelPassword.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/panels/WidgetEx.h"

namespace {
constexpr float CONTENT_HEIGHT = 96.f;
constexpr float PROMPT_HEIGHT = 46.f;
}  // namespace

void PanelPassword::DoInitPanel() {
  PanelPopup::DoInitPanel();
  SetHeaderInfo("IconP0", "Password");
  ResizeBodyDimension(CONTENT_HEIGHT);
  _labelInfo = WidgetEx::CreateNormalLabel(_body->transform(), _depth++, 26,
                                           WidgetEx::ShrinkTop(_body, 0.f, 0.f, PROMPT_HEIGHT, 0.f));
  _labelInfo->SetText(PROMPT);
  // Centred in the body below the prompt.
  engine::Rect inputRect = WidgetEx::ShrinkMiddle(_body, float(_body->width() - 2 * _BORDER_GAP), 64.f);
  // Moves the input down by 23, half the prompt's height, which centres it in the space left under
  // the prompt.
  inputRect.y -= PROMPT_HEIGHT / 2.f;
  _input = WidgetEx::CreateInput(_body->transform(), _depth++, inputRect, "PanelStyle10Alpha");
  _input->SetInputType(engine::UIInput::InputType::Password);
  _input->label()->SetSupportEncoding(false);
  CreateNoYesButtons(_buttonNo, _buttonYes, [this] {
    // Nothing is compared here: the server checks the password and answers through Refuse.
    if (room && onSuccess) {
      // A local copy: the callback may reach Refuse, which empties the input, while the passed
      // reference is still in use.
      std::string typed = _input->value();
      onSuccess(typed);
      typed.assign(typed.size(), '\0');
      return;
    }
    // Without a room or a callback there is nobody to ask, so the popup reacts as to a refusal.
    Refuse(RETRY);
  });
}

void PanelPassword::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  ClearInput();
  _labelInfo->SetText(PROMPT);
}

void PanelPassword::DoWhenDisable() {
  PanelPopup::DoWhenDisable();
  // A disable can come before DoInitPanel has made the input.
  if (_input) ClearInput();
}

void PanelPassword::ClearInput() {
  _input->SetValue("");
  _input->label()->SetSupportEncoding(false);  // a password shows its brackets as typed
}

void PanelPassword::Refuse(const std::string& text) {
  ClearInput();
  _labelInfo->SetText(text);
}
