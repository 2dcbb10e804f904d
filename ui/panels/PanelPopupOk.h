#pragma once

#include "ui/panels/PanelPopupInformation.h"

namespace engine {
class UIButton;
}

// The message popup with one OK button: shown with parameters [message]; OK plays the close sound and
// hides it.
class PanelPopupOk : public PanelPopupInformation {
 public:
  void DoInitPanel() override;

  engine::UIButton* buttonOk() const { return _buttonOk; }

 private:
  engine::UIButton* _buttonOk = nullptr;
};
