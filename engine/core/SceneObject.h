#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Transform.h"

namespace engine {

class CloneMap;
class Engine;

// A node of the scene: a name, an active flag, a render layer, a transform, components and
// children. Objects are owned by their parent or, at the top, by the engine's scene; create them
// with Create and end them with Destroy (deferred to the end of the frame).
class SceneObject {
 public:
  static constexpr int LAYER_COUNT = 32;

  // A new active object at the local origin; under `parent` when given, else a scene root.
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  // A deep copy of the original's tree under `parent` (null: a scene root): names, active flags, layers,
  // local poses and the components that can be cloned (Component::Clone; others are left out with one
  // warning per type). References inside the tree are moved onto the copy, then the copy goes live like
  // a new object: Awake and OnEnable as it activates, Start on the next frame step.
  static SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  static void ResetCloneWarnings();
  // Marks the object (and its subtree) for destruction at the end of the current frame.
  static void Destroy(SceneObject* object);
  // Keeps the object's root alive across scene loads.
  static void DontDestroyOnLoad(SceneObject* object);
  // The first scene root of that name (persistent roots included), or null.
  static SceneObject* FindRoot(std::string_view name);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Own flag, and whether the object and all its ancestors are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Render layer 0..31 of this object only (values outside are clamped).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const { return children_[static_cast<size_t>(index)].get(); }
  // A direct child by name, or null.
  SceneObject* FindChild(std::string_view name) const;

  ObjectHandle handle() const { return handle_; }
  bool isPersistent() const;
  bool isDestroyed() const { return destroyed_; }  // marked for destruction

  // Constructs T (a Component) with the arguments and attaches it. It wakes now when the object
  // is active in the hierarchy, else on its first activation.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
  }

  // Every T on this object and its descendants, depth-first pre-order (this object first).
  // Without includeInactive, objects inactive in the hierarchy are skipped.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

 private:
  friend class Transform;
  friend class Engine;
  friend class Component;

  explicit SceneObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_)
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    for (const auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  // Copies the original's children and components into this object (not yet active).
  void CopyContents(const SceneObject& original, CloneMap& map, std::vector<Component*>& copies);
  // Brings activeInHierarchy of the subtree in line with the flags and calls the components.
  void RefreshActive(bool parentActive);
  void MarkDestroyed();
  // Moves ownership of this object from its current owner to `parent` (null: the scene).
  void Reattach(SceneObject* parent);
  // Calls OnDisable and OnDestroy on the subtree before it is freed.
  void Teardown();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool tornDown_ = false;  // its OnDestroy hooks have run; it is about to be freed
  bool persistent_ = false;
  int layer_ = 0;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  ObjectHandle handle_;
};

}  // namespace engine
