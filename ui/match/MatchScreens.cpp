#include "ui/match/MatchScreens.h"

#include "ui/match/PanelDisconnected.h"
#include "ui/match/PanelHUD.h"
#include "ui/panels/PanelsManager.h"

void MatchScreens::RegisterScreens(int layer) {
  switch (layer) {
    case PanelsManager::PANELS_LAYER_1:
      PanelsManager::RegisterPanel<PanelDisconnected>(layer);
      PanelsManager::RegisterPanel<PanelHUD>(layer);
      break;
    default:
      break;
  }
}
