#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The weapons as the game starts them, once, under the persistent root: the catalogue with our weapon
// models as templates, the muzzle flash and casing managers with their families. Everything made here
// lives for the whole process; the bullet pools and the hooks are the start-up's.
class WeaponsSetup {
 public:
  static void Start(engine::Transform* root);
  // The muzzle flash families (two variants per category) and the shell families with the casing
  // ejection clips; returns the inactive holder of their templates.
  static engine::SceneObject* StartEffectManagers(engine::Transform* root);
  // Forgets the catalogue, the managers, the loadout and crosshair stores and the bullet pools (tests).
  static void Reset();
};
