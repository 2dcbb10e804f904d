#include "ui/panels/PanelPopupYesNo.h"

#include "engine/ui/UIButton.h"
#include "ui/panels/WidgetEx.h"

void PanelPopupYesNo::DoInitPanel() {
  PanelPopupInformation::DoInitPanel();
  CreateNoYesButtons(_buttonNo, _buttonYes, [this] {
    // A copy: the action may replace OnButtonYes (opening another confirmation).
    if (auto action = OnButtonYes) action();
    HidePanel();
  });
}
