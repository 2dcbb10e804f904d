#pragma once

#include <cstdint>

class MobBaseMoveable;

// The per-frame animation driver of one character: walk cycle, eased walk amount and the 20-step swing.
// The owner's driver writes the inputs, then calls UpdateMotor once per frame.
class MobMotor {
 public:
  static constexpr int SWING_STEPS = 20;

  explicit MobMotor(MobBaseMoveable* owner) : _ownerMob(owner) {}

  float animSpeed = 0.0f;
  bool isInputingAttacking = false;
  bool isDead = false;
  bool isSneaking = false;
  bool isTowarding = true;
  bool isRiding = false;
  bool isDashing = false;
  bool isAiming = false;
  float heldItemLeft = 0.0f;
  float heldItemRight = 0.0f;
  // The swing amount the pose reads: the previous swing progress.
  float onGround = 0.0f;

  float _anim = 0.0f;
  float _curAnimSpeed = 0.0f;
  float _fieldQ = 0.0f;
  float _fieldR = 0.0f;
  float _fieldS = 0.0f;
  float swingProgress = 0.0f;
  float _prevSwingProgress = 0.0f;
  bool _isSwinging = false;
  int32_t _swingProgressInt = 0;
  MobBaseMoveable* _ownerMob;
  bool _isAttacking = false;

  bool isAttacking() const { return _isAttacking; }
  void isAttacking(bool value);

  void UpdateMotor(float dt);
};
