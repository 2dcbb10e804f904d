/*
 * Lends out shell models by category through static calls that reach the one started manager, and
 * quietly does nothing while none is started.
 */
#include "weapons/CasingsManager.h"

void CasingsManager::StartCasingsManager() {
  InitVEComponent();
  _instance = this;
  simpleCasingMeta.InitSimpleCasingMeta(_transform);
  for (ShellMeta& meta : shellMetas) meta.InitShellMeta(_transform);
}

engine::Transform* CasingsManager::SpawnShell(ShellCategory category) {
  if (_instance == nullptr) return nullptr;
  // The first family with the category wins, so a later duplicate is never used.
  for (ShellMeta& meta : _instance->shellMetas)
    if (meta.category == category) return meta.Spawn();
  return nullptr;
}

void CasingsManager::ReleaseShell(engine::Transform* shell) {
  if (shell == nullptr || _instance == nullptr) return;
  // Taking the shell back from its borrower keeps it from being moved or hidden along with that
  // borrower.
  shell->SetParent(_instance->_transform, true);
  shell->sceneObject()->SetActive(false);
}

void CasingsManager::SpawnSimpleCasing(engine::Transform* point, ShellCategory category) {
  if (_instance == nullptr) return;
  engine::Transform* shell = SpawnShell(category);
  if (shell == nullptr) return;
  _instance->simpleCasingMeta.Spawn(point, shell);
}
