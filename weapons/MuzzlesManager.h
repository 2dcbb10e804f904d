#pragma once

#include <vector>

#include "frame/VEComponent.h"
#include "weapons/MuzzleMeta.h"

// The muzzle flashes by muzzle family. Registered as the single instance when started and alive from
// then on; every pool only grows.
class MuzzlesManager : public VEComponent {
 public:
  static inline MuzzlesManager* _instance = nullptr;
  std::vector<MuzzleMeta> muzzleMetas;

  void StartMuzzlesManager();

  // A flash of the family under the container; none without a family of that category.
  static engine::Transform* SpawnMuzzle(MuzzleCategory category, engine::Transform* container);
  // Back under the manager, switched off. Nothing for none or for an object that is no flash.
  static void ReleaseMuzzle(engine::Transform* flash);
  // Every flash among the container's children, the last child first; other children stay.
  static void ReleaseMuzzles(engine::Transform* container);

  static void Reset() { _instance = nullptr; }
};
