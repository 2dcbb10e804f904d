#include "players/PlayersUpdater.h"

#include "players/PlayersManager.h"

namespace {

bool IsRunning(const PlayerProject* player) {
  return player->sceneObject() != nullptr && player->sceneObject()->activeInHierarchy();
}

}  // namespace

void PlayersUpdater::Update() {
  // A copy: a player's own update may change the registry (a proxy released on a message).
  for (PlayerProject* player : PlayersManager::GetAllPlayers())
    if (IsRunning(player)) player->UpdatePlayer();
}

void PlayersUpdater::LateUpdate() {
  for (PlayerProject* player : PlayersManager::GetAllPlayers())
    if (IsRunning(player)) player->LateUpdatePlayer();
}
