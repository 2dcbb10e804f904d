/*
 * Sets up the lobby backdrop in one go, then waits only for the cover to lift. Start registers the
 * behaviour as current before launching DoStart, so the static blur call can find it, and
 * OnDestroy withdraws it. The camera, its transform and the optional blur are kept as members for
 * the derived lobby to use.
 */
#include "game/BaseLobby.h"

#include "effects/ParticlesManager.h"
#include "effects/SkyBoxesManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Tween.h"
#include "frame/cloud/VECloud.h"
#include "frame/resources/VESharedResources.h"
#include "network/NetworkDisconnectLobby.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelsManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

BaseLobby* currentLobby = nullptr;

}  // namespace

BaseLobby* BaseLobby::current() {
  return currentLobby;
}

void BaseLobby::blurEffectEnabled(bool value) {
  // The blur member stays null when its shader is not available, so switching it is then a no-op.
  if (currentLobby != nullptr && currentLobby->_blurEffect != nullptr)
    currentLobby->_blurEffect->SetEnabled(value);
}

void BaseLobby::Start() {
  currentLobby = this;
  StartRoutine(DoStart());
}

void BaseLobby::OnDestroy() {
  // A lobby that started later keeps its registration when an older one is destroyed.
  if (currentLobby == this) currentLobby = nullptr;
  if (ct != nullptr) engine::Tween::CancelAll(ct);  // the drift is keyed to the camera
}

engine::Routine BaseLobby::DoStart() {
  SkyBoxesManager::ShowSkyBox();
  engine::RenderSettings::ambientLight = glm::vec3(AMBIENT);
  sceneObject()->AddComponent<NetworkDisconnectLobby>()->InitVEComponent();
  VECloud::SaveUserData();
  PanelsManager::HideAllUIPanels();
  MapData* lobby = MapsManager::GetGameMapData(MapsManager::LOBBY_MAP);
  MapsManager::ShowChunkRenderers(lobby);

  engine::SceneObject* camera = engine::SceneObject::Create("Camera");
  c = camera->AddComponent<engine::Camera>();
  c->depth = float(CAMERA_DEPTH);
  c->clearFlags = engine::ClearFlags::Skybox;
  c->MakeMain();
  ct = &camera->transform();
  // Without lobby map data the camera stays where it was created.
  if (lobby != nullptr) ct->SetPosition(lobby->spawnPosition);
  ParticlesManager::mainCamera(ct);
  camera->AddComponent<engine::LensFlareLayer>();  // the sun's flare over the backdrop
  // The blur program is the engine's own; the shared record says whether it is there.
  if (VESharedResources::shaderBlur().available()) _blurEffect = camera->AddComponent<engine::BlurEffect>();
  // The derived scene is set up last, once c, ct and any blur exist, but before the cover lifts,
  // so its work stays hidden.
  DoInitLobbyScene();

  if (auto* cover = PanelsManager::GetUIPanel<PanelFadeInOut>()) co_await cover->DoFadeIn();
}
