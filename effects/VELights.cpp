/*
 * Creates the sun and the weapon light under the persistent root and answers, for the lens flare,
 * whether the map hides the sun. CreateGlobalLights installs that test as a hook, and Reset
 * removes it.
 */
#include "effects/VELights.h"

#include "engine/core/SceneObject.h"
#include "engine/geometry/Ray.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "frame/resources/VESharedResources.h"
#include "world/MapPhysical.h"
#include "world/MapsManager.h"

namespace {

// Both lights share one angle and differ in intensity and in the layers their mask selects.
engine::Light* CreateLight(engine::Transform* persistent, const char* name, float intensity, uint32_t mask) {
  engine::Transform* object = TransformEx::CreateChild(persistent, name);
  object->SetLocalEulerAngles(VELights::_sunLightAngle);
  auto* light = object->sceneObject()->AddComponent<engine::Light>();
  light->color = glm::vec3(1.f);
  light->intensity = intensity;
  light->cullingMask = mask;
  return light;
}

}  // namespace

void VELights::CreateGlobalLights(engine::Transform* persistent) {
  // One bit per layer, so the sun leaves the weapon layer to the second light.
  mainLight = CreateLight(persistent, "MainLight", 0.6f,
                          (1u << VEConfiguration::LayerTpvModels) | (1u << VEConfiguration::LayerParticles));
  mainLight->flare = VESharedResources::sunLensFlare();
  fpvWeaponLight = CreateLight(persistent, "FPVWeaponLight", 0.5f, 1u << VEConfiguration::LayerWeapons);
  engine::LensFlareLayer::blocked = &SunBlocked;
}

bool VELights::SunBlocked(const glm::vec3& from, const glm::vec3& toward) {
  // Looked up at each call, so a change of map needs no new hook; without a map nothing blocks.
  const MapData* map = MapsManager::activated;
  return map != nullptr &&
         MapPhysical::CheckBlockRaycast(*map, engine::Ray(from, toward), SUN_RAY_LENGTH).has_value();
}

void VELights::Reset() {
  // Only the pointers are dropped; the light objects are not destroyed here.
  mainLight = nullptr;
  fpvWeaponLight = nullptr;
  engine::LensFlareLayer::blocked = nullptr;
}
