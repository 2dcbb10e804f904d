#pragma once

#include "ui/panels/PanelWithHeader.h"

namespace engine {
class UILabel;
}

// The end-user agreement, shown on every way into a game; confirming it opens the server list.
class PanelEULA : public PanelWithHeader {
 public:
  static const char* const TEXT;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  engine::UILabel* label() const { return _label; }

 private:
  engine::UILabel* _label = nullptr;
};
