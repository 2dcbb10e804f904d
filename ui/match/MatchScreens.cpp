/*
 * Maps each panel layer to the match screens that belong on it and registers them by type.
 * PanelDead goes on layer 3, apart from the other screens, which share layer 1.
 */
#include "ui/match/MatchScreens.h"

#include "ui/match/PanelDead.h"
#include "ui/match/PanelDisconnected.h"
#include "ui/match/PanelHUD.h"
#include "ui/match/PanelPlayersGame.h"
#include "ui/match/PanelPlayersHall.h"
#include "ui/match/PanelSummary.h"
#include "ui/match/PanelTeams.h"
#include "ui/match/PanelWeapons.h"
#include "ui/panels/PanelsManager.h"

void MatchScreens::RegisterScreens(int layer) {
  switch (layer) {
    case PanelsManager::PANELS_LAYER_1:
      PanelsManager::RegisterPanel<PanelWeapons>(layer);
      PanelsManager::RegisterPanel<PanelPlayersHall>(layer);
      PanelsManager::RegisterPanel<PanelPlayersGame>(layer);
      PanelsManager::RegisterPanel<PanelDisconnected>(layer);
      PanelsManager::RegisterPanel<PanelHUD>(layer);
      PanelsManager::RegisterPanel<PanelTeams>(layer);
      PanelsManager::RegisterPanel<PanelSummary>(layer);
      break;
    case PanelsManager::PANELS_LAYER_3:
      PanelsManager::RegisterPanel<PanelDead>(layer);
      break;
    // Any other layer has no match screens, so the start-up may pass it here and nothing is
    // registered.
    default:
      break;
  }
}
