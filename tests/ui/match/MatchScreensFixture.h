/*
 * Brings up the whole set of game screens for a UI test and takes it down again. SetUp prepares
 * storage, pools and managers, registers the panels and then installs the local player; a test
 * adds proxies with AddRemote, opens a screen with ShowFully and may save a picture with
 * RenderOverMap. The graphics device, dispatcher and map start with the first picture, in
 * PrepareMap, whose flags tell TearDown what else to stop. Much of the state sits in static
 * managers shared by the whole process, so what SetUp fills, TearDown has to reset before the next
 * test.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIRenderer.h"
#include "frame/ObjectsPool.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "match/ProjectRemotePlayer.h"
#include "players/PlayersManager.h"
#include "tests/TempDir.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/match/MatchScreens.h"
#include "ui/panels/FrontEndScreens.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelsManager.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "weapons/WeaponsSetup.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace matchscreens {

// Carries the map registry's routines.
class MapHost : public engine::Component {};

// Every screen of the game registered as at start-up (the front end's, then the match's), with the real
// weapon catalogue and its models, the avatar pools and skins, an in-memory store with the wallet, and a
// local player (inactive: nothing of its own runs) plus proxies the tests add.
class MatchScreensFixture : public paneltest::PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    // The last argument replaces a value that is already set. The variables outlive the test, and
    // the next SetUp points the user directory at its own temporary folder.
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    setenv("VE_USER_DIR", user.path().c_str(), 1);
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    StoreManager::InitStoreManager();
    engine::AudioClip clip;
    // 80000 samples at 8000 a second in one channel make ten seconds of a constant level. The same
    // clip is registered under each name in the loop.
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    for (const char* name : {"UITab", "UIChoose", "GameWin", "GameFinish"})
      engine::AudioSystem::AddItem(name, name, clip);
    // The inherited root is switched off; the screens under test are built below persistent
    // instead.
    root->sceneObject()->SetActive(false);
    persistent = engine::SceneObject::Create("Persistent");
    engine::Transform* renderers =
        &engine::SceneObject::Create("Renderers", &persistent->transform())->transform();
    ObjectsPool<RendererInstance>::instance().Create(renderers, 256, 256);
    MobsManager::InitMobsManager(&persistent->transform());
    MobSkinsManager::InitMobSkinsForMob("Player");
    MobSkinsManager::InitMobSkinsForMob("Cape");
    WeaponsSetup::Start(&persistent->transform());
    PanelsManager::InitPanelsManager(&persistent->transform());
    // The lambda passes the layer it is given to both registrations, so the match screens follow
    // the front end's in registration order.
    PanelsManager::InitOtherPanels([](int layer) {
      FrontEndScreens::RegisterScreens(layer);
      MatchScreens::RegisterScreens(layer);
    });
    local = engine::SceneObject::Create("LocalPlayer", &persistent->transform())
                ->AddComponent<ProjectLocalPlayer>();
    local->InitVEComponent();
    local->active(false);
    local->identify = "me";
    local->nickName = "Me";
    // The profile's setting is held by pointer; when it is null the player gets an empty skin
    // name.
    local->skinName = PanelProfile::skinName ? PanelProfile::skinName->Value() : "";
    PlayersManager::localPlayer = local;
    // The registry and the round state are static, so they are emptied here as well as in TearDown
    // and each test begins with an empty room.
    PlayersManager::remotePlayers.clear();
    MatchRound::serverData() = ServerData();
  }
  void TearDown() override {
    // The registry refers to components of scene objects, so it is emptied before the base fixture
    // takes the scene down.
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    MatchRound::serverData() = ServerData();
    PanelLobby::ResetHooks();
    PanelSettings::DoDropStore();
    PanelProfile::DoDropStore();
    // PrepareMap sets this flag before the map is built, so the clean-up also runs when the build
    // failed afterwards. The map manager and dispatcher go before the base tear-down, the block
    // managers after it.
    if (mapsStarted) {
      MapsManager::Reset();
      engine::Dispatcher::Reset();
    }
    PanelsFixture::TearDown();
    if (mapsStarted) {
      BlocksManager::Reset();
      BlocksCatalogue::Reset();
    }
    // The device and the interface renderer are members and still exist here; they are destroyed
    // with the fixture, after the renderer that uses them has shut down.
    if (sceneRenderer) engine::SceneRenderer::Shutdown();
    WeaponsSetup::Reset();
    MobsManager::Reset();
    MobSkinsManager::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    StoreManager::Reset();
    VEStorage::Reset();
  }

  // A proxy in the room, in registry order after those added before.
  ProjectRemotePlayer* AddRemote(const std::string& name, int team, int kills = 0, int deaths = 0,
                                 int ping = 80) {
    auto* p = engine::SceneObject::Create("R")->AddComponent<ProjectRemotePlayer>();
    p->InitVEComponent();
    p->active(false);
    // The id is the list's size before the append: the first proxy is "id0", the second "id1". Ids
    // stay distinct as long as no proxy is erased between two additions.
    p->identify = "id" + std::to_string(PlayersManager::remotePlayers.size());
    p->nickName = name;
    p->skinName = DefaultSkin(int(PlayersManager::remotePlayers.size()));
    p->teamId(team);
    p->matchKills = kills;
    p->matchBeKills = deaths;
    p->ping = ping;
    PlayersManager::remotePlayers.emplace_back(p->identify, p);
    return p;
  }

  // The built-in player skins in turn.
  static std::string DefaultSkin(int index) {
    const auto* skins = MobSkinsManager::GetAllLocalSkins("Player");
    // The check also keeps the modulo below from dividing by zero. With 3 skins, index 4 gives 4 %
    // 3 = 1, the second skin.
    if (!skins || skins->empty()) return "";
    return (*skins)[size_t(index) % skins->size()]->skinName;
  }

  // Steps 0.35 seconds after the call so that callers look at a panel that has finished opening.
  // The result is null when the panel is not a T, so callers that use it should name the right
  // type.
  template <class T = PanelBase>
  T* ShowFully(const char* name, std::vector<PanelBase*> prevs = {},
               std::vector<std::string> parameters = {}) {
    auto* panel = dynamic_cast<T*>(PanelsManager::ShowUIPanel(name, prevs, parameters));
    StepSeconds(0.35f);
    return panel;
  }

  // Draws the built-in "Hall" map seen from inside, with the interface over it, at 1024 x 768, and saves
  // the picture in the build folder; false without OpenGL (the test then skips its picture).
  bool RenderOverMap(const std::string& file) {
    if (!PrepareMap()) return false;
    // The picture is drawn into a texture of its own size, independent of the 64 x 64 window.
    std::optional<engine::Texture2D> shot = engine::SceneRenderer::RenderToTexture(1024, 768);
    if (!shot) return false;
    std::vector<engine::Color32> opaque(shot->pixels().begin(), shot->pixels().end());
    for (engine::Color32& pixel : opaque) pixel.a = 255;  // as the screen shows it
    shot->SetPixels(opaque);
    const std::filesystem::path path = std::filesystem::path(VE_BINARY_DIR) / file;
    // A failed save gives false too, as do a map that could not be built and a render without a
    // result.
    if (!shot->SavePNG(path)) return false;
    std::printf("match screens picture: %s\n", path.string().c_str());
    return true;
  }

  ProjectLocalPlayer* local = nullptr;
  engine::SceneObject* persistent = nullptr;
  // A member, so the folder that VE_USER_DIR names exists until the fixture is destroyed, after
  // TearDown.
  TempDir user;

 private:
  // Starts graphics, dispatcher and map, then places the camera. The ready flag is set in the last
  // step, so further pictures in the same test reuse the map and the camera.
  bool PrepareMap() {
    if (mapReady) return true;
    // Released from its owner and kept in a static, the window is opened once and shared by the
    // tests of the process. A failed opening is remembered as null too.
    static engine::Window* window = engine::Window::Open("match-screens", 64, 64, true).release();
    if (!window) return false;
    device = engine::CreateGLDevice(*window);
    if (!device) return false;
    engine::SceneRenderer::Init(device.get());
    sceneRenderer = true;
    ui = std::make_unique<engine::UIRenderer>(*device);
    engine::SceneRenderer::AddOverlay([this](engine::GraphicsDevice&, int w, int h) { ui->Draw(w, h); });
    engine::Dispatcher::Start(2);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
    mapsStarted = true;
    auto* host = persistent->AddComponent<MapHost>();
    bool registered = false;
    // The lambda is a coroutine and a temporary, so it captures nothing: captures would die with
    // the lambda object, while parameters are copied into the coroutine's frame.
    host->StartRoutine([](engine::Transform* at, bool* done) -> engine::Routine {
      co_await MapsManager::InitMapsManager(at);
      *done = true;
    }(&persistent->transform(), &registered));
    // At most 600 frames of 1/60 second, ten simulated seconds.
    for (int i = 0; i < 600 && !registered; ++i) Step(1.f / 60.f);
    if (!registered) return false;
    std::optional<MapBuildResult> built;
    host->StartRoutine(
        MapsManager::BuildGameMap(MapsManager::HALL_MAP, nullptr, [&](MapBuildResult r) { built = r; }));
    // At most 3000 frames, 50 simulated seconds. The loop ends as soon as the callback stores a
    // result, whether good or bad.
    for (int i = 0; i < 3000 && !built; ++i) {
      engine::Dispatcher::Pump();
      Step(1.f / 60.f);
    }
    MapData* map = MapsManager::GetGameMapData(MapsManager::HALL_MAP);
    WorldMapMeta* meta = MapsManager::GetGameMapMeta(MapsManager::HALL_MAP);
    // An empty optional is unequal to Built, so running out of frames counts as a failure as well.
    if (built != MapBuildResult::Built || !map || !meta) return false;
    MapsManager::ShowChunkRenderers(map);
    const glm::vec3 lo(map->GetBlockPos(meta->minBlock)), hi(map->GetBlockPos(meta->maxBlock));
    const glm::vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
    const float reach = std::max(size.x, size.z);
    auto* eye = engine::SceneObject::Create("Eye");
    // The offset scales with the longer horizontal side. For a map 40 x 10 x 60 the reach is 60
    // and the eye sits at (-27, 40, -27) from the centre, looking back at it.
    eye->transform().SetPosition(centre + glm::vec3(-0.45f * reach, 0.5f * reach + size.y, -0.45f * reach));
    eye->transform().SetForward(centre - eye->transform().position());
    auto* lens = eye->AddComponent<engine::Camera>();
    lens->fieldOfView = 50.f;
    lens->farClipPlane = 4000.f;
    Step(1.f / 60.f);
    mapReady = true;
    return true;
  }

  // Declared before the interface renderer, which is built on it: members are destroyed in reverse
  // order, so the device goes last.
  std::unique_ptr<engine::GraphicsDevice> device;
  std::unique_ptr<engine::UIRenderer> ui;
  bool sceneRenderer = false;
  bool mapsStarted = false;
  bool mapReady = false;
};

}  // namespace matchscreens
