/*
 * Hands out muzzle flashes from the per-category pools and takes them back by moving them under
 * the manager, all through the one instance that StartMuzzlesManager registers. Without that
 * instance, spawning yields null and releasing does nothing.
 */
#include "weapons/MuzzlesManager.h"

void MuzzlesManager::StartMuzzlesManager() {
  InitVEComponent();
  _instance = this;
  for (MuzzleMeta& meta : muzzleMetas) meta.InitMuzzleMeta(_transform);
}

engine::Transform* MuzzlesManager::SpawnMuzzle(MuzzleCategory category, engine::Transform* container) {
  if (_instance == nullptr) return nullptr;
  for (MuzzleMeta& meta : _instance->muzzleMetas)
    if (meta.category == category) return meta.Spawn(container);
  return nullptr;
}

void MuzzlesManager::ReleaseMuzzle(engine::Transform* flash) {
  if (flash == nullptr || _instance == nullptr) return;
  bool owned = false;
  for (const MuzzleMeta& meta : _instance->muzzleMetas) owned = owned || meta.Owns(flash);
  if (!owned) return;
  flash->SetParent(_instance->_transform, true);
  flash->sceneObject()->SetActive(false);
}

void MuzzlesManager::ReleaseMuzzles(engine::Transform* container) {
  if (container == nullptr) return;
  // A release reparents the child and shortens the list, so counting down keeps the remaining
  // indices valid.
  for (int i = container->childCount() - 1; i >= 0; --i) ReleaseMuzzle(container->GetChild(i));
}
