/*
 * Pools ejected casings and runs the short life of each. SimpleCasingMeta::Spawn takes a
 * switched-off casing, growing the pool when none is free, and hands it the shell. The casing
 * plays a random clip, and its DoRelease routine later calls ReleaseCasing, which parks shell and
 * casing under the root, switched off.
 */
#include "weapons/SimpleCasing.h"

#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "frame/TransformEx.h"
#include "weapons/WeaponsHooks.h"

void SimpleCasing::InitSimpleCasing(SimpleCasingMeta* meta) {
  InitVEComponent();
  _meta = meta;
  shellsContainer = CreateChild("Animation");
  _animation = shellsContainer->sceneObject()->AddComponent<engine::Animation>();
  for (const auto& clip : meta->clips)
    if (clip) _animation->AddClip(clip, clip->name);
}

void SimpleCasing::Spawn(engine::Transform* shell) {
  if (shell != nullptr) TransformEx::NormalizeToParent(shell, shellsContainer);
  if (_meta != nullptr && !_meta->clips.empty()) {
    // The upper bound of the integer Range is exclusive, which keeps the index below size(): three
    // clips give 0, 1 or 2.
    const auto& clip =
        _meta->clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_meta->clips.size())))];
    if (clip) _animation->Play(clip->name);
  }
  StartRoutine(DoRelease(engine::Random::Range(MIN_LIFE, MAX_LIFE)));
}

engine::Routine SimpleCasing::DoRelease(float seconds) {
  co_await engine::Wait::RealSeconds(seconds);
  WeaponsHooks::Play3DSound("shell-sound-" + std::to_string(engine::Random::Range(1, 5)),
                            position() + right() * 3.0f, 1.0f);
  if (_meta != nullptr) _meta->ReleaseCasing(this);
}

void SimpleCasingMeta::InitSimpleCasingMeta(engine::Transform* root) {
  _root = root;
  PreCreateCasings(initSize);
}

void SimpleCasingMeta::PreCreateCasings(int count) {
  for (int i = 0; i < count; ++i) {
    auto* casing = TransformEx::CreateChild<SimpleCasing>(_root, "Casing");
    casing->InitSimpleCasing(this);
    casing->active(false);
    _instances.push_back(casing);
  }
}

void SimpleCasingMeta::Spawn(engine::Transform* container, engine::Transform* shell) {
  auto findFree = [this]() -> SimpleCasing* {
    for (SimpleCasing* c : _instances)
      if (!c->active()) return c;
    return nullptr;
  };
  SimpleCasing* casing = findFree();
  if (casing == nullptr) {
    PreCreateCasings(deltaSize);
    casing = findFree();
  }
  if (casing == nullptr) {
    // Nothing carries the shell: it goes straight back to its family.
    if (shell != nullptr) {
      shell->SetParent(_root, true);
      shell->sceneObject()->SetActive(false);
    }
    return;
  }
  if (container != nullptr) casing->parent(container);
  // Switched on before Spawn, so that the release routine starts on an active casing. Being active
  // also marks the casing as taken for findFree.
  casing->active(true);
  casing->Spawn(shell);
}

void SimpleCasingMeta::ReleaseCasing(SimpleCasing* casing) {
  if (casing == nullptr) return;
  engine::Transform* shells = casing->shellsContainer;
  // Each SetParent takes a child out of the container, so the loop runs from the last index down.
  for (int i = shells->childCount() - 1; i >= 0; --i) {
    engine::Transform* shell = shells->GetChild(i);
    shell->SetParent(_root, true);
    shell->sceneObject()->SetActive(false);
  }
  casing->parent(_root);
  casing->active(false);
}
