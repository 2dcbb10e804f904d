/*
 * Keeps a character's look as world pitch and yaw in degrees and turns its head parts to match. A
 * look given in the character's own frame becomes world angles first, then takes the same path.
 */
#include "weapons/MobBaseMoveable.h"

#include "engine/core/Orientation.h"

void MobBaseMoveable::InitVEComponent() {
  MobBase::InitVEComponent();
  motor = std::make_unique<MobMotor>(this);
}

void MobBaseMoveable::CleanVEComponent() {
  MobBase::CleanVEComponent();
  // The motor exists only after InitVEComponent, so that has to run before this reset.
  MobMotor& m = *motor;
  m.isTowarding = true;
  m.heldItemLeft = m.heldItemRight = m.animSpeed = 0.0f;
  m.isInputingAttacking = m.isRiding = m.isDashing = m.isSneaking = false;
  m._isAttacking = m.isAiming = m.isDead = false;
  for (MobRenderer* head : headBoxes) head->container->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MobBaseMoveable::skinTexture(std::shared_ptr<engine::Texture2D> value) {
  MobBase::skinTexture(std::move(value));
  OnSkinTextureUpdated();
}

void MobBaseMoveable::lookAtDirection(float pitch, float yaw) {
  _lookAtDirection = {pitch, yaw};
  // The direction is already stored here, so the aim pose can still read it when no head turns.
  if ((motor && motor->isDead) || headBoxes.empty()) return;
  // The right-hand factor applies first: a half turn about y, then the look itself.
  const glm::quat turn = engine::Orientation::FromEuler({pitch, yaw, 0.0f}) *
                         engine::Orientation::FromEuler({0.0f, 180.0f, 0.0f});
  for (MobRenderer* head : headBoxes) head->container->rotation(turn);
}

void MobBaseMoveable::localLookAtDirection(float pitch, float yaw) {
  const glm::vec3 local = engine::Orientation::FromEuler({pitch, yaw, 0.0f}) * engine::Orientation::FORWARD;
  const glm::vec3 world = _transform->TransformDirection(local);
  const glm::vec3 angles = engine::Orientation::ToEuler(engine::Orientation::LookRotation(world));
  lookAtDirection(angles.x, angles.y);
}
