/*
 * Runs the game inside a test, one hand-driven frame at a time. Set-up builds the renderer,
 * interface and engine, the helpers install the game and step it until a scene or condition is
 * reached, and tear-down empties the process-wide managers that the next test would otherwise
 * inherit. A test calls StartUp first and EnterGame after it, since the game scene relies on what
 * the start-up installed.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "blocks/BlocksCatalogue.h"
#include "effects/CloudsManager.h"
#include "effects/PaintingsManager.h"
#include "effects/ParticleItem.h"
#include "effects/ParticlesManager.h"
#include "effects/SkyBoxesManager.h"
#include "effects/VELights.h"
#include "engine/audio/AudioSystem.h"
#include "engine/cloud/AccountTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIRenderer.h"
#include "frame/ObjectsPool.h"
#include "frame/cloud/VECloud.h"
#include "frame/controls/ControlsManager.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"
#include "frame/resources/VESharedResources.h"
#include "frame/settings/StoreManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "game/BaseGame.h"
#include "game/BaseLobby.h"
#include "game/BaseSplash.h"
#include "game/GameComposition.h"
#include "game/GameStartup.h"
#include "game/ProjectGame.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "players/PlayersManager.h"
#include "players/RemotePlayer.h"
#include "ui/panels/PanelResources.h"
#include "ui/panels/PanelsManager.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "weapons/WeaponsSetup.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

// The game's real start-up on a stepped clock (frames of 1/30 s), silent sound, an account server that
// is not there, and a graphics device the test picks (the null one unless it draws).
class GameTest : public ::testing::Test {
 public:
  static constexpr float FRAME = 1.f / 30.f;

 protected:
  void SetUp() override {
    engine::AudioSystem::Init(engine::AudioBackend::Silent);
    VECloud::Configure(engine::AccountEndpoint("http://127.0.0.1:9"));  // nothing listens there
    // A derived fixture that fills device before calling this keeps its own.
    if (!device) device = engine::CreateNullDevice();
    engine::SceneRenderer::Init(device.get());
    ui = std::make_unique<engine::UIRenderer>(*device);
    // The callback reads ui through this, so the overlay has to be removed before ui is destroyed,
    // as TearDown does.
    overlay = engine::SceneRenderer::AddOverlay(
        [this](engine::GraphicsDevice&, int width, int height) { ui->Draw(width, height); });
    engine_ = std::make_unique<engine::Engine>();
    // Real time follows the stepped clock, so waits measured in real time also advance by frames
    // and not by how fast the test runs.
    engine::Time::SetRealtimeClock([] { return engine::Time::time(); });
  }

  void TearDown() override {
    GameStartup::Reset();
    // The engine goes while the renderer and the managers still exist, so scene objects being
    // destroyed can still reach them.
    engine_.reset();
    engine::SceneRenderer::RemoveOverlay(overlay);
    ui.reset();
    engine::SceneRenderer::Shutdown();
    engine::Time::SetRealtimeClock({});
    engine::Dispatcher::Reset();
    GameStartup::Reset();
    BaseSplash::Reset();
    GameComposition::Unwire();
    // Tests store lambdas in these hooks that capture their own locals by reference. Those locals
    // are gone once the test body returns, so the hooks must not survive into the next test.
    BaseGame::roomMessages = {};
    ProjectGame::leaveRoom = {};
    ProjectGame::sendFinished = {};
    ProjectGame::serviceConnected = {};
    ProjectGame::onLocalPlayerBecomeActivated = {};
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = {};
    PlayersManager::releaseProxy = {};
    ObjectsPool<RemotePlayer>::ResetInstance();
    ObjectsPool<RendererInstance>::ResetInstance();
    NetworkRoom::Reset();
    NetworkRoom::room.reset();
    NetworkLobby::Reset();
    NetworksManager::Reset();
    ParticlesManager::Reset();
    PaintingsManager::Reset();
    CloudsManager::Reset();
    SkyBoxesManager::Reset();
    VELights::Reset();
    MobsManager::Reset();
    WeaponsSetup::Reset();
    MobSkinsManager::Reset();
    MapsManager::Reset();
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
    ControlsManager::Reset();
    ControlsSettings::Reset();
    InputsManager::Reset();
    StoreManager::Reset();
    VECloud::Reset();
    VEAudioPlayer::Reset();
    VESharedResources::Reset();
    PanelResources::Reset();
    engine::RenderSettings::Reset();
    engine::AudioSystem::Shutdown();
  }

  void Install(std::string enterMap = {}) {
    GameStartup::Install({VE_TEST_DATA_DIR, std::move(enterMap), {}});
  }

  void Frame() {
    // Pumping comes first, so what the dispatcher delivers is already there for this frame's step,
    // and the picture is drawn from the stepped state.
    engine::Dispatcher::Pump();
    engine_->Step(FRAME);
    engine::SceneRenderer::RenderFrame(640, 360);
  }
  // Frames until `done` holds (checked after each), at most `frames`; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, int frames = 30 * 120) {
    // The default of 30 * 120 is 3600 frames, or 120 s of game time. A condition that already
    // holds still costs one frame, and with zero frames it is not checked at all.
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }
  void RunSeconds(float seconds) {
    // The tolerance absorbs rounding in the summed frame times: 0.5 s gives 15 frames, and a sum
    // that falls just short of 0.5 does not add a sixteenth. Zero seconds runs no frame.
    for (float t = 0.f; t < seconds - 1e-4f; t += FRAME) Frame();
  }
  // The start-up through to the lobby with its cover gone.
  void StartUp(std::string enterMap = {}) {
    Install(std::move(enterMap));
    // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for
    // the failure itself.
    ASSERT_TRUE(RunUntil([] { return BaseLobby::current() != nullptr; })) << "the lobby never started";
    RunSeconds(0.5f);  // the cover fades out
  }
  // Loads the game scene for a room on `map` (none: no room known) and runs its first frame.
  void EnterGame(std::optional<std::string> map) {
    // The room is written straight into the shared state, with no server involved, and before the
    // scene loads, so that the scene finds it when it starts. Without a map, any room left by an
    // earlier call is cleared.
    if (map) {
      NetworkRoomData room;
      room.id = "r1";
      room.name = "Test";
      room.map = *map;
      NetworkRoom::room = room;
    } else {
      NetworkRoom::room.reset();
    }
    engine::SceneManager::LoadScene("Game");
    Frame();
    Frame();
  }
  static BaseGame* Game() {
    // Looked up afresh on each call, because loading another scene destroys the object. The result
    // is null when there is no such root or it lacks the component, and must not be kept across a
    // scene change.
    engine::SceneObject* object = engine::SceneObject::FindRoot("Game");
    return object ? object->GetComponent<BaseGame>() : nullptr;
  }

  // Declared before ui and engine_, so it is destroyed after them; ui holds a reference to it.
  std::unique_ptr<engine::GraphicsDevice> device;
  std::unique_ptr<engine::UIRenderer> ui;
  int overlay = -1;
  std::unique_ptr<engine::Engine> engine_;
};
