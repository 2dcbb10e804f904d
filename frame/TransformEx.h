#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

template <class T>
class ObjectsPool;

// Child creation with a normalised local transform and the parent's layer, and layers set on
// whole subtrees.
class TransformEx {
 public:
  // The object and every descendant, inactive ones included.
  static void SetLayerForAllChildren(engine::Transform* transform, int layer);
  // Local position 0, rotation identity, scale 1.
  static void Normalize(engine::Transform* transform);
  // Plain reparent, then Normalize.
  static void AttackToParent(engine::Transform* transform, engine::Transform* parent);
  // AttackToParent, then the parent's layer on the whole subtree (no layer change for no parent).
  static void NormalizeToParent(engine::Transform* transform, engine::Transform* parent);

  static engine::Transform* CreateChild(engine::Transform* transform, const std::string& name);
  static engine::Transform* CreateChild(engine::Transform* transform, const std::string& name,
                                        const glm::vec3& localPosition);

  // A new child object carrying a new T, which is not initialised: the caller calls its
  // InitVEComponent right away.
  template <class T>
  static T* CreateChild(engine::Transform* transform, const std::string& name) {
    return CreateChild(transform, name)->sceneObject()->template AddComponent<T>();
  }
  template <class T>
  static T* CreateChild(engine::Transform* transform, const std::string& name,
                        const glm::vec3& localPosition) {
    return CreateChild(transform, name, localPosition)->sceneObject()->template AddComponent<T>();
  }

  // Every T on the transform and its descendants, inactive included, back to the pool of T.
  template <class T>
  static void ReleaseChildren(engine::Transform* transform) {
    ObjectsPool<T>::instance().ReleaseAll(transform);
  }
};

#include "frame/ObjectsPool.h"
