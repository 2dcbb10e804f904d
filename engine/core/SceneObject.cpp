/*
 * Maintains the tree of scene objects: creation, deep copying, activation, reparenting and
 * teardown. An object is owned through a parent's children_ or the engine's roots, and Reattach
 * moves the unique_ptr between them. activeInHierarchy_ caches the parent's state combined with
 * activeSelf_, and RefreshActive pushes changes down the tree and has the components react.
 * Destruction has stages: Destroy marks the subtree and queues it, Teardown runs the hooks, and
 * the destructor frees what is left.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <typeindex>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), handle_(ObjectHandle::Allocate(this)) {}

// Children are cleared first by hand; by member order alone, components_ would go before
// children_.
SceneObject::~SceneObject() {
  ObjectHandle::Release(handle_);  // weak references read empty from here on
  children_.clear();
  components_.clear();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
  SceneObject* raw = object.get();
  if (parent != nullptr) {
    SceneObject* owner = parent->sceneObject();
    raw->parent_ = owner;
    // The new object has no components yet, so the flag can be copied without notifying anything.
    raw->activeInHierarchy_ = owner->activeInHierarchy_;
    owner->children_.push_back(std::move(object));
  } else {
    Engine::Current().AdoptRoot(std::move(object));
  }
  return raw;
}

namespace {
std::set<std::type_index>& WarnedTypes() {
  static std::set<std::type_index> warned;
  return warned;
}
}  // namespace

void SceneObject::ResetCloneWarnings() {
  WarnedTypes().clear();
}

Transform* CloneMap::Map(Transform* original) const {
  if (original == nullptr) return nullptr;
  return &Map(original->sceneObject())->transform();
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, Transform* parent) {
  if (parent != nullptr && parent->IsChildOf(&original.transform_)) {
    // Copied beside it first, so that the walk never meets its own copy.
    SceneObject* copy = Instantiate(original, nullptr);
    copy->transform_.SetParent(parent, false);
    return copy;
  }
  SceneObject* copy = Create(original.name_, parent);
  // Built inactive, so nothing wakes before the whole tree and its references are in place.
  copy->activeSelf_ = false;
  // Set directly, as Create took it from the parent. Children made in CopyContents inherit false
  // from here, so the whole copy stays dormant until SetActive below.
  copy->activeInHierarchy_ = false;
  copy->layer_ = original.layer_;
  const Transform& from = original.transform_;
  copy->transform_.SetLocalPose(from.localPosition(), from.localRotation(), from.localScale());
  CloneMap map;
  std::vector<Component*> copies;
  copy->CopyContents(original, map, copies);
  // Needs the finished map: a component may refer to one that was copied after it.
  for (Component* component : copies) component->RemapAfterClone(map);
  if (original.activeSelf_) copy->SetActive(true);
  return copy;
}

void SceneObject::CopyContents(const SceneObject& original, CloneMap& map, std::vector<Component*>& copies) {
  map.Add(&original, this);
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> clone = component->Clone();
    if (!clone) {
      const Component& skipped = *component;
      if (WarnedTypes().insert(std::type_index(typeid(skipped))).second)
        Log::Warning("SceneObject", std::string("a copied object goes without its ") +
                                        typeid(skipped).name() + " (that component cannot be cloned)");
      continue;
    }
    clone->enabled_ = component->enabled_;
    // Must come before Attach, since moving clone away leaves clone.get() null.
    map.Add(component.get(), clone.get());
    copies.push_back(clone.get());
    Attach(std::move(clone));
  }
  for (const auto& child : original.children_) {
    if (child->destroyed_) continue;
    SceneObject* copy = Create(child->name_, &transform_);
    // Copied as a bare flag: a child switched off in the original stays off when SetActive wakes
    // the copy's root.
    copy->activeSelf_ = child->activeSelf_;
    copy->layer_ = child->layer_;
    const Transform& from = child->transform_;
    copy->transform_.SetLocalPose(from.localPosition(), from.localRotation(), from.localScale());
    copy->CopyContents(*child, map, copies);
  }
}

void SceneObject::Destroy(SceneObject* object) {
  // The early return keeps an object from being queued twice, and skips a child whose ancestor is
  // already marked and will take it along.
  if (object == nullptr || object->destroyed_) return;
  object->MarkDestroyed();
  Engine::Current().QueueDestroy(object);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
  if (object == nullptr) return;
  while (object->parent_ != nullptr) object = object->parent_;
  object->persistent_ = true;
}

SceneObject* SceneObject::FindRoot(std::string_view name) {
  Engine& engine = Engine::Current();
  for (int i = 0; i < engine.rootCount(); ++i)
    if (engine.GetRoot(i)->name_ == name) return engine.GetRoot(i);
  return nullptr;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent this notifies nothing yet: activeSelf_ is stored, and the parent's
  // own RefreshActive applies it later.
  RefreshActive(parent_ != nullptr ? parent_->activeInHierarchy_ : true);
}

void SceneObject::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, LAYER_COUNT - 1);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

bool SceneObject::isPersistent() const {
  const SceneObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->persistent_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  components_.push_back(std::move(component));
  if (!tornDown_) raw->Refresh();
}

void SceneObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !tornDown_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Indexes, not iterators: the hooks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  // Passes the member and not the local now, because a hook above may have switched this object
  // again.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void SceneObject::MarkDestroyed() {
  destroyed_ = true;
  for (const auto& child : children_) child->MarkDestroyed();
}

void SceneObject::Reattach(SceneObject* parent) {
  std::unique_ptr<SceneObject> self;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    auto at =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    assert(at != siblings.end());
    // self holds the object between owners, so erasing the emptied slot does not delete it.
    self = std::move(*at);
    siblings.erase(at);
  } else {
    self = Engine::Current().ReleaseRoot(this);
  }
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
  } else {
    Engine::Current().AdoptRoot(std::move(self));
  }
}

// The flags are set first so that, if a hook calls back into this object, RefreshActive computes
// false and Attach skips its Refresh. Components are refreshed from the top down, while Destroyed
// runs from the bottom up, so an object's components get it after those of its children.
void SceneObject::Teardown() {
  tornDown_ = true;
  destroyed_ = true;
  activeInHierarchy_ = false;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Teardown();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Destroyed();
}

}  // namespace engine
