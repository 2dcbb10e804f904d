#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), handle_(ObjectHandle::Allocate(this)) {}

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
    raw->activeInHierarchy_ = owner->activeInHierarchy_;
    owner->children_.push_back(std::move(object));
  } else {
    Engine::Current().AdoptRoot(std::move(object));
  }
  return raw;
}

void SceneObject::Destroy(SceneObject* object) {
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

void SceneObject::Teardown() {
  tornDown_ = true;
  destroyed_ = true;
  activeInHierarchy_ = false;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Teardown();
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->Destroyed();
}

}  // namespace engine
