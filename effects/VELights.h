#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Light;
class Transform;
}  // namespace engine

// The two directional lights of the world, made once at start-up under the persistent root: the sun,
// which lights the third-person models and the particles, and the light of the first-person weapon.
class VELights {
 public:
  static constexpr glm::vec3 _sunLightAngle{25.16297f, 89.77747f, 31.52747f};

  static inline engine::Light* mainLight = nullptr;
  static inline engine::Light* fpvWeaponLight = nullptr;

  static void CreateGlobalLights(engine::Transform* persistent);
  // Forgets the lights (tests, whose engines come and go).
  static void Reset() {
    mainLight = nullptr;
    fpvWeaponLight = nullptr;
  }
};
