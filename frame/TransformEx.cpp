#include "frame/TransformEx.h"

namespace {

void SetLayerOnSubtree(engine::SceneObject* object, int layer) {
  object->SetLayer(layer);
  for (int i = 0; i < object->childCount(); ++i) SetLayerOnSubtree(object->GetChild(i), layer);
}

}  // namespace

void TransformEx::SetLayerForAllChildren(engine::Transform* transform, int layer) {
  SetLayerOnSubtree(transform->sceneObject(), layer);
}

void TransformEx::Normalize(engine::Transform* transform) {
  transform->SetLocalPose(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
}

void TransformEx::AttackToParent(engine::Transform* transform, engine::Transform* parent) {
  transform->SetParent(parent, false);  // the pose is reset right after: no need to keep it
  Normalize(transform);
}

void TransformEx::NormalizeToParent(engine::Transform* transform, engine::Transform* parent) {
  AttackToParent(transform, parent);
  if (parent != nullptr) SetLayerForAllChildren(transform, parent->sceneObject()->layer());
}

engine::Transform* TransformEx::CreateChild(engine::Transform* transform, const std::string& name) {
  engine::Transform* child = &engine::SceneObject::Create(name, transform)->transform();
  if (transform != nullptr) SetLayerForAllChildren(child, transform->sceneObject()->layer());
  return child;
}

engine::Transform* TransformEx::CreateChild(engine::Transform* transform, const std::string& name,
                                            const glm::vec3& localPosition) {
  engine::Transform* child = CreateChild(transform, name);
  child->SetLocalPosition(localPosition);
  return child;
}
