/*
 * Builds a two-row form on the shared frame and empties it in DoBeforeShown. A click on the sign
 * button checks the password here first, and only one that passes goes to VECloud, with
 * BeginRequest supplying the action that ends the wait.
 */
#include "ui/panels/PanelSignIn.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/cloud/VECloud.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

void PanelSignIn::DoInitPanel() {
  PanelSignBase::DoInitPanel();
  SetHeaderInfo("IconPlayer", "Sign In");
  ResizeBodyDimension(192.f);
  _inputUser = CreateInputField("[FFFF55]User Name:[-]", UserNameCharacter);
  _inputPass = CreateInputField("[FFFF55]Password:[-]", PasswordCharacter);
  _inputPass->SetInputType(engine::UIInput::InputType::Password);
  CreatePrivacyPolicy();
  RepositionGrid();
  _labelButtonSign->SetText("[FFFF55]Sign In[-]");
}

void PanelSignIn::DoBeforeShown() {
  PanelSignBase::DoBeforeShown();
  WidgetEx::SetInputValue(_inputUser, "");
  WidgetEx::SetInputValue(_inputPass, "");
}

void PanelSignIn::CheckButtonStatus() {
  WidgetEx::SetIsEnabled(_buttonSign,
                         IsAgreed() && !_inputUser->value().empty() && !_inputPass->value().empty());
}

void PanelSignIn::OnSignClicked() {
  const std::string& pass = _inputPass->value();
  const char* refusal = nullptr;
  if (pass.empty()) {
    refusal = PASSWORD_EMPTY;
  } else if (int(pass.size()) < MIN_PASSWORD_LENGTH) {
    refusal = PASSWORD_TOO_SHORT;
  }
  // Either refusal empties the password but keeps the user name, so only the password is typed
  // again: 7 characters are refused, 8 go through. `pass` refers to the input's own value, so it
  // must not be relied on after the clearing.
  if (refusal) {
    WidgetEx::SetInputValue(_inputPass, "");
    return Refuse(refusal);
  }
  VEAudioPlayer::PlayUIClick();
  VECloud::LogInToCloudWithUserPass(_inputUser->value(), pass, BeginRequest());
}
