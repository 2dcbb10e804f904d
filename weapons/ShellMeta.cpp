/*
 * Pools copies of one shell model, with a switched-off copy counting as free. Spawn switches on
 * the first free one, and switching it off again is what returns it.
 */
#include "weapons/ShellMeta.h"

void ShellMeta::InitShellMeta(engine::Transform* root) {
  _root = root;
  PreCreateShells(initSize);
}

void ShellMeta::PreCreateShells(int count) {
  if (templateObject == nullptr) return;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*templateObject, _root);
    copy->SetActive(false);
    _instances.push_back(&copy->transform());
  }
}

engine::Transform* ShellMeta::Spawn() {
  auto findFree = [this]() -> engine::Transform* {
    for (engine::Transform* t : _instances)
      if (!t->sceneObject()->activeSelf()) return t;
    return nullptr;
  };
  engine::Transform* shell = findFree();
  if (shell == nullptr) {
    // Without a template nothing is added, and the second search ends in null.
    PreCreateShells(deltaSize);
    shell = findFree();
  }
  if (shell != nullptr) shell->sceneObject()->SetActive(true);
  return shell;
}
