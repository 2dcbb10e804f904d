#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/TransformEx.h"

// Base of every game component that lives on a scene object.
//
// Two-step lifecycle that the engine does not call by itself: whoever brings the component into
// being calls InitVEComponent exactly once, right after creation (pools, owners after a generic
// CreateChild, scene components on themselves when they first start). CleanVEComponent returns
// it to its idle state; pools call it on every hand-out and every return. Overrides of both call
// the base first.
//
// Shortcuts are properties: `x()` reads, `x(value)` writes. They go through the transform and
// object cached by InitVEComponent, so none may be used before it has run.
class VEComponent : public engine::Component {
 public:
  virtual void InitVEComponent();
  virtual void CleanVEComponent() {}

  operator engine::Transform*() const { return _transform; }  // NOLINT: implicit by design

  // The object's own active flag (not the hierarchy's).
  bool active() const { return _sceneObject->activeSelf(); }
  void active(bool value) { _sceneObject->SetActive(value); }

  // Set: reparent, reset the local transform, give the subtree the parent's layer.
  engine::Transform* parent() const { return _transform->parent(); }
  void parent(engine::Transform* value) { TransformEx::NormalizeToParent(_transform, value); }
  // Set: reparent keeping the world pose and the layers.
  engine::Transform* simpleParent() const { return _transform->parent(); }
  void simpleParent(engine::Transform* value) { _transform->SetParent(value, true); }
  engine::Transform* firstChild() const {
    return _transform->childCount() > 0 ? _transform->GetChild(0) : nullptr;
  }

  glm::vec3 position() const { return _transform->position(); }
  void position(const glm::vec3& value) { _transform->SetPosition(value); }
  glm::quat rotation() const { return _transform->rotation(); }
  void rotation(const glm::quat& value) { _transform->SetRotation(value); }
  glm::vec3 localPosition() const { return _transform->localPosition(); }
  void localPosition(const glm::vec3& value) { _transform->SetLocalPosition(value); }
  glm::quat localRotation() const { return _transform->localRotation(); }
  void localRotation(const glm::quat& value) { _transform->SetLocalRotation(value); }
  // Euler angles in degrees (see engine/core/Orientation.h for the order).
  glm::vec3 euler() const { return _transform->eulerAngles(); }
  void euler(const glm::vec3& value) { _transform->SetEulerAngles(value); }
  glm::vec3 localEuler() const { return _transform->localEulerAngles(); }
  void localEuler(const glm::vec3& value) { _transform->SetLocalEulerAngles(value); }
  // The local scale.
  glm::vec3 scale() const { return _transform->localScale(); }
  void scale(const glm::vec3& value) { _transform->SetLocalScale(value); }

  // World axes; set turns the object so that the axis points along the vector.
  glm::vec3 forward() const { return _transform->forward(); }
  void forward(const glm::vec3& value) { _transform->SetForward(value); }
  glm::vec3 right() const { return _transform->right(); }
  void right(const glm::vec3& value) { _transform->SetRight(value); }
  glm::vec3 up() const { return _transform->up(); }
  void up(const glm::vec3& value) { _transform->SetUp(value); }

  // Turns by Euler angles about the object's own axes.
  void RotateArroundSelf(const glm::vec3& eulerDegrees) { _transform->Rotate(eulerDegrees); }

  engine::Transform* CreateChild(const std::string& name) {
    return TransformEx::CreateChild(_transform, name);
  }
  // A child carrying a new T, not initialised: call its InitVEComponent right away.
  template <class T>
  T* CreateChild() {
    return TransformEx::CreateChild<T>(_transform, "C");
  }
  template <class T>
  T* CreateChild(const std::string& name) {
    return TransformEx::CreateChild<T>(_transform, name);
  }

  // Set: the object and every descendant, inactive ones included.
  int layer() const { return _sceneObject->layer(); }
  void layer(int value) { TransformEx::SetLayerForAllChildren(_transform, value); }

 protected:
  engine::Transform* _transform = nullptr;
  engine::SceneObject* _sceneObject = nullptr;
};
