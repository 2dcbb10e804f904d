/*
 * Builds a box character under a scaled root and gives all its boxes one material, so a change of
 * skin or tint reaches every part at once.
 */
#include "weapons/MobBase.h"

#include "engine/core/SceneObject.h"
#include "weapons/MobSkinsManager.h"
#include "world/RendererInstance.h"

void MobBase::InitVEComponent() {
  VEComponent::InitVEComponent();
  _root = CreateChild("R");
  _root->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  // Parts are measured in sixteenths: a box 16 long becomes 1 unit.
  _root->SetLocalScale(glm::vec3(1.0f / 16.0f));
  if (meta != nullptr) _root->SetLocalPosition(meta->adjustPosition);
  // The parts must exist before the loop below, which hands the material only to boxes already
  // under the root.
  DoCreateMobRenderers();
  _skinMaterial = MobSkinsManager::skinMaterial();
  for (RendererInstance* box : _root->sceneObject()->GetComponentsInChildren<RendererInstance>(true))
    box->sharedMaterial(_skinMaterial);
}

void MobBase::CleanVEComponent() {
  VEComponent::CleanVEComponent();
  // Writes to the skin material, so InitVEComponent must have run first.
  skinColor(glm::vec4(1.0f));
  localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (meta == nullptr) return;
  // Without a default skin the last texture stays.
  if (const auto skin = MobSkinsManager::GetDefaultSkin(meta->id)) skinTexture(skin->skin);
}

std::shared_ptr<engine::Texture2D> MobBase::skinTexture() const {
  return _skinMaterial->mainTexture;
}

void MobBase::skinTexture(std::shared_ptr<engine::Texture2D> value) {
  _skinMaterial->mainTexture = std::move(value);
}

void MobBase::setRotateAngle(MobRenderer& part, float x, float y, float z) {
  part.rotateAngleX(x);
  part.rotateAngleY(y);
  part.rotateAngleZ(z);
}
