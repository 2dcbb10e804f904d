#pragma once

#include <string>

#include "ui/panels/PanelSignBase.h"

// Adds a user name, a password and an optional e-mail address to the account the device is logged into.
class PanelSignUp : public PanelSignBase {
 public:
  static constexpr const char* PASSWORD_EMPTY = "[FF5555]Password cannot be empty.[-]";
  static constexpr const char* PASSWORD_MISMATCH = "[FF5555]The password you input is not the same.[-]";
  static constexpr const char* PLACEHOLDER_DOMAIN = "noemail.cubewar.invalid";

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void CheckButtonStatus() override;

  // The address sent when the player gives none: 32 random small hex digits at the placeholder domain.
  static std::string PlaceholderEmail();

  engine::UIInput* inputUser() const { return _inputUser; }
  engine::UIInput* inputPass() const { return _inputPass; }
  engine::UIInput* inputPass2() const { return _inputPass2; }
  engine::UIInput* inputEmail() const { return _inputEmail; }

 protected:
  void OnSignClicked() override;

 private:
  engine::UIInput* _inputUser = nullptr;
  engine::UIInput* _inputPass = nullptr;
  engine::UIInput* _inputPass2 = nullptr;
  engine::UIInput* _inputEmail = nullptr;
};
