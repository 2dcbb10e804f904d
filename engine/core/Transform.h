#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace engine {

class SceneObject;

// The pose of a scene object and its place in the hierarchy. Axes and Euler angles follow the
// frame described in engine/core/Orientation.h. The world pose is computed on demand and cached;
// any local change invalidates the cache of the whole subtree.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject* sceneObject() const { return &owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& value);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& value);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& value);
  // Position, rotation and scale in one change.
  void SetLocalPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& value);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& value);
  // World scale, approximate under rotated non-uniform parents.
  glm::vec3 lossyScale() const;

  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  void SetForward(const glm::vec3& direction);  // looks along it, up kept towards world up
  void SetRight(const glm::vec3& direction);    // shortest turn of the right axis onto it
  void SetUp(const glm::vec3& direction);       // shortest turn of the up axis onto it
  // Turns by Euler angles (degrees) about the object's own axes.
  void Rotate(const glm::vec3& degrees);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;

  Transform* parent() const;
  // Moves the object under `parent` (null: to the scene's roots), as the last child. With
  // worldPositionStays the world pose is kept; otherwise the local pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // A descendant by path of child names separated by '/', e.g. "Body/Head"; null when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

 private:
  void Invalidate();
  void Refresh() const;

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // Invariant: when a transform is dirty, so is every descendant.
  mutable bool dirty_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The inverse of world_, computed on first use after each refresh (children's SetPosition asks often).
  mutable glm::mat4 inverseWorld_{1.0f};
  mutable bool inverseStale_ = true;
};

}  // namespace engine
