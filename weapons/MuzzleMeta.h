#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "weapons/WeaponEnums.h"

// One muzzle flash family: copies of each of its flash variants, free while switched off.
struct MuzzleMeta {
  MuzzleCategory category = MuzzleCategory::Pistols;
  int initSize = 6;
  int deltaSize = 2;
  std::vector<const engine::SceneObject*> templates;  // not owned
  engine::Transform* _root = nullptr;
  std::vector<std::vector<engine::Transform*>> _instances;

  void InitMuzzleMeta(engine::Transform* root);
  void PreCreateTemplates(size_t templateIndex, int count);
  // A flash of a variant drawn at random, switched on under the container; none for a family without
  // variants or one that cannot grow.
  engine::Transform* Spawn(engine::Transform* container);
  bool Owns(const engine::Transform* flash) const;
};
