/*
 * Runs the game scene's exit as one coroutine: an optional countdown, a screen cover, the teardown
 * of players and maps, then the scene change.
 */
#include "network/NetworkDisconnectGame.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "world/MapsManager.h"

engine::Routine NetworkDisconnectGame::OnDisconnect(bool byPlayer) {
  const NetworkFrontEnd& frontEnd = NetworksManager::frontEnd;
  if (!byPlayer) {
    NetworkFrontEnd::Call(frontEnd.showDisconnectedPanel);
    // Shows 5 down to 1 with a one-second wait after each line, five seconds in all.
    for (int n = DISCONNECT_TIME; n >= 1; --n) {
      NetworkFrontEnd::Call(frontEnd.addDisconnectedLine,
                            "[FFFF55]Disconnected. Exit in " + std::to_string(n) + " seconds.[-]");
      co_await engine::Wait::Seconds(1.0);
    }
  }
  // Awaited before the teardown, so the players and chunks go only once the cover has finished.
  if (frontEnd.doCoverScreen) co_await frontEnd.doCoverScreen();
  NetworkFrontEnd::Call(frontEnd.playersDisconnected);
  if (MapData* hall = MapsManager::GetGameMapData(MapsManager::HALL_MAP))
    MapsManager::HideChunkRenderers(hall);
  // The lobby and hall maps stay built whatever a room names as its map.
  if (NetworkRoom::room && NetworkRoom::room->map != MapsManager::LOBBY_MAP &&
      NetworkRoom::room->map != MapsManager::HALL_MAP) {
    // A room map that is not found gives null, and the exit goes on without it.
    if (MapData* map = MapsManager::GetGameMapData(NetworkRoom::room->map))
      MapsManager::DestroyChunkRenderers(map);
  }
  engine::SceneManager::LoadScene("Lobby");
}
