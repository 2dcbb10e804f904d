#include "game/ProjectSplash.h"

#include "engine/core/SceneObject.h"
#include "game/GameComposition.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "players/PlayersUpdater.h"
#include "players/RemotePlayer.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelSignIn.h"
#include "ui/panels/PanelSignUp.h"
#include "ui/panels/PanelsManager.h"

// The local player class of the game.
using GameLocalPlayer = LocalPlayer;

void ProjectSplash::DoRegisterScreens(int layer) {
  if (layer == PanelsManager::PANELS_LAYER_1) {
    PanelsManager::RegisterPanel<PanelSettings>(layer);
    PanelsManager::RegisterPanel<PanelProfile>(layer);
    PanelsManager::RegisterPanel<PanelServers>(layer);
  } else if (layer == PanelsManager::PANELS_LAYER_2) {
    PanelsManager::RegisterPanel<PanelSignIn>(layer);
    PanelsManager::RegisterPanel<PanelSignUp>(layer);
  }
}

void ProjectSplash::DoInitPlayers(engine::Transform* persistent) {
  GameComposition::Wire();
  PlayersManager::InitPlayersManager<GameLocalPlayer, RemotePlayer>(persistent);
  // The players' shared per-frame steps run from the persistent "Players" object, in every scene.
  PlayersManager::localPlayer->parent()->sceneObject()->AddComponent<PlayersUpdater>();
  GameComposition::WireViewer(static_cast<GameLocalPlayer*>(PlayersManager::localPlayer)->mcTransform());
}
