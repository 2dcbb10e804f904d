#include "weapons/CasingsManager.h"

void CasingsManager::StartCasingsManager() {
  InitVEComponent();
  _instance = this;
  for (ShellMeta& meta : shellMetas) meta.InitShellMeta(_transform);
}

engine::Transform* CasingsManager::SpawnShell(ShellCategory category) {
  if (_instance == nullptr) return nullptr;
  for (ShellMeta& meta : _instance->shellMetas)
    if (meta.category == category) return meta.Spawn();
  return nullptr;
}

void CasingsManager::ReleaseShell(engine::Transform* shell) {
  if (shell == nullptr || _instance == nullptr) return;
  shell->SetParent(_instance->_transform, true);
  shell->sceneObject()->SetActive(false);
}
