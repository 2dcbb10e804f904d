#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "frame/VEComponent.h"
#include "weapons/ShellMeta.h"
#include "weapons/SimpleCasing.h"

// The shell models by shell family (projectile bodies and ejected cases). Registered as the single
// instance when started and alive from then on; every pool only grows.
class CasingsManager : public VEComponent {
 public:
  static inline CasingsManager* _instance = nullptr;
  SimpleCasingMeta simpleCasingMeta;
  std::vector<ShellMeta> shellMetas;

  // Registers this manager and fills the pools of its families.
  void StartCasingsManager();

  // A shell model of the family, switched on under the manager (the caller attaches it); none when no
  // family has the category or no manager runs.
  static engine::Transform* SpawnShell(ShellCategory category);
  // An ejected casing of the family under the point, carrying a shell model of the family. Nothing
  // without a family of that category.
  static void SpawnSimpleCasing(engine::Transform* point, ShellCategory category);
  // Back under the manager, world placement kept, switched off. Nothing for none.
  static void ReleaseShell(engine::Transform* shell);

  // Forgets the instance (tests).
  static void Reset() { _instance = nullptr; }
};
