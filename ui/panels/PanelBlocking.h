#pragma once

#include "ui/panels/PanelBase.h"

// The modal wait overlay: a dark cover with a spinning band, shown before a network, cloud or file wait
// that the player started and hidden in the wait's completion. Its full-screen root swallows touches.
class PanelBlocking : public PanelBase {
 public:
  void DoInitPanel() override;
  void DoBeforeShown() override;
  void DoWhenDisable() override;
};
