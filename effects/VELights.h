#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Light;
class Transform;
}  // namespace engine

// The two directional lights of the world, made once at start-up under the persistent root: the sun,
// which lights the third-person models and the particles and carries the shared lens flare, and the light
// of the first-person weapon.
class VELights {
 public:
  static constexpr glm::vec3 _sunLightAngle{25.16297f, 89.77747f, 31.52747f};

  static inline engine::Light* mainLight = nullptr;
  static inline engine::Light* fpvWeaponLight = nullptr;

  // Also lets the cameras' lens flares see whether the shown map stands between them and the sun.
  static void CreateGlobalLights(engine::Transform* persistent);
  // Whether a block of the shown map lies on the way from a point toward the sun (within SUN_RAY_LENGTH).
  static bool SunBlocked(const glm::vec3& from, const glm::vec3& toward);
  static constexpr float SUN_RAY_LENGTH = 400.f;
  // Forgets the lights and the flare hook (tests, whose engines come and go).
  static void Reset();
};
