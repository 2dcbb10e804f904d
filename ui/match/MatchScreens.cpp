#include "ui/match/MatchScreens.h"

#include "ui/match/PanelWeapons.h"
#include "ui/panels/PanelsManager.h"

void MatchScreens::RegisterScreens(int layer) {
  switch (layer) {
    case PanelsManager::PANELS_LAYER_1:
      PanelsManager::RegisterPanel<PanelWeapons>(layer);
      break;
    default:
      break;
  }
}
