/*
 * Advances one character's animation from the inputs set on it and hands the result to the owner's
 * pose. Each update eases the walk amount toward its target, moves the swing on by one step, poses
 * the parts and then refreshes the hit boxes.
 */
#include "weapons/MobMotor.h"

#include <algorithm>

#include "weapons/MobBaseMoveable.h"

void MobMotor::isAttacking(bool value) {
  _isAttacking = value;
  if (!value) return;
  // A running swing is not cut short, except in its last step.
  if (!_isSwinging || _swingProgressInt > SWING_STEPS - 2 || _swingProgressInt < 0) {
    // The next update raises this to 0, so a new swing shows its first step.
    _swingProgressInt = -1;
    _isSwinging = true;
  }
}

void MobMotor::UpdateMotor(float dt) {
  if (!isDead) {
    if (isTowarding && isAiming && (_isAttacking || isInputingAttacking)) {
      const glm::vec2 look = _ownerMob->lookAtDirection();
      _ownerMob->euler({0.0f, look.y, 0.0f});
      // Turning the body carries the heads along, so the same world look is applied again.
      _ownerMob->lookAtDirection(look.x, look.y);
    }
    float target = animSpeed;
    if (isDashing) target = animSpeed * 1.4f;
    if (isSneaking) target = animSpeed * 0.5f;

    // This is 0.2 per second, so going from 0 to 1 takes 5 seconds.
    const float step = dt / 0.04f * 0.008f;
    float cur = _curAnimSpeed;
    if (target != 0.0f && cur < target) {
      cur = std::min(target, cur + step);
    } else if (target != 0.0f && cur > target) {
      cur = std::max(target, cur - step);
    } else if (target == 0.0f && cur > 0.0f) {
      cur = std::max(0.0f, cur - step);
    }
    _curAnimSpeed = cur;

    const float oldR = _fieldR;
    _fieldQ = oldR;
    const float r = std::min(1.0f, 4.0f * cur);
    _fieldR = r;
    _fieldS += r;

    _prevSwingProgress = swingProgress;
    if (_isSwinging) {
      ++_swingProgressInt;
      // Steps count updates, not time; progress peaks at 19 / 20 = 0.95 before returning to 0.
      if (_swingProgressInt >= SWING_STEPS) {
        _swingProgressInt = 0;
        _isSwinging = false;
      }
    } else {
      _swingProgressInt = 0;
    }
    swingProgress = float(_swingProgressInt) / float(SWING_STEPS);

    float m = std::min(1.0f, oldR + (r - oldR) * 0.5f);
    if (isDashing) m *= 1.2f;
    _anim += dt / 0.035f;
    onGround = _prevSwingProgress;

    _ownerMob->setRotationAngles((_fieldS - r * 0.5f) * 2.0f, m * 2.0f, _anim, 0.0f, 0.0f, 1.0f);
  }
  _ownerMob->UpdateCollisionBoxes();
}
