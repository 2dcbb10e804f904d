/*
 * Sets a camera circling the lobby map and brings up the managers that the map is shown with.
 * BuildShowcase creates the scene objects at once and hands Stage two pointers; the slow work
 * waits for the routine that Stage starts. That routine initialises the managers in sequence,
 * waits for the map to be built, then writes the map's centre and size into Orbit, which until
 * then circles its default values.
 */
#include "app/Showcase.h"

#include <cmath>

#include "blocks/BlocksCatalogue.h"
#include "effects/CloudsManager.h"
#include "effects/PaintingsManager.h"
#include "effects/ParticlesManager.h"
#include "effects/SkyBoxesManager.h"
#include "effects/VELights.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/storage/Paths.h"
#include "frame/ObjectsPool.h"
#include "frame/resources/VESharedResources.h"
#include "frame/sound/VEAudioPlayer.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"
#include "world/WorldMapMeta.h"

using namespace engine;

namespace {

// Circles the shown map, looking at its centre.
class Orbit : public Component {
 public:
  glm::vec3 centre{0.f};
  float radius = 60.f, height = 30.f;

 protected:
  void Update() override {
    // At 0.08 radians per unit of Time::time() a full circle takes about 78.5 units; at angle 0
    // the camera stands on the -z side of the centre.
    const float angle = float(Time::time()) * 0.08f;
    transform()->SetPosition(centre + glm::vec3(std::sin(angle) * radius, height, -std::cos(angle) * radius));
    // The position must be set first, since the direction is taken from it.
    transform()->SetForward(centre - transform()->position());
  }
};

class Stage : public Component {
 public:
  SceneObject* persistent = nullptr;
  Orbit* orbit = nullptr;

 protected:
  void Start() override { StartRoutine(DoStart()); }

 private:
  Routine DoStart() {
    Transform* root = &persistent->transform();
    VELights::CreateGlobalLights(root);
    SkyBoxesManager::InitSkyBoxesManager();
    SceneObject* renderers = SceneObject::Create("Renderers", root);
    ObjectsPool<RendererInstance>::instance().Create(&renderers->transform(), 4096, 256);
    CloudsManager::InitCloudsManager(root);
    ParticlesManager::InitParticlesManager(root);
    PaintingsManager::InitPaintingsManager(root);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
    co_await MapsManager::InitMapsManager(root);
    // Lives in the coroutine's frame, so the callback's reference stays valid across the wait; it
    // stays false unless a good result arrives.
    bool built = false;
    co_await MapsManager::BuildGameMap(MapsManager::LOBBY_MAP, nullptr, [&](MapBuildResult result) {
      built = result == MapBuildResult::Built || result == MapBuildResult::AlreadyBuilt;
    });
    MapData* lobby = MapsManager::GetGameMapData(MapsManager::LOBBY_MAP);
    if (!built || lobby == nullptr) {
      Log::Error("Showcase", "the Lobby map could not be read");
      co_return;
    }
    SkyBoxesManager::ShowSkyBox();
    MapsManager::ShowChunkRenderers(lobby);
    // A box from (0,0,0) to (64,20,40) gives centre (32,10,20), radius 64 * 0.75 = 48 and height
    // 20 * 0.9 + 10 = 28.
    const glm::vec3 lo(lobby->meta->realMinBlock), hi(lobby->meta->realMaxBlock);
    orbit->centre = (lo + hi) * 0.5f;
    orbit->radius = std::max(hi.x - lo.x, hi.z - lo.z) * 0.75f;
    orbit->height = (hi.y - lo.y) * 0.9f + 10.f;
  }
};

}  // namespace

void BuildShowcase(SceneObject* persistentRoot) {
  SceneObject* sound = SceneObject::Create("Sound", &persistentRoot->transform());
  sound->AddComponent<VEAudioPlayer>()->InitVEComponent();

  SceneObject::Create("SharedResources", &persistentRoot->transform())
      ->AddComponent<VESharedResources>(VESharedResources::LoadFields(Paths::DataDir()));

  SceneObject* eye = SceneObject::Create("MainCamera");
  eye->AddComponent<Camera>()->MakeMain();
  eye->AddComponent<LensFlareLayer>();
  Orbit* orbit = eye->AddComponent<Orbit>();
  ParticlesManager::mainCamera(&eye->transform());

  Stage* stage = SceneObject::Create("Stage")->AddComponent<Stage>();
  // Both pointers must be set before Stage's routine runs, which uses them unchecked.
  stage->persistent = persistentRoot;
  stage->orbit = orbit;
}
