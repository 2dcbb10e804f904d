#pragma once

#include <functional>

#include "ui/panels/PanelPopupInformation.h"

namespace engine {
class UIButton;
}

// The confirmation popup: shown with parameters [question]; the caller sets OnButtonYes on the returned
// panel. No closes it; Yes runs the action while the popup is still up, then closes it.
class PanelPopupYesNo : public PanelPopupInformation {
 public:
  std::function<void()> OnButtonYes;

  void DoInitPanel() override;

  engine::UIButton* buttonNo() const { return _buttonNo; }
  engine::UIButton* buttonYes() const { return _buttonYes; }

 private:
  engine::UIButton* _buttonNo = nullptr;
  engine::UIButton* _buttonYes = nullptr;
};
