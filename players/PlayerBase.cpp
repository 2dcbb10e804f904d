/*
 * Runs the frame common to players: a derived class fills in the movement state, and this code
 * turns it into the avatar's pose, fall events, foot effects and the name tag's place.
 * UpdatePlayer has to run before LateUpdatePlayer, which stores the position the next frame's fall
 * tracking compares with. Hit tests go to the avatar, or to a plain bounding box while there is
 * none. The avatar, particles, blood and fall reactions come through hooks that may be unset.
 */
#include "players/PlayerBase.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/geometry/Intersection.h"
#include "frame/sound/VEAudioPlayer.h"

namespace {

const std::vector<std::string> FOOT_SOUNDS = {"FootConcrete1", "FootConcrete2"};
constexpr glm::vec3 UP(0.0f, 1.0f, 0.0f);
// The furthest, in degrees, that the body's target direction may stand from the look direction,
// both walking and standing.
constexpr float MAX_BODY_TURN = 45.0f;

// Signed angle in degrees from a to b about the up axis; negative when a x b points down.
float SignedAngleAboutUp(const glm::vec3& a, const glm::vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector this short has no direction; dividing by its length could give NaN, so the angle
  // counts as zero.
  if (la < 1e-6f || lb < 1e-6f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  const float cosine = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  const float angle = glm::degrees(std::acos(cosine));
  return glm::dot(glm::cross(a, b), UP) < 0.0f ? -angle : angle;
}

// Turns v about the up axis; a positive angle takes +z toward +x.
glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees) {
  return glm::angleAxis(glm::radians(degrees), UP) * v;
}

}  // namespace

void PlayerBase::InitVEComponent() {
  VEComponent::InitVEComponent();
  boundingBox = engine::AABB();
  rotationYaw = CreateChild("RotationYaw");
  // The pitch node hangs under the yaw node, so its world direction is the full look direction
  // while the yaw node's stays free of pitch.
  rotationPitch = TransformEx::CreateChild(rotationYaw, "RotationPitch");
  _hud = CreateChild<PlayerHud>("H");
  _hud->InitVEComponent();
  _hud->localPosition(glm::vec3(0.0f, 2.3f, 0.0f));
}

// Puts the state back to that of a fresh player. The nodes and the avatar are not released here;
// the avatar only has its weapon emptied.
void PlayerBase::CleanVEComponent() {
  VEComponent::CleanVEComponent();
  forward(glm::vec3(0.0f, 0.0f, 1.0f));
  position(glm::vec3(0.0f));
  skinName.reset();
  _capeSkinName.reset();
  _bannerSkinName.reset();
  killedByPlayerId.reset();
  _equipedWeapon = 0;
  if (_mainMob != nullptr) _mainMob->SetEquipedWeapon(0);
  _lostHp = 0.0f;
  isDead(false);
  _velocity = 0.0f;
  _isRunning = _isOnLadder = _isOnGround = _isJumping = _isDashing = _isSneaking = false;
  _headDirection = glm::vec2(0.0f);
  _moveDirection = glm::vec3(0.0f);
  _lastPosition = glm::vec3(0.0f);
  _isFalling = false;
  _highestHeight = 0.0f;
  _nextTimeFootSound = 0.0f;
  _nextTimeFootParticle = 0.0f;
}

void PlayerBase::TakeAvatar() {
  // Takes the avatar once. _avatar owns it and _mainMob is a plain pointer to the same object, so
  // the two have to change together. If the hook returns none, a later call tries again.
  if (!takeAvatar || _avatar) return;
  _avatar = takeAvatar(*this);
  _mainMob = _avatar.get();
}

// Restarts the fall tracking at the new place. Otherwise a player in the air moved from height 40
// to 5 would land with a drop of 35.
void PlayerBase::PlaceAt(const glm::vec3& feet) {
  position(feet);
  _lastPosition = feet;
  _isFalling = false;
  _highestHeight = feet.y;
  _instantMoveTo = false;
}

float PlayerBase::AnimationSpeedFor(float velocity, bool isSneaking) {
  if (velocity <= 0.0f) return 0.0f;
  if (velocity > 4.3f || isSneaking) return 0.055f;
  // Meets the fixed value above without a jump: 4.3 * 0.01279 is 0.055.
  return velocity * 0.01279f;
}

void PlayerBase::UpdatePlayer() {
  // Comes first because everything below reads the flags, velocity and directions it sets.
  OnPlayerUpdated();
  const glm::vec3 at = position();
  boundingBox = engine::AABB(at + glm::vec3(-0.5f, 0.0f, -0.5f), at + glm::vec3(0.5f, 1.8f, 0.5f));
  if (_hud != nullptr) {
    _hud->LookAtTransform(viewerTransform);
    _hud->localPosition(glm::vec3(0.0f, _isSneaking ? 2.1f : 2.3f, 0.0f));
  }
  if (_mainMob != nullptr) {
    // A dead player's avatar no longer follows the look or the movement, but its motor still runs.
    if (!_isDead) {
      _mainMob->SetMotorFlags(_isSneaking, _isDashing);
      _mainMob->LookAtDirection(_headDirection);
      if (_mainMob->isTowarding()) {
        // Set before DoTurnBody, which picks the walking or the standing turn by this speed.
        _mainMob->animationSpeed(AnimationSpeedFor(_velocity, _isSneaking));
        DoTurnBody();
      }
    }
    _mainMob->UpdateMotor();
  }
  DoTrackFall();
  if (spawnFootParticle && engine::Time::time() >= _nextTimeFootParticle && _isRunning) {
    const glm::vec3 p = position();
    // The next time moves on only after a successful spawn, so a refused particle is tried again
    // on the next frame.
    if (spawnFootParticle(p)) _nextTimeFootParticle = static_cast<float>(engine::Time::time()) + 0.03f;
  }
  DoFootSounds();
}

void PlayerBase::LateUpdatePlayer() {
  // DoTrackFall compares the next frame's height with this to tell whether the player is still
  // rising.
  _lastPosition = position();
  OnPlayerLateUpdated();
  // After the player's own late step, which may move the camera the tag is seen through.
  if (_hud != nullptr) _hud->PlaceOnScreen();
}

void PlayerBase::DoTurnBody() {
  const float blend = glm::clamp(engine::Time::deltaTime() * 8.0f, 0.0f, 1.0f);
  const glm::vec3 current = _mainMob->avatarForward();
  if (_mainMob->animationSpeed() > 0.0f) {
    // Taking the move direction into the yaw node's space measures it against the look, where
    // straight ahead is +z.
    const glm::vec3 localMove = glm::inverse(rotationYaw->rotation()) * _moveDirection;
    const float angle =
        glm::clamp(SignedAngleAboutUp(localMove, glm::vec3(0.0f, 0.0f, 1.0f)), -MAX_BODY_TURN, MAX_BODY_TURN);
    // Moving right gives an angle of -90, clamped to -45; negated, it turns the body 45 degrees to
    // the right of the look.
    const glm::vec3 target = TurnAboutUp(rotationYaw->forward(), -angle);
    _mainMob->avatarForward(glm::mix(current, target, blend));
    _mainMob->LookAtDirection(_headDirection);
  }
  if (_mainMob->animationSpeed() <= 0.0f) {
    const glm::vec3 head = TurnAboutUp(glm::vec3(0.0f, 0.0f, 1.0f), _headDirection.y);
    const glm::vec3 level(current.x, 0.0f, current.z);
    const float angle = SignedAngleAboutUp(level, head);
    // A standing body stays put until the head is more than 45 degrees away, then follows at that
    // limit. With the body at 0 and the head at 60, the target is 15.
    const glm::vec3 target = std::abs(angle) > MAX_BODY_TURN
                                 ? TurnAboutUp(head, -MAX_BODY_TURN * (angle > 0 ? 1.0f : -1.0f))
                                 : level;
    _mainMob->avatarForward(glm::mix(current, target, blend));
    _mainMob->LookAtDirection(_headDirection);
  }
}

void PlayerBase::DoTrackFall() {
  const glm::vec3 at = position();
  // On a ladder the peak follows the player, so height climbed down is not counted and a fall from
  // the ladder starts where it was left.
  if (_isOnLadder) _highestHeight = at.y;
  if (_isOnGround) {
    if (_isFalling) {
      _isFalling = false;
      const float drop = _highestHeight - at.y;
      if (drop > SAFE_DROP) {
        // Only the part of the drop beyond SAFE_DROP is handed on, and the landing sounds below
        // belong to the milder landing alone.
        if (onFallWithDamage) onFallWithDamage(drop - SAFE_DROP);
      } else if (drop > LANDING_SOUND_DROP) {
        if (onFallWithoutDamage) onFallWithoutDamage();
        DoPlaySound({"LegHitGround"}, at, 0.1f);
        DoPlaySound(FOOT_SOUNDS, at, 0.4f);
      }
    }
  } else if (!_isOnLadder) {
    // The peak is taken on the first airborne frame and raised while the player rises, so a jump's
    // drop is measured from its top and not from the take-off.
    if (at.y > _lastPosition.y || !_isFalling) {
      _highestHeight = at.y;
      _isFalling = true;
    }
  }
}

void PlayerBase::DoFootSounds() {
  const auto now = static_cast<float>(engine::Time::time());
  // The speed limit also keeps the division below away from zero.
  if (now < _nextTimeFootSound || !_isOnGround || _velocity < 1.0f) return;
  // Walking steps are spaced by distance, one per 1.935 units: at 4.3 that is every 0.45 s.
  // Running uses a fixed 0.25 s.
  _nextTimeFootSound = now + (_isRunning ? 0.25f : 1.935f / _velocity);
  DoPlaySound(FOOT_SOUNDS, position(), _isRunning ? 0.6f : 0.4f);
}

// Only the visible reaction: flash, lean and blood. The sender, the head-shot flag and the damage
// are ignored here, so no health changes.
void PlayerBase::OnReceiveAttack(PlayerNetwork* /*sender*/, bool /*isHeadShoot*/, float /*damage*/,
                                 const glm::vec3& hitPos, const glm::vec3& hitDir) {
  if (_mainMob != nullptr) {
    _mainMob->FlashHit();
    // A zero direction cannot be normalized, so such a hit flashes without a lean.
    if (!_isDead && glm::length(hitDir) > 1e-6f) {
      glm::vec3 n = -glm::normalize(hitDir);
      n.y = 0.0f;
      const glm::vec3 f = _mainMob->avatarForward();
      const glm::vec3 flat(f.x, 0.0f, f.z);
      if (glm::length(flat) > 1e-6f) {
        // Lean toward the attacker: forward for a shot from in front, backward for one from behind.
        const float tip = glm::radians(glm::dot(n, f) > 0.00001f ? -12.0f : 12.0f);
        // The lean is not undone here; DoTurnBody blends the forward direction back toward level
        // on later frames.
        _mainMob->avatarForward(glm::normalize(flat) * std::cos(tip) + UP * std::sin(tip));
      }
    }
  }
  DoSpawnBlood(hitPos, hitDir);
}

bool PlayerBase::TestIntersectedWithRay(const engine::Ray& ray) const {
  if (_mainMob != nullptr) return _mainMob->TestIntersectedWithRay(ray);
  return engine::Intersection::RayBox(ray, boundingBox).has_value();
}

bool PlayerBase::TestIntersectedWithSegments(const engine::Segment& segment) const {
  // Every hit box, in any pose, lies within REACH of a point a unit over the feet: a segment that passes
  // further away misses them all, and most shots pass most players.
  constexpr float REACH = 3.0f;
  const glm::vec3 centre = position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 d = segment.delta();
  const float len2 = glm::dot(d, d);
  // The point of the segment nearest the centre, as a fraction of its length. Clamping keeps it
  // between the ends, and a segment of no length uses its start.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(centre - segment.start, d) / len2, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 off = segment.start + d * t - centre;
  if (glm::dot(off, off) > REACH * REACH) return false;
  if (_mainMob != nullptr) return _mainMob->TestIntersectedWithSegments(segment);
  return engine::Intersection::SegmentBox(segment, boundingBox).has_value();
}

bool PlayerBase::FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                             bool& isHeadShoot) const {
  // Cleared first, so a miss without an avatar leaves a zero point and no head shot. A hit on the
  // plain box does not count as a head shot either.
  hitPos = glm::vec3(0.0f);
  isHeadShoot = false;
  if (_mainMob != nullptr) return _mainMob->FindIntersectedWithSegments(segment, hitPos, isHeadShoot);
  const auto hit = engine::Intersection::SegmentBox(segment, boundingBox);
  if (!hit) return false;
  hitPos = hit->point;
  return true;
}

void PlayerBase::DoPlaySound(const std::vector<std::string>& sounds, const glm::vec3& at, float volume) {
  VEAudioPlayer::Play3DSound(sounds, at, volume);
}

void PlayerBase::DoSpawnBlood(const glm::vec3& hitPos, const glm::vec3& hitDir) {
  if (spawnBlood) spawnBlood(hitPos, hitDir);
}
