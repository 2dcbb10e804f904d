/*
 * Drives the process start-up as one coroutine, from the persistent root to the load of the lobby
 * scene. The root and panels come first, since the services hang below the one and the progress
 * bar needs the other. The steps then run in a fixed order, with waits between groups so that
 * frames can be drawn. Both standing maps are built before the cover goes down and the scene
 * changes, and what sits under the persistent root survives that change.
 */
#include "game/BaseSplash.h"

#include "blocks/BlocksCatalogue.h"
#include "effects/CloudsManager.h"
#include "effects/PaintingsManager.h"
#include "effects/ParticlesManager.h"
#include "effects/SkyBoxesManager.h"
#include "effects/VELights.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "frame/TransformEx.h"
#include "frame/cloud/VECloud.h"
#include "frame/controls/ControlsManager.h"
#include "frame/settings/StoreManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "network/NetworksManager.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelProgress.h"
#include "ui/panels/PanelsManager.h"
#include "weapons/MobsManager.h"
#include "weapons/WeaponsSetup.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace {

// A handle rather than a pointer, so persistentRoot can answer null when the object does not
// exist.
engine::ObjectHandle persistentHandle;

}  // namespace

engine::SceneObject* BaseSplash::persistentRoot() {
  return persistentHandle.Get();
}

// The bullet pool hook is dropped too, so it has to be set again before another start-up that
// should fill the pools.
void BaseSplash::Reset() {
  persistentHandle = engine::ObjectHandle();
  _finished = false;
  fillBulletPools = {};
}

void BaseSplash::Start() {
  StartRoutine(DoStart());
}

engine::Routine BaseSplash::DoStart() {
  // 1. The persistent root and the loading screen.
  engine::Engine::Current().SetTargetFrameRate(TARGET_FRAME_RATE);
  engine::SceneObject* persistent = engine::SceneObject::Create(PERSISTENT);
  engine::SceneObject::DontDestroyOnLoad(persistent);
  // Stored before any service is created, so persistentRoot already answers while they initialise.
  persistentHandle = engine::ObjectHandle(persistent);
  engine::Transform* root = &persistent->transform();
  // Panels are initialised in two parts: this one makes the loading screen available, and
  // InitOtherPanels adds the rest after the controls are up.
  PanelsManager::InitPanelsManager(root);
  PanelProgress* progress = PanelsManager::ShowUIPanel<PanelProgress>();

  // 2. On once the loading screen has faded in.
  co_await engine::Wait::Until([progress] { return progress == nullptr || progress->alpha() == 1.f; });

  // 3. The services, in one frame.
  engine::Dispatcher::Start();
  // The sound object belongs to the first scene and is optional: without it no player is
  // registered. It is moved under the persistent root because it would otherwise be unloaded with
  // its scene.
  if (engine::SceneObject* sound = engine::SceneObject::FindRoot(SOUND_CONTROLLER)) {
    VEAudioPlayer* player = sound->AddComponent<VEAudioPlayer>();
    player->InitVEComponent();
    TransformEx::NormalizeToParent(&sound->transform(), root);
  }
  NetworksManager::BindTransport();
  VECloud::InitVECloud();
  StoreManager::InitStoreManager();
  NetworksManager::InitNetworksManager(persistent);
  VELights::CreateGlobalLights(root);
  SkyBoxesManager::InitSkyBoxesManager();
  engine::Transform* renderers = TransformEx::CreateChild(root, "Renderers");
  ObjectsPool<RendererInstance>::instance().Create(renderers, RENDERERS_POOL, RENDERERS_STEP);
  engine::Transform* simpleBullets = TransformEx::CreateChild(root, "SimpleBullets");
  engine::Transform* projectiles = TransformEx::CreateChild(root, "ProjectileBullets");
  // The containers are created even when the hook is unset, so the hook can rely on receiving
  // both.
  if (fillBulletPools) fillBulletPools(simpleBullets, projectiles);
  if (progress) progress->SetProgress(0.1f);
  co_await engine::Wait::NextFrame();

  // 4. The world effects, the characters and the blocks.
  CloudsManager::InitCloudsManager(root);
  ParticlesManager::InitParticlesManager(root);
  MobsManager::InitMobsManager(root);
  PaintingsManager::InitPaintingsManager(root);
  BlocksCatalogue::RegisterTypes();
  BlocksManager::InitBlocksManager();
  // The weapon catalogue with its models and the muzzle and casing managers live from here on.
  WeaponsSetup::Start(root);
  if (progress) progress->SetProgress(0.15f);
  co_await engine::Wait::NextFrame();

  // 5. The map registry.
  co_await MapsManager::InitMapsManager(root);

  // 6. Controls, the other screens, the players.
  ControlsManager::InitControlsManager();
  PanelsManager::InitOtherPanels([this](int layer) { DoRegisterScreens(layer); });
  DoInitPlayers(root);
  if (progress) progress->SetProgress(0.2f);
  co_await engine::Wait::NextFrame();

  // 7, 8. The two maps kept built for the whole process.
  co_await MapsManager::BuildGameMap(MapsManager::LOBBY_MAP, [progress](float p) {
    // The lobby build fills the bar from 0.2 to 0.6: half built, p = 0.5, shows 0.2 + 0.4 * 0.5 =
    // 0.4.
    if (progress) progress->SetProgress(0.2f + 0.4f * p);
  });
  co_await MapsManager::BuildGameMap(MapsManager::HALL_MAP, [progress](float p) {
    // The hall takes the remaining share, from 0.6 to 1, so at p = 0.5 the bar stands at 0.8 and
    // it does not jump back between the maps.
    if (progress) progress->SetProgress(0.6f + 0.4f * p);
  });

  // 9, 10. Under the white cover into the lobby.
  if (auto* cover = PanelsManager::GetUIPanel<PanelFadeInOut>()) co_await cover->DoFadeOut();
  // Set before the load is requested, so code started by the lobby scene already sees the start-up
  // as finished.
  _finished = true;
  engine::SceneManager::LoadScene("Lobby");
}
