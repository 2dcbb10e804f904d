#include "ui/match/MatchScreens.h"

#include "ui/match/PanelDead.h"
#include "ui/match/PanelTeams.h"
#include "ui/panels/PanelsManager.h"

void MatchScreens::RegisterScreens(int layer) {
  switch (layer) {
    case PanelsManager::PANELS_LAYER_1:
      PanelsManager::RegisterPanel<PanelTeams>(layer);
      break;
    case PanelsManager::PANELS_LAYER_3:
      PanelsManager::RegisterPanel<PanelDead>(layer);
      break;
    default:
      break;
  }
}
