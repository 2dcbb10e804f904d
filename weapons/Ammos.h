#pragma once

namespace engine {
class Transform;
}

// The two ammunition pools the start-up creates under the persistent root: "SimpleBullets" (256, growing
// by 32) and "ProjectileBullets" (32, growing by 4).
class Ammos {
 public:
  static constexpr int SIMPLE_INIT = 256;
  static constexpr int SIMPLE_DELTA = 32;
  static constexpr int PROJECTILE_INIT = 32;
  static constexpr int PROJECTILE_DELTA = 4;

  static void CreatePools(engine::Transform* persistentRoot);
  // The same pools in containers the start-up has made.
  static void CreatePools(engine::Transform* simpleContainer, engine::Transform* projectileContainer);
  // Forgets both pools and the tracer's shared mesh and material (tests).
  static void ResetPools();
};
