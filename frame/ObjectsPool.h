#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/TransformEx.h"

// The pool of one component type T (a VEComponent). Free instances are the ones whose own active
// flag is off; they wait under `container`. Instances are never destroyed and the pool never
// shrinks; only instances the pool made are ever handed out. Finding a free one is a scan from
// the start, so busy pools are sized at start-up.
template <class T>
class ObjectsPool {
 public:
  // The single pool of T, created empty on first use.
  static ObjectsPool<T>& instance() {
    if (!_instance) _instance.reset(new ObjectsPool<T>());
    return *_instance;
  }
  // Forgets the pool of T; for tests, whose engines (and with them the instances) come and go.
  static void ResetInstance() { _instance.reset(); }

  engine::Transform* container = nullptr;

  // Starts a new cache (forgetting any earlier one) holding initSize inactive instances.
  void Create(engine::Transform* poolContainer, int initSize, int deltaSize) {
    container = poolContainer;
    _deltaSize = deltaSize;
    _cache = {};
    _cache.reserve(static_cast<size_t>(initSize > 0 ? initSize : 0));
    MakeInstances(initSize, _cache);
  }

  T* Get() { return Get(nullptr); }

  // A free instance, active and cleaned; the pool grows by the growth step when none is free.
  // Under `parent` with a reset local transform and the parent's layer, or else left under the
  // container at the world origin.
  T* Get(engine::Transform* parent) {
    T* item = FindFree();
    if (item == nullptr) {
      engine::Log::Info("ObjectsPool", "Need to create new instances: " + std::to_string(_deltaSize));
      std::vector<T*> grown;
      MakeInstances(_deltaSize, grown);
      if (grown.empty()) return nullptr;  // a growth step below 1: nothing to hand out
      _cache.insert(_cache.end(), grown.begin(), grown.end());
      item = grown.front();
    }
    item->active(true);
    item->CleanVEComponent();
    if (parent != nullptr) {
      item->parent(parent);
    } else {
      item->position(glm::vec3(0.0f));
      item->rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      item->scale(glm::vec3(1.0f));
    }
    return item;
  }

  // Takes an instance back: under the container (with its layer), cleaned, inactive.
  void Release(T* item) {
    if (item == nullptr) return;
    if (item->parent() != container) item->parent(container);
    item->CleanVEComponent();
    item->active(false);
  }

  // Every T on t and its descendants, inactive included, from the last found (pre-order) to the first.
  void ReleaseAll(engine::Transform* t) {
    const std::vector<T*> found = t->sceneObject()->template GetComponentsInChildren<T>(true);
    for (auto at = found.rbegin(); at != found.rend(); ++at) Release(*at);
  }

  // The T on each direct child of t, from the last child to the first; children without one are skipped.
  void ReleaseFirstLevel(engine::Transform* t) {
    std::vector<engine::Transform*> children;
    for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i));
    for (auto at = children.rbegin(); at != children.rend(); ++at)
      if (T* item = (*at)->sceneObject()->template GetComponent<T>()) Release(item);
  }

  const std::vector<T*>& cache() const { return _cache; }
  int deltaSize() const { return _deltaSize; }

 private:
  ObjectsPool() = default;

  T* FindFree() const {
    for (T* item : _cache)
      if (!item->active()) return item;
    return nullptr;
  }

  void MakeInstances(int count, std::vector<T*>& into) {
    for (int i = 0; i < count; ++i) {
      T* item = TransformEx::CreateChild<T>(container, "I");
      item->InitVEComponent();
      into.push_back(item);
      item->active(false);
    }
  }

  static inline std::unique_ptr<ObjectsPool<T>> _instance;

  int _deltaSize = 0;
  std::vector<T*> _cache;
};
