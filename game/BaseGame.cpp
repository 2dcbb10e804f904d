/*
 * Runs one room's scene as a coroutine started from Start, with early exits that all go through
 * DoLeaveRoom. The two scene fades move the local player between hall and room map, swapping which
 * chunks are drawn. On the cover panel, DoFadeOut hides the scene and DoFadeIn reveals it, so
 * visible changes are placed between the two. The network side is reached through the hooks in
 * roomMessages, which may be unset, and the room and local player are looked up again after waits
 * because they can change meanwhile.
 */
#include "game/BaseGame.h"

#include <algorithm>

#include "effects/CloudsManager.h"
#include "effects/SkyBoxesManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/RenderSettings.h"
#include "frame/cloud/VECloud.h"
#include "network/NetworkDisconnectGame.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelProgress.h"
#include "ui/panels/PanelsManager.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

// An unset hook is skipped, so the scene start also runs when no room messages have been
// installed.
template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

PanelFadeInOut* Cover() {
  return PanelsManager::GetUIPanel<PanelFadeInOut>();
}

}  // namespace

// The name must resolve to a map record that is a GameMapMeta and is also in the list of playable
// maps. The type test alone would accept a record that is missing from that list.
bool BaseGame::IsPlayableMap(const std::string& mapName) {
  const std::vector<WorldMapMeta*> playable = MapsManager::GetAllGameMapMetas();
  WorldMapMeta* meta = MapsManager::GetGameMapMeta(mapName);
  return meta != nullptr && dynamic_cast<GameMapMeta*>(meta) != nullptr &&
         std::find(playable.begin(), playable.end(), meta) != playable.end();
}

// Null both when there is no room and when the registry returns no data for its map, so callers
// need one test for the two cases.
MapData* BaseGame::RoomMap() {
  return NetworkRoom::room ? MapsManager::GetGameMapData(NetworkRoom::room->map) : nullptr;
}

void BaseGame::PlaceLocalPlayer(MapData* map) {
  if (PlayerProject* local = PlayersManager::localPlayer; local != nullptr && map != nullptr)
    local->PlaceAt(map->spawnPosition);
}

void BaseGame::Start() {
  IRoomGame::current = this;
  StartRoutine(DoStart());
}

void BaseGame::OnDestroy() {
  // Only its own registration is cleared: if the next scene's behaviour has already taken over, it
  // stays current.
  if (IRoomGame::current == this) IRoomGame::current = nullptr;
}

engine::Routine BaseGame::DoStart() {
  // 1. The scene, under the cover, with the loading screen.
  SkyBoxesManager::ShowSkyBox();
  engine::RenderSettings::ambientLight = glm::vec3(AMBIENT);
  Call(roomMessages.setCountingDown, false);
  // DoLeaveRoom looks this component up on the same object, so it is added before the first step
  // that can leave the room.
  sceneObject()->AddComponent<NetworkDisconnectGame>()->InitVEComponent();
  VECloud::SaveUserData();
  PanelsManager::HideAllUIPanels();
  PanelProgress* progress = PanelsManager::ShowUIPanel<PanelProgress>();

  // 2. The loading screen is up: uncover.
  co_await engine::Wait::Until([progress] { return progress == nullptr || progress->alpha() == 1.f; });
  if (PanelFadeInOut* cover = Cover()) co_await cover->DoFadeIn();

  // 3. The room's map; a room that cannot be played is left here rather than in the hall.
  if (!NetworkRoom::room) {
    co_await DoLeaveRoom("the room is not known");
    co_return;
  }
  // A copy, because the routine suspends during the build and the room may be replaced or gone by
  // the time the name is used in the failure message.
  const std::string mapName = NetworkRoom::room->map;
  if (!IsPlayableMap(mapName)) {
    co_await DoLeaveRoom("the room's map " + mapName + " is not a playable map");
    co_return;
  }
  // Starting from a failure means a build that ends without reporting a result is treated as
  // failed. The callback writes through a reference, which stays valid because the local lives in
  // the suspended coroutine's frame.
  MapBuildResult built = MapBuildResult::ReadFailed;
  co_await MapsManager::BuildGameMap(
      mapName,
      [progress](float p) {
        if (progress) progress->SetProgress(p);
      },
      [&built](MapBuildResult result) { built = result; });
  MapData* hall = MapsManager::GetGameMapData(MapsManager::HALL_MAP);
  // AlreadyBuilt is as good as Built. RoomMap is asked again since the room may have vanished
  // during the build, and the hall is checked here because the steps below dereference its record.
  if ((built != MapBuildResult::Built && built != MapBuildResult::AlreadyBuilt) || RoomMap() == nullptr ||
      hall == nullptr) {
    co_await DoLeaveRoom("the room's map " + mapName + " could not be built");
    co_return;
  }

  // 4, 5. Into the hall under the cover, then ready.
  if (PanelFadeInOut* cover = Cover()) co_await cover->DoFadeOut();
  PanelsManager::HideUIPanel<PanelProgress>();
  MapsManager::HideChunkRenderers(MapsManager::GetGameMapData(MapsManager::LOBBY_MAP));
  MapsManager::ShowChunkRenderers(hall);
  CloudsManager::SetWorldDimensions(hall->meta->realMinBlock, hall->meta->realMaxBlock);
  if (PlayerProject* local = PlayersManager::localPlayer) {
    local->CleanVEComponent();
    local->PlaceAt(hall->spawnPosition);
    local->active(true);
  }
  // Readiness is announced after the player stands in the hall, so an answer from the room finds
  // the player already placed and active.
  Call(roomMessages.triggerReady);

  // 6. The room's answer: a team status, or a late join straight into the match.
  const double since = engine::Time::time();
  for (;;) {
    // Looked up on each pass, since the player may appear or be replaced while waiting. With no
    // player the status counts as Invalid and the timeout keeps running.
    const PlayerProject* local = PlayersManager::localPlayer;
    const PlayerStatus status = local != nullptr ? local->status : PlayerStatus::Invalid;
    if (status == PlayerStatus::Idle || status == PlayerStatus::Counting) {
      PanelsManager::HideAllUIPanels();
      PanelsManager::ShowUIPanel(PANEL_HUD);
      if (PanelFadeInOut* cover = Cover()) co_await cover->DoFadeIn();
      break;
    }
    // A late join leaves the loop with the cover still down and no head-up display shown here.
    // DoFadeToGameScene fits that state: it skips its own fade-out when the cover is already
    // active.
    if (status == PlayerStatus::Playing) break;
    // A master that never answers: the room is lost, not waited for forever.
    if (engine::Time::time() - since >= STATUS_WAIT_TIMEOUT) {
      co_await DoLeaveRoom("the room did not answer");
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }

  // 7. The state pump, once per frame after drawing, until the scene goes.
  _isPumping = true;
  // The wait comes first, so the hooks run from the next frame on. The local state goes before the
  // master's relay in each frame.
  while (sceneObject()->activeInHierarchy()) {
    co_await engine::Wait::NextFrame();
    Call(roomMessages.triggerUpdatePlayer);
    Call(roomMessages.checkAndTriggerUpdatePlayers);
  }
}

// The reason is taken by value because a coroutine keeps its own copy across suspensions, while a
// reference to a temporary message would dangle.
engine::Routine BaseGame::DoLeaveRoom(std::string reason) {
  engine::Log::Warning("BaseGame", "Leaving the room: " + reason + ".");
  // The room is left before the disconnection handler runs, and only if the service still has one,
  // so a connection that already dropped its room goes straight to the handler.
  if (NetworksManager::service().CurrentRoom() != nullptr) NetworksManager::service().LeaveRoom();
  if (auto* handler = sceneObject()->GetComponent<NetworkDisconnectGame>())
    co_await handler->OnDisconnect(false);
}

engine::Routine BaseGame::DoFadeToGameScene(bool showHUD, std::function<void()> action) {
  PanelFadeInOut* cover = Cover();
  // An active cover is taken to be hiding the scene already, and fading it out again would repeat
  // the transition.
  if (cover != nullptr && !cover->sceneObject()->activeSelf()) co_await cover->DoFadeOut();
  MapData* map = RoomMap();
  if (map == nullptr) {  // the scene start only goes on with a built room map; a map dropped since
    co_await DoLeaveRoom("the room's map is not built");
    co_return;
  }
  PanelsManager::HideAllUIPanels();
  MapsManager::HideChunkRenderers(MapsManager::GetGameMapData(MapsManager::HALL_MAP));
  MapsManager::ShowChunkRenderers(map);
  PlaceLocalPlayer(map);
  if (action) action();
  if (showHUD) PanelsManager::ShowUIPanel(PANEL_HUD);
  if (cover != nullptr) co_await cover->DoFadeIn();
}

engine::Routine BaseGame::DoFadeToHallScene(std::function<void()> action) {
  PanelFadeInOut* cover = Cover();
  if (cover != nullptr) co_await cover->DoFadeOut();
  PanelsManager::HideAllUIPanels();
  // The room may already be gone on the way back, in which case RoomMap passes null here. The
  // return to the hall goes on all the same.
  MapsManager::HideChunkRenderers(RoomMap());
  MapData* hall = MapsManager::GetGameMapData(MapsManager::HALL_MAP);
  MapsManager::ShowChunkRenderers(hall);
  PlaceLocalPlayer(hall);
  if (action) action();
  PanelsManager::ShowUIPanel(PANEL_HUD);
  if (cover != nullptr) co_await cover->DoFadeIn();
}
