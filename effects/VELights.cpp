#include "effects/VELights.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"

namespace {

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
  mainLight = CreateLight(persistent, "MainLight", 0.6f,
                          (1u << VEConfiguration::LayerTpvModels) | (1u << VEConfiguration::LayerParticles));
  fpvWeaponLight = CreateLight(persistent, "FPVWeaponLight", 0.5f, 1u << VEConfiguration::LayerWeapons);
}
