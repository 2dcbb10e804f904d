#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/geometry/Ray.h"
#include "engine/geometry/Segment.h"

namespace engine {
class Transform;
}

// The box-model avatar as the player chain drives it. The avatars live in the weapons library, which
// builds on this one, so the player sees its avatar only through this interface.
class IPlayerAvatar {
 public:
  virtual ~IPlayerAvatar() = default;

  virtual bool avatarActive() const = 0;
  virtual bool TestIntersectedWithRay(const engine::Ray& ray) const = 0;
  virtual bool TestIntersectedWithSegments(const engine::Segment& segment) const = 0;
  // The first hit box in the order head, body, arms, legs that the segment crosses decides.
  virtual bool FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                           bool& isHeadShoot) const = 0;
  virtual void SetEquipedWeapon(int weaponId) = 0;

  // The motor: posture flags, whether it may turn the body, the walk animation speed, the pose step.
  virtual void SetMotorFlags(bool isSneaking, bool isDashing) = 0;
  virtual bool isTowarding() const = 0;
  virtual float animationSpeed() const = 0;
  virtual void animationSpeed(float value) = 0;
  virtual void UpdateMotor() = 0;
  // Aiming flag and right-hand held item of the motor.
  virtual void SetWeaponPose(bool isAiming, int heldItemRight) = 0;

  // Look direction in degrees (x pitch, y yaw).
  virtual void LookAtDirection(const glm::vec2& headDirection) = 0;
  virtual glm::vec3 avatarForward() const = 0;
  virtual void avatarForward(const glm::vec3& value) = 0;
  virtual glm::vec3 avatarRight() const = 0;
  // White to red and back on the skin tint.
  virtual void FlashHit() = 0;

  // What the local player adds; an avatar that has no such part ignores the call.
  // The model's root, put under the player's third-person container; none keeps it where it is.
  virtual engine::Transform* avatarTransform() const { return nullptr; }
  // The attack input is held (the third-person arm swing).
  virtual void SetInputingAttacking(bool /*value*/) {}
  // The texture of the local "Player" skin of that name; unchanged when there is none.
  virtual void ApplyLocalSkin(const std::string& /*skinName*/) {}
  virtual void SetEquipedCape(const std::optional<std::string>& /*capeName*/) {}
  virtual void SetEquipedBanner(const std::optional<std::string>& /*bannerName*/) {}
};
