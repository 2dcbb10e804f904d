/*
 * Turns the process options into the first scene and into the behaviours that later scenes receive
 * when they load. Install leaves the options, a scene handler and an input hook behind; the
 * handler reads the options when "Lobby" loads and may add MapEntry, which runs DoEnterMap once a
 * lobby exists. The engine calls ApplyFrameInput through the hook, which works out from the panels
 * and the local player whether the pointer belongs to the match. Reset takes the hook and handler
 * away again and clears the static state they use.
 */
#include "game/GameStartup.h"

#include <cstdio>

#include "effects/CloudsManager.h"
#include "effects/ParticlesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "frame/input/PointerCapture.h"
#include "frame/resources/VESharedResources.h"
#include "game/BaseGame.h"
#include "game/BaseLobby.h"
#include "game/BaseSplash.h"
#include "game/MatchControls.h"
#include "game/ProjectGame.h"
#include "game/ProjectLobby.h"
#include "game/ProjectSplash.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelsManager.h"
#include "weapons/Ammos.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

// Enters the map of the options once the lobby scene has started.
class MapEntry : public engine::Component {
 protected:
  void Start() override { StartRoutine(DoRun()); }

 private:
  engine::Routine DoRun() {
    co_await engine::Wait::Until([] { return BaseLobby::current() != nullptr; });
    co_await engine::Wait::NextFrame();
    bool entered = false;
    // `entered` lives in this routine's frame, so the pointer stays valid across the awaits. Its
    // value is not read here, since DoEnterMap logs its own failures.
    co_await GameStartup::DoEnterMap(GameStartup::options().enterMap, &entered);
  }
};

}  // namespace

void GameStartup::Install(const Options& options) {
  // Stored before any scene is built: the scene handler below captures nothing and reads _options
  // when "Lobby" loads, after this call has returned.
  _options = options;
  // The bullet pools are filled in the start-up's containers (a test may watch them first).
  if (!BaseSplash::fillBulletPools)
    BaseSplash::fillBulletPools = [](engine::Transform* simple, engine::Transform* projectiles) {
      Ammos::CreatePools(simple, projectiles);
    };
  engine::Engine::Current().SetInputHook(ApplyFrameInput);
  engine::SceneObject* resources = engine::SceneObject::Create("SharedResources");
  resources->AddComponent<VESharedResources>(VESharedResources::LoadFields(options.dataDir));
  engine::SceneObject::Create(BaseSplash::SOUND_CONTROLLER);
  engine::SceneObject::Create("Splash")->AddComponent<ProjectSplash>();
  // Without this, a second Install would leave two handlers, and each load of "Lobby" or "Game"
  // would build its objects twice. Zero stands for no handler.
  if (_handler != 0) engine::SceneManager::RemoveSceneLoadedHandler(_handler);
  _handler = engine::SceneManager::AddSceneLoadedHandler([](const std::string& name) {
    if (name == "Lobby") {
      engine::SceneObject* lobby = engine::SceneObject::Create("Lobby");
      lobby->AddComponent<ProjectLobby>();
      if (!_options.enterMap.empty()) lobby->AddComponent<MapEntry>();
    } else if (name == "Game") {
      engine::SceneObject::Create("Game")->AddComponent<ProjectGame>();
    }
  });
}

void GameStartup::Reset() {
  // The handlers live in the engine: nothing to remove once it is gone.
  if (_handler != 0 && engine::Engine::Exists()) engine::SceneManager::RemoveSceneLoadedHandler(_handler);
  if (engine::Engine::Exists()) engine::Engine::Current().SetInputHook({});
  // Back to the no-handler value, so that a later Install does not try to remove an id that
  // belonged to an earlier engine.
  _handler = 0;
  MatchControls::Reset();
  PointerCapture::Reset();
  afterFrameInput = {};
  _options = {};
}

engine::Routine GameStartup::DoEnterMap(std::string mapName, bool* entered) {
  *entered = false;
  if (MapsManager::GetGameMapMeta(mapName) == nullptr) {
    engine::Log::Error("GameStartup", "There is no built-in map named " + mapName + ".");
    co_return;
  }
  // Starts as a failure, so a build that ends without calling back is treated as failed.
  MapBuildResult result = MapBuildResult::ReadFailed;
  co_await MapsManager::BuildGameMap(mapName, nullptr, [&result](MapBuildResult r) { result = r; });
  MapData* map = MapsManager::GetGameMapData(mapName);
  // AlreadyBuilt counts as success, so a map can be entered again without a new build.
  if (map == nullptr || (result != MapBuildResult::Built && result != MapBuildResult::AlreadyBuilt)) {
    engine::Log::Error("GameStartup", "The map " + mapName + " could not be built.");
    co_return;
  }
  // Reached only after a successful build, so a map that fails leaves the lobby and its panels as
  // they were.
  PanelsManager::HideAllUIPanels();
  MatchControls::Show();
  MapsManager::HideChunkRenderers(MapsManager::GetGameMapData(MapsManager::LOBBY_MAP));
  MapsManager::ShowChunkRenderers(map);
  CloudsManager::SetWorldDimensions(map->meta->realMinBlock, map->meta->realMaxBlock);
  if (BaseLobby* lobby = BaseLobby::current(); lobby != nullptr && lobby->c != nullptr)
    lobby->c->SetEnabled(false);
  PlayerProject* local = PlayersManager::localPlayer;
  // Without a local player the map is already on view, but `entered` stays false.
  if (local == nullptr) co_return;
  // A team map's players start at their team's spawn; the others at the map's spawn.
  glm::vec3 spawn = map->spawnPosition;
  // Half a block is added to x and z but not to y, which moves the point from the block's corner
  // to the middle of its floor: a spawn block at (10, 4, -3) gives (10.5, 4, -2.5).
  if (const auto* team = dynamic_cast<const GameMapMeta*>(map->meta))
    spawn = glm::vec3(team->realTeam1SpawnPos) + glm::vec3(0.5f, 0.f, 0.5f);
  local->CleanVEComponent();
  // Placed before activation, so whatever activation runs already finds the player at the spawn.
  local->PlaceAt(spawn);
  local->active(true);
  // Activation makes the player's main camera the view; also when it was active already.
  if (auto* player = dynamic_cast<LocalPlayer*>(local); player != nullptr && player->_mc != nullptr) {
    player->_mc->MakeMain();
    ParticlesManager::mainCamera(player->mcTransform());
    if (_options.view == "back") player->SetAngleOfView(AngleOfView::FromBack);
    if (_options.view == "front") player->SetAngleOfView(AngleOfView::FromFront);
  }
  engine::Log::Info("GameStartup", "Entered the map " + mapName + " as the local player.");
  char at[96];
  std::snprintf(at, sizeof at, "The local player starts at %.3f %.3f %.3f.", spawn.x, spawn.y, spawn.z);
  engine::Log::Info("GameStartup", at);
  *entered = true;
}

void GameStartup::ApplyFrameInput() {
  engine::Input::Update();
  engine::UIRoot::ProcessInput();
  // Both tests run after the interface has handled its input, so a screen opened or closed by it
  // in this frame already counts.
  PointerCapture::Update(MatchViewActive(), ScreenOrPopupShowing());
  if (afterFrameInput) afterFrameInput();
}

bool GameStartup::MatchViewActive() {
  const PlayerProject* local = PlayersManager::localPlayer;
  if (local == nullptr || local->sceneObject() == nullptr || !local->sceneObject()->activeInHierarchy() ||
      MapsManager::activated == nullptr)
    return false;
  // Shown controls win over a covering screen; with the controls hidden, one screen or popup is
  // enough to make the view inactive.
  return MatchControls::isShown() || !ScreenOrPopupShowing();
}

bool GameStartup::ScreenOrPopupShowing() {
  // The head-up display is a screen-layer panel over the match view, not a screen in front of it.
  return PanelsManager::HasPanelShownOn(PanelsManager::PANELS_LAYER_1, PanelsManager::PANELS_LAYER_3,
                                        BaseGame::PANEL_HUD);
}
