#include "weapons/CasingsManager.h"

#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "frame/TransformEx.h"
#include "weapons/WeaponsHooks.h"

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

void CasingsManager::SpawnSimpleCasing(engine::Transform* point, ShellCategory category) {
  if (_instance == nullptr || point == nullptr || !_instance->_sceneObject->activeInHierarchy()) return;
  engine::Transform* shell = SpawnShell(category);
  if (shell == nullptr) return;
  TransformEx::NormalizeToParent(shell, point);
  shell->SetParent(_instance->_transform, true);  // ejected: it no longer follows the weapon
  _instance->StartRoutine(_instance->DoReleaseCasing(shell, engine::Random::Range(0.35f, 0.45f)));
}

engine::Routine CasingsManager::DoReleaseCasing(engine::Transform* shell, float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  WeaponsHooks::Play3DSound("shell-sound-" + std::to_string(engine::Random::Range(1, 5)),
                            shell->position() + shell->right() * 3.0f, 1.0f);
  ReleaseShell(shell);
}
