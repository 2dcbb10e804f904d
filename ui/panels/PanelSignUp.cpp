/*
 * Builds a four-row form on the shared frame, the last row optional, and empties it in
 * DoBeforeShown. A click checks the two passwords against each other and for length before
 * anything is sent; the request then carries either the typed e-mail or a generated one.
 */
#include "ui/panels/PanelSignUp.h"

#include <random>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/cloud/VECloud.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

void PanelSignUp::DoInitPanel() {
  PanelSignBase::DoInitPanel();
  SetHeaderInfo("IconPlayer", "Sign Up");
  ResizeBodyDimension(332.f);
  _inputUser = CreateInputField("[FFFF55]User Name:[-]", UserNameCharacter);
  _inputPass = CreateInputField("[FFFF55]Password:[-]", PasswordCharacter);
  _inputPass->SetInputType(engine::UIInput::InputType::Password);
  _inputPass2 = CreateInputField("[FFFF55]Password Again:[-]", PasswordCharacter);
  _inputPass2->SetInputType(engine::UIInput::InputType::Password);
  // No validator and not required: CheckButtonStatus ignores this row, so it may stay empty.
  _inputEmail = CreateInputField("[FFFF55]Eamil (Optional):[-]", nullptr, false);
  CreatePrivacyPolicy();
  RepositionGrid();
  _labelButtonSign->SetText("[FFFF55]Sign Up[-]");
}

void PanelSignUp::DoBeforeShown() {
  PanelSignBase::DoBeforeShown();
  for (engine::UIInput* input : {_inputUser, _inputPass, _inputPass2, _inputEmail})
    WidgetEx::SetInputValue(input, "");
}

void PanelSignUp::CheckButtonStatus() {
  WidgetEx::SetIsEnabled(_buttonSign, IsAgreed() && !_inputUser->value().empty() &&
                                          !_inputPass->value().empty() && !_inputPass2->value().empty());
}

std::string PanelSignUp::PlaceholderEmail() {
  std::random_device random;
  static constexpr char HEX[] = "0123456789abcdef";
  std::string local;
  for (int i = 0; i < 4; ++i) {
    const unsigned bits = random();
    // Each 32-bit draw gives eight digits, lowest four bits first: 0x1234abcd appends "dcba4321".
    // Four draws make the 32 digits.
    for (int nibble = 0; nibble < 8; ++nibble) local += HEX[(bits >> (nibble * 4)) & 0xf];
  }
  return local + "@" + PLACEHOLDER_DOMAIN;
}

void PanelSignUp::OnSignClicked() {
  const std::string& pass = _inputPass->value();
  const std::string& pass2 = _inputPass2->value();
  const char* refusal = nullptr;
  // The order picks the message: one empty field reports emptiness rather than a mismatch, and
  // "abc" against "abcd" reports the mismatch before the length.
  if (pass.empty() || pass2.empty()) {
    refusal = PASSWORD_EMPTY;
  } else if (pass != pass2) {
    refusal = PASSWORD_MISMATCH;
  } else if (int(pass.size()) < MIN_PASSWORD_LENGTH) {
    refusal = PASSWORD_TOO_SHORT;
  }
  // Both passwords are cleared together, while the user name and e-mail stay as typed.
  if (refusal) {
    WidgetEx::SetInputValue(_inputPass, "");
    WidgetEx::SetInputValue(_inputPass2, "");
    return Refuse(refusal);
  }
  VEAudioPlayer::PlayUIClick();
  const std::string email = _inputEmail->value().empty() ? PlaceholderEmail() : _inputEmail->value();
  VECloud::SignUpCloud(_inputUser->value(), pass, email, BeginRequest());
}
