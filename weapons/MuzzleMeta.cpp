/*
 * Pools muzzle flashes, with one list of copies per template. InitMuzzleMeta fills the lists with
 * switched-off copies, and Spawn lends one by switching it on; switching it off again is all it
 * takes to return it.
 */
#include "weapons/MuzzleMeta.h"

#include "engine/core/Random.h"
#include "frame/TransformEx.h"

void MuzzleMeta::InitMuzzleMeta(engine::Transform* root) {
  _root = root;
  _instances.assign(templates.size(), {});
  for (size_t i = 0; i < templates.size(); ++i) PreCreateTemplates(i, initSize);
}

void MuzzleMeta::PreCreateTemplates(size_t templateIndex, int count) {
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*templates[templateIndex], _root);
    copy->SetActive(false);
    _instances[templateIndex].push_back(&copy->transform());
  }
}

engine::Transform* MuzzleMeta::Spawn(engine::Transform* container) {
  // The sizes differ until InitMuzzleMeta has run, or when templates changed afterwards; the index
  // drawn below could then lie outside _instances.
  if (templates.empty() || _instances.size() != templates.size()) return nullptr;
  const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
  auto findFree = [&]() -> engine::Transform* {
    for (engine::Transform* t : _instances[index])
      if (!t->sceneObject()->activeSelf()) return t;
    return nullptr;
  };
  engine::Transform* flash = findFree();
  if (flash == nullptr) {
    // Only the drawn variant grows. With a deltaSize of 0 nothing is added, and the second search
    // also comes back empty.
    PreCreateTemplates(index, deltaSize);
    flash = findFree();
  }
  if (flash == nullptr) return nullptr;
  if (container != nullptr) TransformEx::NormalizeToParent(flash, container);
  flash->sceneObject()->SetActive(true);
  return flash;
}

bool MuzzleMeta::Owns(const engine::Transform* flash) const {
  for (const auto& list : _instances)
    for (const engine::Transform* t : list)
      if (t == flash) return true;
  return false;
}
