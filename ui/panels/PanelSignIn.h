#pragma once

#include "ui/panels/PanelSignBase.h"

// Logs in with an existing user name and password; the account's cloud-kept data then replaces the
// device's.
class PanelSignIn : public PanelSignBase {
 public:
  static constexpr const char* PASSWORD_EMPTY = "[FF5555]Password is empty.[-]";

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void CheckButtonStatus() override;

  engine::UIInput* inputUser() const { return _inputUser; }
  engine::UIInput* inputPass() const { return _inputPass; }

 protected:
  void OnSignClicked() override;

 private:
  engine::UIInput* _inputUser = nullptr;
  engine::UIInput* _inputPass = nullptr;
};
