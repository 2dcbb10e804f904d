#pragma once

#include <unordered_map>

namespace engine {

class Component;
class SceneObject;
class Transform;

// What a copied object tree maps: each original object and component to its copy. Components use it
// after the copy is complete to point their references into the copy; a reference to something outside
// the copied tree maps to itself.
class CloneMap {
 public:
  void Add(const SceneObject* original, SceneObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }

  SceneObject* Map(SceneObject* original) const {
    auto at = objects_.find(original);
    return at == objects_.end() ? original : at->second;
  }
  // The copy's transform for a transform of the copied tree.
  Transform* Map(Transform* original) const;
  template <class T>
  T* Map(T* original) const {
    auto at = components_.find(original);
    return at == components_.end() ? original : static_cast<T*>(at->second);
  }

 private:
  std::unordered_map<const SceneObject*, SceneObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
