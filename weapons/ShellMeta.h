#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "weapons/WeaponEnums.h"

// One shell family of the casings manager: copies of one shell model, free while switched off.
struct ShellMeta {
  ShellCategory category = ShellCategory::Large;
  const engine::SceneObject* templateObject = nullptr;  // not owned
  int initSize = 64;
  int deltaSize = 8;
  engine::Transform* _root = nullptr;
  std::vector<engine::Transform*> _instances;

  void InitShellMeta(engine::Transform* root);
  void PreCreateShells(int count);
  // A free shell model, switched on and left under the root; none when the family cannot grow.
  engine::Transform* Spawn();
};
