#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "players/IPlayerAvatar.h"

class MobPlayer;
class PlayerBase;

// A player's box-model avatar as the player chain sees it: a pooled MobPlayer under the player, its
// motor driven by the chain's per-frame steps and its skin tint flashed on a hit.
class MobPlayerAvatar : public IPlayerAvatar {
 public:
  static constexpr float FLASH_TIME = 0.1f;

  explicit MobPlayerAvatar(MobPlayer* mob) : _mob(mob) {}
  // An avatar for the player from the character pool, under the player; none when no pool exists.
  static std::unique_ptr<IPlayerAvatar> Take(PlayerBase& player);

  MobPlayer* mob() const { return _mob; }

  bool avatarActive() const override;
  bool TestIntersectedWithRay(const engine::Ray& ray) const override;
  bool TestIntersectedWithSegments(const engine::Segment& segment) const override;
  bool FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                   bool& isHeadShoot) const override;
  void SetEquipedWeapon(int weaponId) override;
  void SetMotorFlags(bool isSneaking, bool isDashing) override;
  bool isTowarding() const override;
  float animationSpeed() const override;
  void animationSpeed(float value) override;
  void UpdateMotor() override;
  void SetWeaponPose(bool isAiming, int heldItemRight) override;
  void LookAtDirection(const glm::vec2& headDirection) override;
  glm::vec3 avatarForward() const override;
  void avatarForward(const glm::vec3& value) override;
  glm::vec3 avatarRight() const override;
  // White, to red and back to white, then white; the tint tween ends with the character.
  void FlashHit() override;
  engine::Transform* avatarTransform() const override;
  void SetInputingAttacking(bool value) override;
  void ApplyLocalSkin(const std::string& skinName) override;
  void SetEquipedCape(const std::optional<std::string>& capeName) override;
  void SetEquipedBanner(const std::optional<std::string>& bannerName) override;

 private:
  MobPlayer* _mob;
};
