#pragma once

#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelsManager.h"

// Stand-ins for the in-match screens, registered by the tests under the screens' names (a panel
// registers under its class's own name, without the namespace) to see that the scenes and the match
// show them by name. Where the real screen is already registered, it is kept and used instead.
namespace named_panels {

class PanelHUD : public PanelBase {};
class PanelTeams : public PanelBase {};
class PanelDead : public PanelBase {};
class PanelSummary : public PanelBase {};
class PanelDisconnected : public PanelBase {};

// The match's screens on their layers; each name once.
inline void RegisterMatchPanels() {
  PanelsManager::RegisterPanel<PanelHUD>(PanelsManager::PANELS_LAYER_1);
  PanelsManager::RegisterPanel<PanelTeams>(PanelsManager::PANELS_LAYER_1);
  PanelsManager::RegisterPanel<PanelSummary>(PanelsManager::PANELS_LAYER_1);
  PanelsManager::RegisterPanel<PanelDisconnected>(PanelsManager::PANELS_LAYER_1);
  PanelsManager::RegisterPanel<PanelDead>(PanelsManager::PANELS_LAYER_3);
}

}  // namespace named_panels
