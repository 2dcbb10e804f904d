#include "game/ProjectSplash.h"

#include "engine/core/SceneObject.h"
#include "game/GameComposition.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "players/PlayersUpdater.h"
#include "players/RemotePlayer.h"
#include "ui/panels/FrontEndScreens.h"

// The local player class of the game.
using GameLocalPlayer = LocalPlayer;

void ProjectSplash::DoRegisterScreens(int layer) {
  FrontEndScreens::RegisterScreens(layer);
}

void ProjectSplash::DoInitPlayers(engine::Transform* persistent) {
  GameComposition::Wire();
  PlayersManager::InitPlayersManager<GameLocalPlayer, RemotePlayer>(persistent);
  // The players' shared per-frame steps run from the persistent "Players" object, in every scene.
  PlayersManager::localPlayer->parent()->sceneObject()->AddComponent<PlayersUpdater>();
  GameComposition::WireViewer(static_cast<GameLocalPlayer*>(PlayersManager::localPlayer)->mcTransform());
}
