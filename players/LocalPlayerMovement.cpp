// The local player's per-frame step: input to movement state, the motor, the rig's pose, the outline,
// the third-person camera, the view motion, the weapon light and the effect nodes easing back.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/geometry/Ray.h"
#include "engine/render/Camera.h"
#include "frame/input/InputsManager.h"
#include "frame/sound/VEAudioPlayer.h"
#include "players/CharacterColliderComponent.h"
#include "players/CharacterMotor.h"
#include "players/CharacterMotorLaddering.h"
#include "players/CharacterMotorSwimming.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "world/Block.h"
#include "world/MapData.h"
#include "world/MapPhysical.h"
#include "world/MapsManager.h"
#include "world/WireFrameDrawer.h"

namespace {

// glm's four-float constructor takes w first, so this is the identity rotation.
const glm::quat NO_ROTATION(1.0f, 0.0f, 0.0f, 0.0f);

// Reads a NaN or infinite axis as no input; otherwise it would spread through the move direction
// and the speed into the motors.
float FiniteOrZero(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The spherical interpolation toward no rotation by a factor clamped to 0..1.
glm::quat EaseToRest(const glm::quat& from, float t) {
  // Without the clamp a long frame would swing past rest: 0.25 s at a rate of 10 gives 2.5, which
  // becomes 1 and lands exactly on no rotation.
  t = std::clamp(t, 0.0f, 1.0f);
  return glm::slerp(from, NO_ROTATION, t);
}

}  // namespace

// Samples input and collider state first, then runs the steps that read it.
// PlayerBase::UpdatePlayer calls this before it animates the avatar, tracks falls and plays foot
// sounds, so those see this frame's flags and velocity.
void LocalPlayer::OnPlayerUpdated() {
  PlayerProject::OnPlayerUpdated();
  const float dt = engine::Time::deltaTime();
  if (LocalPlayerHooks::roomsPing) ping = LocalPlayerHooks::roomsPing();
  scFov(mcFov());
  VEAudioPlayer::listen(rotationPitch);
  // Jumping and sneaking are allowed anew each frame, while _canDash keeps whatever value was last
  // set.
  _canJump = true;
  _canSneak = true;
  const float vertical = FiniteOrZero(InputsManager::GetAxisValue("Vertical"));
  const float horizontal = FiniteOrZero(InputsManager::GetAxisValue("Horizontal"));

  _isOnGround = _character->IsGrounded();
  _isOnLadder = _ladderingMotor->IsOnLadder();
  _velocity = glm::length(_character->velocity);
  // This speed also drives the walking animation, the foot sounds and the view motion, so a
  // non-finite one counts as standing still.
  if (!std::isfinite(_velocity)) _velocity = 0.0f;
  _isSneaking = _canSneak && InputsManager::GetButtonStatus("SneakButton");
  _isJumping = _canJump && InputsManager::GetButtonStatus("JumpButton");
  if (_canDash) {
    // Dashing needs forward input and ground contact, so it ends as soon as the player leaves the
    // ground. Running also needs real speed: 4.8 lies between walking at 4.3 and dashing at 6.2,
    // so a dash held against a wall is not a run.
    _isDashing =
        InputsManager::GetButtonStatus("DashButton") && vertical > 0.0f && !_isOnLadder && _isOnGround;
    _isRunning = _isDashing && _velocity >= RUNNING_SPEED;
  } else {
    _isDashing = _isRunning = false;
  }
  if (_mainMob != nullptr) _mainMob->SetInputingAttacking(InputsManager::GetButtonStatus("AttackButton"));

  // Outside first person the field of view widens by a tenth while running. With a setting of 70
  // the target is 77, reached in 7 / 24, about 0.29 s.
  if (_aov != AngleOfView::FirstPerson) {
    const float target = LocalPlayerHooks::GetFieldOfView() * (_isRunning ? 1.1f : 1.0f);
    const float current = mcFov();
    if (current != target) {
      const float step = FOV_RATE * dt;
      // The last step lands on the target itself, so the angle does not swing back and forth
      // around it.
      const float next =
          std::abs(target - current) <= step ? target : current + std::copysign(step, target - current);
      mcFov(next);
      scFov(next);
    }
  }

  // Pitch in x and yaw in y, in degrees. Set before the steps because DoPoseRig reads it, as does
  // the avatar's head later in the frame.
  _headDirection = glm::vec2(rotationPitch->localEulerAngles().x, rotationYaw->localEulerAngles().y);
  DoMovementInput(horizontal, vertical);
  DoPoseRig();
  DoOutline();
  if (_aov != AngleOfView::FirstPerson) DoThirdPersonCamera();
  DoViewMotion();
  DoChooseMotor();
  DoWeaponLight();
  DoEaseEffects(dt);
}

void LocalPlayer::DoMovementInput(float horizontal, float vertical) {
  // Only the yaw node turns the input, so looking up or down does not slow or tilt the walk.
  _moveDirection = rotationYaw->rotation() * glm::vec3(horizontal, 0.0f, vertical);
  const float length = glm::length(_moveDirection);
  // Two full axes give a length of 1.41, capped to 1 so that diagonals are no faster, while a
  // half-pushed stick keeps its 0.5.
  _speedRatio = std::min(length, 1.0f);
  _moveDirection = length > 0.0f ? _moveDirection / length : glm::vec3(0.0f);
  // Sneaking wins over dashing. Walking at half input with a weapon ratio of 0.1 gives 4.3 * 0.5 *
  // 0.9 = 1.935.
  const float base = _isSneaking ? SNEAK_SPEED : _isDashing ? DASH_SPEED : WALK_SPEED;
  _targetMoveSpeed = base * _speedRatio * (1.0f - _weaponDecreaseSpeedRatio);
}

void LocalPlayer::DoPoseRig() {
  const float pitch = _headDirection.x, yaw = _headDirection.y;
  // In first person the rig node takes the yaw and each camera its own pitch. In the other views
  // the rig node takes both angles, and DoThirdPersonCamera then works from the resulting camera
  // position, so it has to run after this.
  if (_aov == AngleOfView::FirstPerson) {
    _rtTransform->SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    _rtTransform->SetLocalPosition(glm::vec3(0.0f, _isSneaking ? SNEAK_EYE_HEIGHT : EYE_HEIGHT, 0.0f));
    _mcTransform->SetLocalEulerAngles(glm::vec3(pitch, 0.0f, 0.0f));
    _wcTransform->SetLocalEulerAngles(glm::vec3(pitch, 0.0f, 0.0f));
  } else {
    _rtTransform->SetLocalEulerAngles(glm::vec3(pitch, yaw, 0.0f));
  }
}

void LocalPlayer::DoOutline() {
  // Cleared before any of the returns below, so that looking away from a block leaves no outline
  // from the previous frame.
  WireFrameDrawer::ClearCube();
  const MapData* map = MapsManager::activated;
  const glm::vec3 head = rotationPitch->position();
  const glm::vec3 look = rotationPitch->forward();
  if (map == nullptr || !IsFinite(head) || !IsFinite(look)) return;
  const std::optional<Vector3i> cell =
      MapPhysical::CheckBlockRaycastDirectly(*map, engine::Ray(head, look), OUTLINE_REACH);
  if (!cell) return;
  const Block* block = map->GetBlock(*cell).block();
  if (block == nullptr) return;
  glm::vec3 centre(0.0f), halfSize(0.0f);
  block->GetBoundingFrame(*cell, centre, halfSize);
  WireFrameDrawer::DrawCube(centre, halfSize);
}

// Keeps only the direction from head to camera and works the distance out afresh each frame, so
// the camera moves back out once a wall no longer blocks it.
void LocalPlayer::DoThirdPersonCamera() {
  const glm::vec3 head = rotationPitch->position();
  glm::vec3 d = _mcTransform->position() - head;
  const float length = glm::length(d);
  // A camera at the head has no direction of its own: put it behind the rig.
  d = length > 1e-5f && std::isfinite(length) ? d / length : -_rtTransform->forward();
  if (!IsFinite(head) || !IsFinite(d)) return;
  float distance = TPV_CAMERA_DISTANCE;
  if (const MapData* map = MapsManager::activated) {
    // Cast from the head outward to find the first block in the way. A hit at 3 puts the camera at
    // 2.5; one at 0.8 would give 0.3, which the margin raises to 0.5.
    const std::optional<Raycast> hit =
        MapPhysical::CheckBlockRaycast(*map, engine::Ray(head, d), TPV_CAMERA_DISTANCE);
    if (hit && hit->isRaycasted)
      distance = std::max(TPV_CAMERA_MARGIN, glm::length(hit->position - head) - TPV_CAMERA_MARGIN);
  }
  _mcTransform->SetPosition(head + d * distance);
}

void LocalPlayer::DoViewMotion() {
  IViewMotion* motion = _viewMotion.get();
  if (motion == nullptr) return;
  if (_isOnLadder) {
    motion->CameraIdle();
    motion->WeaponIdle();
  }
  // Tested apart from the ladder, so a player who stands on the ground while on a ladder gets the
  // ground motion last.
  if (_isOnGround) {
    // Sneaking at 1.3 stays below the threshold and keeps the weapon still; walking at 4.3 passes
    // 0.86.
    if (!_isRunning && _velocity > 2.0f && !InputsManager::GetButtonStatus("AimButton"))
      motion->WeaponWalk(_velocity / 5.0f);
    else
      motion->WeaponIdle();
    if (_isRunning)
      motion->CameraRun();
    else
      motion->CameraIdle();
  } else if (!_isOnLadder) {
    motion->CameraIdle();
    motion->WeaponIdle();
  }
}

// Leaves exactly one motor enabled, with the ladder ahead of water and water ahead of walking.
// Needs the direction and speed from DoMovementInput of the same frame.
void LocalPlayer::DoChooseMotor() {
  if (_isOnLadder) {
    _movementMotor->SetEnabled(false);
    _swimmingMotor->SetEnabled(false);
    _ladderingMotor->SetEnabled(true);
    _ladderingMotor->inputMoveDirection = _moveDirection;
    _ladderingMotor->moveSpeed = _targetMoveSpeed;
    float faceDir = rotationPitch->localEulerAngles().x;
    // Brings the pitch into a signed range around level: 350 becomes -10, so the sign tells the
    // two vertical directions apart.
    if (faceDir > 180.0f) faceDir -= 360.0f;
    _ladderingMotor->onLadderFaceDir = faceDir;
  } else if (_swimmingMotor->IsInWater()) {
    _movementMotor->SetEnabled(false);
    _ladderingMotor->SetEnabled(false);
    _swimmingMotor->SetEnabled(true);
    // The swimming motor is given no speed here, and the jump button serves as its emersion input.
    _swimmingMotor->inputMoveDirection = _moveDirection;
    _swimmingMotor->inputEmersion = _isJumping;
  } else {
    _swimmingMotor->SetEnabled(false);
    _ladderingMotor->SetEnabled(false);
    _movementMotor->SetEnabled(true);
    _movementMotor->inputMoveDirection = _moveDirection;
    _movementMotor->moveSpeed = _targetMoveSpeed;
    _movementMotor->inputJump = _isJumping;
  }
}

void LocalPlayer::DoWeaponLight() {
  float intensity = WEAPON_LIGHT_NO_MAP;
  if (const MapData* map = MapsManager::activated) {
    const glm::vec3 head = rotationPitch->position();
    // A position that is not finite has no cell: the light keeps its level without a map.
    if (IsFinite(head) && std::abs(head.x) < 1e6f && std::abs(head.y) < 1e6f && std::abs(head.z) < 1e6f) {
      // Floor, not a bare cast, which rounds toward zero: -0.5 belongs to cell -1, not 0. The
      // bound above keeps the values within the range of int.
      const Vector3i cell(static_cast<int>(std::floor(head.x)), static_cast<int>(std::floor(head.y)),
                          static_cast<int>(std::floor(head.z)));
      // A light of 15 gives 0.5, the same as the level without a map.
      intensity = static_cast<float>(map->sunLightmap.GetLight(cell)) / 30.0f;
    }
  }
  _weaponLightIntensity = intensity;
  if (LocalPlayerHooks::setWeaponLightIntensity) LocalPlayerHooks::setWeaponLightIntensity(intensity);
}

// Each node loses a share of its remaining turn, so the return slows as it nears rest. In a frame
// of 1/60 s the weapon node loses a sixth and the view node a twelfth. A kick return speed that is
// not positive falls back to 6.
void LocalPlayer::DoEaseEffects(float deltaTime) {
  const float kickReturn = kbReturnSpeed > 0.0f ? kbReturnSpeed : 6.0f;
  kbTransform->SetLocalRotation(EaseToRest(kbTransform->localRotation(), deltaTime * kickReturn));
  _wftTransfrom->SetLocalRotation(EaseToRest(_wftTransfrom->localRotation(), deltaTime * 10.0f));
  _ftTransform->SetLocalRotation(EaseToRest(_ftTransform->localRotation(), deltaTime * 5.0f));
}
