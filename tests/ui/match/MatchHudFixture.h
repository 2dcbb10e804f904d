#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIRenderer.h"
#include "frame/ObjectsPool.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "network/NetworkRoom.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayersManager.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/match/HUDGame.h"
#include "ui/match/HUDHeaderButtons.h"
#include "ui/match/HUDHeaderHallStatus.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/match/MatchScreens.h"
#include "ui/match/PanelTeams.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace hudtest {

// The head-up display host as far as these parts need it: the four status and shortcut parts at the
// host's depths and rects, with the three events forwarded to them.
class PanelHUD : public PanelBase {
 public:
  void DoInitPanel() override {
    PanelBase::DoInitPanel();
    const engine::Rect whole = WidgetEx::FullRect(_rootWidget);
    auto strip = [this](float right) { return WidgetEx::ShrinkTop(_rootWidget, 10, right, 100, 10); };
    Add(WidgetEx::CreateWidget<HUDHeaderHallStatus>(_root, 200, strip(510)));
    Add(WidgetEx::CreateWidget<HUDHeaderButtons>(_root, 300, strip(10)));
    Add(WidgetEx::CreateWidget<HUDShortcuts>(_root, 400, whole));
    Add(WidgetEx::CreateWidget<HUDGame>(_root, 500, strip(410)));
  }
  void DoBeforeShown() override {
    for (HUDBase* part : _parts) part->OnPanelHUDActivated();
  }
  void DoWhenDisable() override {
    ++deactivations;
    for (HUDBase* part : _parts) part->OnPanelHUDDeActivated();
  }
  int deactivations = 0;

 protected:
  void Update() override {
    for (HUDBase* part : _parts) part->OnPanelHUDUpdated();
  }

 private:
  void Add(HUDBase* part) {
    part->InitVEComponent();
    _parts.push_back(part);
  }
  std::vector<HUDBase*> _parts;
};

// Screens the header buttons open by name.
class PanelPlayersHall : public PanelBase {};
class PanelPlayersGame : public PanelBase {};
class PanelWeapons : public PanelBase {};

// The local player as the parts see it; the view switch and the weapon in hand are recorded.
class TestLocalPlayer : public ProjectLocalPlayer {
 public:
  void SwitchAngleOfView() override { ++viewSwitches; }
  void RefreshWeapon(int weaponId) override {
    _equipedWeapon = weaponId;
    equipped.push_back(weaponId);
  }
  int viewSwitches = 0;
  std::vector<int> equipped;
};

// A weapon in hand that may refuse switching (a reload running).
class TestController : public IWeaponController {
 public:
  bool switchAllowed() const override { return allowed; }
  bool allowed = true;
};

// A proxy of the room, for the killer and the room's other players.
class TestRemotePlayer : public PlayerProject {
 public:
  void OnPlayerUpdated() override {}
};

// The panel framework with the match's screens registered as at start-up (and a host for the parts),
// the real weapon catalogue with its icons, the loadout, the coin wallet in memory, a room in team mode
// and a local player, on a 1024 x 768 display (the 768-unit virtual screen, 1024 wide). With
// `withMaps`, the block registry, the map registry and a device that draws, so that built-in maps can
// be built, shown and drawn under the interface.
class MatchHudFixture : public paneltest::PanelsFixture {
 protected:
  void SetUp() override {
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    PanelsFixture::SetUp();
    engine::Time::SetRealtimeClock([this] { return realTime; });
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    StoreManager::InitStoreManager();
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    for (const char* name : {"UITab", "UIChoose"}) engine::AudioSystem::AddItem(name, name, clip);
    WeaponsLoadout::Reset();
    WeaponsManager::InitWeaponsManager(WeaponsManager::DefaultWeaponMetas());
    MobSkinsManager::InitMobSkinsForMob("Player");
    ResetRound();
    SetRoom(GameMode::Team);
    PlayerNetwork::masterClientName = [this]() -> std::optional<std::string> { return master; };
    PlayersManager::addSystemMessage = [this](const std::string& line) { systemLines.push_back(line); };

    persistent = engine::SceneObject::Create("Persistent");
    local = engine::SceneObject::Create("LocalPlayer")->AddComponent<TestLocalPlayer>();
    local->identify = "me";
    local->nickName = "Me";
    local->status = PlayerStatus::Idle;
    PlayersManager::localPlayer = local;
    local->_controller = &controller;

    if (withMaps) StartMaps();
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&persistent->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer == PanelsManager::PANELS_LAYER_1) {
        PanelsManager::RegisterPanel<PanelPlayersHall>(layer);
        PanelsManager::RegisterPanel<PanelPlayersGame>(layer);
        PanelsManager::RegisterPanel<PanelWeapons>(layer);
        PanelsManager::RegisterPanel<PanelHUD>(layer);
      }
      MatchScreens::RegisterScreens(layer);
    });
    hud = PanelsManager::GetUIPanel<PanelHUD>();
  }

  void TearDown() override {
    PlayersManager::remotePlayers.clear();
    PlayersManager::localPlayer = nullptr;
    PlayersManager::addSystemMessage = {};
    PlayerNetwork::masterClientName = {};
    HUDHeaderHallStatus::ResetHooks();
    PanelTeams::makeTeamsList = {};
    MatchHud::Reset();
    LocalPlayerHooks::Reset();
    NetworkRoom::room.reset();
    ResetRound();
    if (withMaps) StopMaps();
    PanelsFixture::TearDown();
    MobSkinsManager::Reset();
    WeaponsManager::Reset();
    WeaponsLoadout::Reset();
    StoreManager::Reset();
    VEStorage::Reset();
    engine::Time::SetRealtimeClock({});
  }

  static void ResetRound() {
    ServerData& round = MatchRound::serverData();
    round.tavorsKills = round.skellsKills = 0;
    round.timer = CountDownTimer{};
  }
  static void SetRoom(GameMode mode) {
    NetworkRoomData room;
    room.id = "r1";
    room.name = "Test";
    room.map = "Dust";
    room.mode = mode;
    room.time = 300;
    NetworkRoom::room = room;
  }
  // A proxy in the room, kept by the fixture.
  TestRemotePlayer* AddRemote(const std::string& identify, const std::string& nick, int team) {
    auto* proxy = engine::SceneObject::Create("Remote " + identify)->AddComponent<TestRemotePlayer>();
    proxy->identify = identify;
    proxy->nickName = nick;
    proxy->teamId(team);
    proxy->status = PlayerStatus::Playing;
    PlayersManager::remotePlayers.emplace_back(identify, proxy);
    return proxy;
  }
  // Frames of 1/20 s, game and real time together.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      realTime += 0.05;
      Step(0.05f);
    }
  }
  void Seconds(float seconds) { Frames(int(seconds * 20.f + 0.5f)); }
  // A click on a widget's touch area, pressed and released in two frames.
  void Click(const engine::Widget* w) { Tap(OffCentre(w)); }

  // --- maps and pictures ---

  void StartMaps() {
    static engine::Window* window = engine::Window::Open("hud", 64, 64, true).release();  // for the process
    if (window != nullptr) device = engine::CreateGLDevice(*window);
    if (!device) device = engine::CreateNullDevice();
    engine::SceneRenderer::Init(device.get());
    ui = std::make_unique<engine::UIRenderer>(*device);
    overlay = engine::SceneRenderer::AddOverlay(
        [this](engine::GraphicsDevice&, int width, int height) { ui->Draw(width, height); });
    engine::Dispatcher::Start(2);
    auto* renderers = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&renderers->transform(), 256, 256);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
    host = engine::SceneObject::Create("MapsHost")->AddComponent<paneltest::Runner>();
    bool ready = false;
    host->StartRoutine([](engine::Transform* at, bool* done) -> engine::Routine {
      co_await MapsManager::InitMapsManager(at);
      *done = true;
    }(&persistent->transform(), &ready));
    for (int i = 0; i < 600 && !ready; ++i) Step(1.f / 60.f);
    ASSERT_TRUE(ready) << "the map registry did not start";
  }
  void StopMaps() {
    MapsManager::activated = nullptr;
    MapsManager::Reset();
    engine::Dispatcher::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
    engine::SceneRenderer::RemoveOverlay(overlay);
    ui.reset();
    engine::SceneRenderer::Shutdown();
  }
  // Builds a built-in map (once) and shows it as the map the player stands on; null when it fails.
  MapData* ShowMap(const std::string& name) {
    if (MapsManager::activated != nullptr) MapsManager::HideChunkRenderers(MapsManager::activated);
    MapData* map = MapsManager::GetGameMapData(name);
    if (map == nullptr) {
      std::optional<MapBuildResult> built;
      host->StartRoutine(MapsManager::BuildGameMap(name, nullptr, [&](MapBuildResult r) { built = r; }));
      for (int i = 0; i < 3000 && !built; ++i) {
        engine::Dispatcher::Pump();
        Step(1.f / 60.f);
      }
      map = MapsManager::GetGameMapData(name);
    }
    if (map == nullptr) return nullptr;
    MapsManager::ShowChunkRenderers(map);
    MapsManager::activated = map;
    return map;
  }
  // A camera at the map's spawn, at eye height, looking along +z and a little down.
  void LookFromSpawn(const MapData& map) {
    if (eye == nullptr) {
      eye = engine::SceneObject::Create("Eye");
      auto* lens = eye->AddComponent<engine::Camera>();
      lens->fieldOfView = 70.f;
      lens->farClipPlane = 200.f;
    }
    const glm::vec3 at = map.spawnPosition + glm::vec3(0.5f, 1.7f, 0.5f);
    eye->transform().SetPosition(at);
    eye->transform().SetForward(glm::vec3(0.f, -0.25f, 1.f));
  }
  // The map and the interface as the screen shows them, saved as build/test/hud/<name>; none without a
  // device that draws.
  std::optional<engine::Texture2D> Picture(const std::string& name) {
    const std::optional<engine::Texture2D> shot = engine::SceneRenderer::RenderToTexture(1024, 768);
    if (!shot) return std::nullopt;
    engine::Texture2D opaque = *shot;
    std::vector<engine::Color32> pixels(opaque.pixels().begin(), opaque.pixels().end());
    for (engine::Color32& p : pixels) p.a = 255;
    opaque.SetPixels(pixels);
    const std::filesystem::path dir = std::filesystem::path(VE_BINARY_DIR) / "hud";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(opaque.SavePNG(dir / name));
    std::printf("hud picture: %s\n", (dir / name).string().c_str());
    return opaque;
  }

  bool withMaps = false;
  double realTime = 100.0;
  std::optional<std::string> master;
  std::vector<std::string> systemLines;
  engine::SceneObject* persistent = nullptr;
  TestLocalPlayer* local = nullptr;
  TestController controller;
  PanelHUD* hud = nullptr;

  std::unique_ptr<engine::GraphicsDevice> device;
  std::unique_ptr<engine::UIRenderer> ui;
  int overlay = -1;
  paneltest::Runner* host = nullptr;
  engine::SceneObject* eye = nullptr;
};

// The same with the maps.
class MatchHudOnMaps : public MatchHudFixture {
 protected:
  void SetUp() override {
    withMaps = true;
    MatchHudFixture::SetUp();
  }
};

}  // namespace hudtest
