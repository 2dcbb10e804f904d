/*
 * Lets the player chain drive a MobPlayer without knowing its type. Hit tests, facing and
 * equipment go straight to the character, while movement flags, speed and weapon pose are only
 * stored in its motor and show at the next UpdateMotor, so they should be set before it. The
 * character is held by plain pointer and is not released here.
 */
#include "weapons/MobPlayerAvatar.h"

#include <glm/geometric.hpp>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "players/PlayerBase.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"

namespace {

constexpr glm::vec4 WHITE(1.0f);
constexpr glm::vec4 RED(1.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

std::unique_ptr<IPlayerAvatar> MobPlayerAvatar::Take(PlayerBase& player) {
  MobPlayer* mob = MobsManager::Get<MobPlayer>(player);
  // An empty result tells the caller that the player has no avatar; it must be checked before use.
  if (mob == nullptr) return nullptr;
  return std::make_unique<MobPlayerAvatar>(mob);
}

bool MobPlayerAvatar::avatarActive() const {
  return _mob->active();
}

bool MobPlayerAvatar::TestIntersectedWithRay(const engine::Ray& ray) const {
  return _mob->TestIntersectedWithRay(ray);
}

bool MobPlayerAvatar::TestIntersectedWithSegments(const engine::Segment& segment) const {
  return _mob->TestIntersectedWithSegments(segment);
}

bool MobPlayerAvatar::FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                                  bool& isHeadShoot) const {
  return _mob->FindIntersectedWithSegments(segment, hitPos, isHeadShoot);
}

void MobPlayerAvatar::SetEquipedWeapon(int weaponId) {
  _mob->SetEquipedWeapon(weaponId);
}

void MobPlayerAvatar::SetMotorFlags(bool isSneaking, bool isDashing) {
  _mob->motor->isSneaking = isSneaking;
  _mob->motor->isDashing = isDashing;
}

bool MobPlayerAvatar::isTowarding() const {
  return _mob->motor->isTowarding;
}

float MobPlayerAvatar::animationSpeed() const {
  return _mob->motor->animSpeed;
}

void MobPlayerAvatar::animationSpeed(float value) {
  _mob->motor->animSpeed = value;
}

void MobPlayerAvatar::UpdateMotor() {
  // Call this once per frame: the swing moves one step per call whatever the frame time, so a
  // second call would double its speed.
  _mob->motor->UpdateMotor(engine::Time::deltaTime());
}

void MobPlayerAvatar::SetWeaponPose(bool isAiming, int heldItemRight) {
  _mob->motor->isAiming = isAiming;
  // Zero leaves the right arm's walk swing untouched; other values scale how far the pose lifts
  // it.
  _mob->motor->heldItemRight = float(heldItemRight);
}

void MobPlayerAvatar::LookAtDirection(const glm::vec2& headDirection) {
  _mob->lookAtDirection(headDirection.x, headDirection.y);
}

glm::vec3 MobPlayerAvatar::avatarForward() const {
  return _mob->forward();
}

void MobPlayerAvatar::avatarForward(const glm::vec3& value) {
  // The test is on the squared length, so vectors of 1e-6 or shorter, which give no usable
  // direction, keep the current facing.
  if (glm::dot(value, value) > 1e-12f) _mob->forward(value);
}

glm::vec3 MobPlayerAvatar::avatarRight() const {
  return _mob->right();
}

void MobPlayerAvatar::FlashHit() {
  MobPlayer* mob = _mob;
  // A second hit during a flash stops the running tween, so two tweens never fight over the tint,
  // and starts again from white.
  engine::Tween::CancelAll(mob);
  mob->skinColor(WHITE);
  // The tint's setter checks the character first, so the flash ends with it.
  const engine::ObjectHandle alive(mob->sceneObject());
  // The captures are by value because the tweens call this after FlashHit has returned.
  auto tint = [mob, alive](glm::vec4 colour) {
    if (alive.Get() != nullptr) mob->skinColor(colour);
  };
  engine::Tween toRed = engine::Tween::Vector4(WHITE, RED, FLASH_TIME, tint).SetEase(engine::Ease::OutBounce);
  engine::Tween back = engine::Tween::Vector4(RED, WHITE, FLASH_TIME, tint).SetEase(engine::Ease::InBounce);
  // The two halves take 0.1 s each. The target is what lets CancelAll find this sequence on the
  // next hit, and the last call sets plain white whatever the easing ended on.
  engine::Tween::Sequence({toRed, back}).SetTarget(mob).OnComplete([tint] { tint(WHITE); });
}

engine::Transform* MobPlayerAvatar::avatarTransform() const {
  return *_mob;
}

void MobPlayerAvatar::SetInputingAttacking(bool value) {
  // This does not start a swing; together with isAiming it makes the motor turn the body toward
  // the look.
  _mob->motor->isInputingAttacking = value;
}

void MobPlayerAvatar::ApplyLocalSkin(const std::string& skinName) {
  const std::shared_ptr<MobSkin> skin = MobSkinsManager::GetSkinFromLocal("Player", skinName);
  // An unknown name leaves the current skin in place; unlike capes and banners there is no default
  // to fall back on.
  if (skin != nullptr && skin->skin != nullptr) _mob->skinTexture(skin->skin);
}

void MobPlayerAvatar::SetEquipedCape(const std::optional<std::string>& capeName) {
  // No value and an empty name mean the same: the cape is hidden.
  _mob->SetEquipedCape(capeName.value_or(""));
}

void MobPlayerAvatar::SetEquipedBanner(const std::optional<std::string>& bannerName) {
  _mob->SetEquipedBanner(bannerName.value_or(""));
}
