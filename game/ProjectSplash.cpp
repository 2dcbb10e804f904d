#include "game/ProjectSplash.h"

#include "engine/core/SceneObject.h"
#include "game/GameComposition.h"
#include "match/ProjectLocalPlayer.h"
#include "match/ProjectRemotePlayer.h"
#include "players/PlayersManager.h"
#include "players/PlayersUpdater.h"
#include "ui/match/MatchScreens.h"
#include "ui/panels/FrontEndScreens.h"

// The player classes of the game.
using GameLocalPlayer = ProjectLocalPlayer;
using GameRemotePlayer = ProjectRemotePlayer;

void ProjectSplash::DoRegisterScreens(int layer) {
  FrontEndScreens::RegisterScreens(layer);
  MatchScreens::RegisterScreens(layer);
}

void ProjectSplash::DoInitPlayers(engine::Transform* persistent) {
  GameComposition::Wire();
  PlayersManager::InitPlayersManager<GameLocalPlayer, GameRemotePlayer>(persistent);
  // The players' shared per-frame steps run from the persistent "Players" object, in every scene.
  PlayersManager::localPlayer->parent()->sceneObject()->AddComponent<PlayersUpdater>();
  GameComposition::WireViewer(static_cast<GameLocalPlayer*>(PlayersManager::localPlayer)->mcTransform());
}
