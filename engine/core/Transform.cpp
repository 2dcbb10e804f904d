/*
 * Keeps each object's local pose as the source and derives the world matrix, its inverse and the
 * world rotation only when they are read. Local setters store a changed value and call Invalidate,
 * which marks the subtree; world getters go through Refresh, which brings the ancestors up to date
 * first. World-space setters convert their value into the parent's space and hand it to the local
 * setters. The caches are mutable, so even const reads may write them.
 */
#include "engine/core/Transform.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Scaling the rotation's columns equals translation * rotation * scale: a point is scaled, then
// turned, then moved. A scale of (2, 1, 1) doubles only the first column, the image of the local x
// axis.
glm::mat4 Trs(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.0f);
  return m;
}

// Bit-for-bit equal (so -0 and 0 differ, a NaN equals its own bits): an unchanged value needs no refresh.
template <class V>
bool Same(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// A zero parent scale cannot be undone, so the value passes through: 6 by 2 gives 3, 6 by 0 gives
// 6.
float SafeDivide(float value, float by) {
  return by != 0.0f ? value / by : value;
}

}  // namespace

void Transform::SetLocalPosition(const glm::vec3& value) {
  if (Same(localPosition_, value)) return;
  localPosition_ = value;
  Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& value) {
  // Normalised before the comparison because the stored rotation is the normalised one.
  const glm::quat normalized = glm::normalize(value);
  if (Same(localRotation_, normalized)) return;
  localRotation_ = normalized;
  Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& value) {
  if (Same(localScale_, value)) return;
  localScale_ = value;
  Invalidate();
}

void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  const glm::quat normalized = glm::normalize(rotation);
  if (Same(localPosition_, position) && Same(localRotation_, normalized) && Same(localScale_, scale)) return;
  localPosition_ = position;
  localRotation_ = normalized;
  localScale_ = scale;
  Invalidate();
}

glm::vec3 Transform::position() const {
  return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& value) {
  const Transform* p = parent();
  // The w of 1 lets the parent's translation take part. Under an unrotated parent at x = 10 with
  // scale 2, world x = 14 becomes local x = 2.
  SetLocalPosition(p != nullptr ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(value, 1.0f)) : value);
}

glm::quat Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& value) {
  const Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse must stand on the left to leave the
  // local part.
  SetLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * value : value);
}

// Multiplies the scales up the chain axis by axis and ignores rotations between them; it walks to
// the root on each call, as nothing here is cached.
glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
  return Orientation::ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(Orientation::FromEuler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return Orientation::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(Orientation::FromEuler(degrees));
}

glm::vec3 Transform::forward() const {
  return rotation() * Orientation::FORWARD;
}
glm::vec3 Transform::right() const {
  return rotation() * Orientation::RIGHT;
}
glm::vec3 Transform::up() const {
  return rotation() * Orientation::UP;
}
void Transform::SetForward(const glm::vec3& direction) {
  SetRotation(Orientation::LookRotation(direction));
}
void Transform::SetRight(const glm::vec3& direction) {
  SetRotation(Orientation::FromToRotation(Orientation::RIGHT, direction));
}
void Transform::SetUp(const glm::vec3& direction) {
  SetRotation(Orientation::FromToRotation(Orientation::UP, direction));
}

void Transform::Rotate(const glm::vec3& degrees) {
  // The turn goes on the right so that it acts in the object's own frame; on the left it would act
  // about the parent's axes.
  SetLocalRotation(localRotation_ * Orientation::FromEuler(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  // Must come before the test below: the refresh it may trigger is what sets inverseStale_.
  const glm::mat4& world = localToWorldMatrix();
  if (inverseStale_) {
    inverseWorld_ = glm::inverse(world);
    inverseStale_ = false;
  }
  return inverseWorld_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
  // Uses the rotation alone, so position and scale have no effect and the length is kept.
  return rotation() * direction;
}

Transform* Transform::parent() const {
  return owner_.parent_ != nullptr ? &owner_.parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject* target = newParent != nullptr ? newParent->sceneObject() : nullptr;
  if (target == owner_.parent_) return;
  // IsChildOf also holds for the transform itself, so this refuses self-parenting too. A cycle
  // would leave the walks up through parent() without an end.
  if (newParent != nullptr && newParent->IsChildOf(this)) {
    Log::Warning("Transform", "refused to move " + owner_.name() + " under its own descendant");
    return;
  }
  // Captured before Reattach, while the world pose still derives from the old parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  owner_.Reattach(target);
  if (worldPositionStays) {
    if (newParent != nullptr) {
      const glm::vec3 parentScale = newParent->lossyScale();
      // Fields are written directly, since the single Invalidate below serves all three.
      localPosition_ = glm::vec3(newParent->worldToLocalMatrix() * glm::vec4(worldPosition, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRotation);
      localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                     SafeDivide(worldScale.z, parentScale.z)};
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the walk: the whole moved subtree must be recomputed
  Invalidate();
  owner_.RefreshActive(target != nullptr ? target->activeInHierarchy() : true);
}

int Transform::childCount() const {
  return owner_.childCount();
}

Transform* Transform::GetChild(int index) const {
  return &owner_.GetChild(index)->transform_;
}

// For "Body/Head" the first pass finds Body and the second looks for Head among its children. A
// missing name ends the loop with null; an empty path never leaves the owner and also gives null.
Transform* Transform::Find(std::string_view path) const {
  const SceneObject* at = &owner_;
  while (at != nullptr && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at != nullptr && at != &owner_ ? const_cast<Transform*>(&at->transform_) : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* at = this; at != nullptr; at = at->parent())
    if (at == ancestor) return true;
  return false;
}

void Transform::Invalidate() {
  // A dirty transform has only dirty descendants, so the walk can stop here and repeated changes
  // between reads stay cheap.
  if (dirty_) return;
  dirty_ = true;
  for (const auto& child : owner_.children_) child->transform_.Invalidate();
}

// Calls on the parent refresh it first, recursively up to the root. A clean transform therefore
// has clean ancestors, which is what lets Invalidate stop early.
void Transform::Refresh() const {
  if (!dirty_) return;
  const glm::mat4 local = Trs(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorldMatrix() * local;
    // Renormalised so that rounding errors do not build up down a deep hierarchy.
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  inverseStale_ = true;
  dirty_ = false;
}

}  // namespace engine
