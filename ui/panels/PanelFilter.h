#pragma once

#include <string>

#include "ui/panels/PanelPopup.h"

namespace engine {
class UIButton;
class UIInput;
}  // namespace engine

// The rooms screen's name filter: confirming lists the rooms whose name holds the typed text (letter
// case counts); an empty text lists every room.
class PanelFilter : public PanelPopup {
 public:
  void DoInitPanel() override;
  void DoBeforeShown() override;

  // The text of the last applied filter; every unfiltered refresh clears it.
  std::string filter;

  engine::UIInput* input() const { return _input; }
  engine::UIButton* buttonNo() const { return _buttonNo; }
  engine::UIButton* buttonYes() const { return _buttonYes; }

 private:
  engine::UIInput* _input = nullptr;
  engine::UIButton* _buttonNo = nullptr;
  engine::UIButton* _buttonYes = nullptr;
};
