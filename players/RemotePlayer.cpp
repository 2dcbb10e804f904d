/*
 * Turns the last reported position and death flag of another device's player into motion, tweens
 * and sounds. Each shared update ends in DoSmoothing, which reads _remotePosition and derives the
 * velocity, running and ground state from the step it made. Deaths run on tweens targeted at this
 * object, so one cancel ends them all. Hits on the proxy play here, and those fired by the local
 * player leave as an action queued on that player.
 */
#include "players/RemotePlayer.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

const std::vector<std::string> DIE_SOUNDS = {"die1", "die2", "die3", "die4"};
const std::vector<std::string> IMPACT_SOUNDS = {"impact-1", "impact-2", "impact-3", "impact-4"};
const std::vector<std::string> HIT_BODY_SOUNDS = {"HitBody1", "HitBody2", "HitBody3"};

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rejection sampling: points are drawn in the cube from -1 to 1 until one lies in the unit ball.
// The start value (1, 1, 1) has a squared length of 3, so the loop draws at least once.
glm::vec3 RandomInUnitSphere() {
  glm::vec3 p(1.0f);
  while (glm::dot(p, p) > 1.0f)
    p = glm::vec3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                  engine::Random::Range(-1.0f, 1.0f));
  return p;
}

}  // namespace

void RemotePlayer::InitVEComponent() {
  PlayerProject::InitVEComponent();
  TakeAvatar();
}

void RemotePlayer::CleanVEComponent() {
  PlayerProject::CleanVEComponent();
  _remotePosition = glm::vec3(0.0f);
  identify.clear();
  nickName.reset();
}

void RemotePlayer::OnPlayerUpdated() {
  PlayerProject::OnPlayerUpdated();
  DoSmoothing(engine::Time::deltaTime());
}

void RemotePlayer::PlaceAt(const glm::vec3& feet) {
  PlayerProject::PlaceAt(feet);
  // Without this the next smoothing step would pull the proxy back toward the old report.
  _remotePosition = feet;
}

void RemotePlayer::DoSmoothing(float dt) {
  const glm::vec3 start = position();
  // A reported speed above zero wins over the posture; without one, sneaking is tested before
  // dashing.
  float speed = _targetMoveSpeed > 0.0f ? _targetMoveSpeed
                : _isSneaking           ? SNEAK_SPEED
                : _isDashing            ? DASH_SPEED
                                        : WALK_SPEED;
  const glm::vec3 gap = _remotePosition - start;
  const float gap2 = glm::dot(gap, gap);
  if (gap2 >= CATCH_UP_DISTANCE_SQR) speed *= CATCH_UP_FACTOR;
  // Closer than about 0.003 units counts as arrived, which also keeps the division by the distance
  // below away from zero.
  if (gap2 < ARRIVED_DISTANCE_SQR) {
    _moveDirection = glm::vec3(0.0f);
    _velocity = 0.0f;
  } else {
    const float distance = std::sqrt(gap2);
    const float step = speed * std::max(dt, 0.0f);
    // At walking speed and dt 0.02 the step is 0.086 units, so a gap of 2 is closed by the
    // fraction 0.043. A step that reaches the report lands exactly on it instead of overshooting.
    const glm::vec3 next = step >= distance ? _remotePosition : start + gap * (step / distance);
    position(next);
    _moveDirection = next - start;
    // Measured from the distance really moved, so a shortened last step reads slower, and a zero
    // dt gives zero instead of a division by zero.
    _velocity = dt > 0.0f ? glm::length(_moveDirection) / dt : 0.0f;
  }
  _isRunning = _isDashing && _velocity >= RUNNING_SPEED;
  // Probed after the move: feet at y 5.0 are tested at 4.9375, which falls in cell 4 beneath them.
  _isOnGround = IsSolidCell(position() - glm::vec3(0.0f, GROUND_PROBE, 0.0f));
}

bool RemotePlayer::IsSolidCell(const glm::vec3& at) const {
  // The reported position is checked before it is stored, so the conversion is in range; checked again
  // here since this is where a float becomes an int.
  if (MapsManager::activated == nullptr || !Finite(at) || std::abs(at.x) > 1e6f || std::abs(at.y) > 1e6f ||
      std::abs(at.z) > 1e6f)
    return false;
  // floor rather than a plain cast, because a cast rounds toward zero: -0.5 must give cell -1, not
  // 0.
  return MapsManager::activated->GetBlock(int(std::floor(at.x)), int(std::floor(at.y)), int(std::floor(at.z)))
      .IsSolid();
}

void RemotePlayer::isDead(bool value) {
  // A repeated value changes nothing, so the fall, the sparks and the cry are not started again.
  if (value == isDead()) return;
  PlayerProject::isDead(value);
  // Must come before the rotation is set: a revival within the 1.2 seconds of the fall would
  // otherwise be tilted again by the running tween, and late sparks would still appear.
  engine::Tween::CancelAll(this);
  if (!value) {
    DoAvatarDead(false);
    localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return;
  }
  DoAvatarDead(true);
  // The body turns onto its side; the tween ends with the proxy object.
  const engine::ObjectHandle alive(sceneObject());
  const glm::quat from = localRotation();
  const glm::quat to = glm::angleAxis(glm::radians(DEATH_ROLL_DEGREES), glm::vec3(0.0f, 0.0f, 1.0f));
  // The cubic ease starts slowly: from upright, half the time gives 0.125 of the turn, or 10 of
  // the 80 degrees.
  engine::Tween::Float(0.0f, 1.0f, DEATH_ROLL_TIME,
                       [this, alive, from, to](float t) {
                         if (alive.Get() != nullptr) localRotation(glm::slerp(from, to, t));
                       })
      .SetEase(engine::Ease::InCubic)
      .SetTarget(this);
  // Each spark waits its own random time up to half a second and reads the position only when it
  // fires.
  for (int i = 0; i < DEATH_SPARKS; ++i)
    engine::Tween::Interval(engine::Random::Range(0.0f, DEATH_SPARK_DELAY))
        .OnComplete([this, alive] {
          if (alive.Get() == nullptr) return;
          DoSpawnParticle("instantSpell", position() + glm::vec3(0.0f, 0.6f, 0.0f) + RandomInUnitSphere(),
                          glm::vec3(0.0f, 1.0f, 0.0f));
        })
        .SetTarget(this);
  DoPlaySound(DIE_SOUNDS, position() + glm::vec3(0.0f, 0.25f, 0.0f), 1.0f);
}

void RemotePlayer::OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage,
                                   const glm::vec3& hitPos, const glm::vec3& hitDir) {
  PlayerProject::OnReceiveAttack(sender, isHeadShoot, damage, hitPos, hitDir);
  if (isDead()) {
    DoPlaySound(IMPACT_SOUNDS, position(), 1.0f);
    return;
  }
  DoPlaySound(HIT_BODY_SOUNDS, position() + glm::vec3(0.0f, 1.0f, 0.0f), 1.0f);
  // Only the local player's own shots are reported: the owner's device decides the damage.
  auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  if (local == nullptr || sender != local) return;
  NetworkMsgActionHitEnemy hit;
  hit.enemyId = identify;
  hit.isHeadShot = isHeadShoot;
  // The finite test comes first because std::max would pass a NaN on; a negative damage becomes 0.
  hit.damage = isHeadShoot ? HEAD_SHOT_DAMAGE : (std::isfinite(damage) ? std::max(damage, 0.0f) : 0.0f);
  // Only finite values are ever queued: the encoder refuses the others.
  const glm::vec3 delta = Finite(hitPos) ? hitPos - position() : glm::vec3(0.0f);
  const glm::vec3 dir = Finite(hitDir) ? hitDir : glm::vec3(0.0f);
  hit.deltaPosX = delta.x;
  hit.deltaPosY = delta.y;
  hit.deltaPosZ = delta.z;
  hit.norX = dir.x;
  hit.norY = dir.y;
  hit.norZ = dir.z;
  NetworkMsgAction action;
  action.kind = hit;
  local->RegisterNetworkMsgAction(std::move(action));
}

void RemotePlayer::AttachPlayerData(const std::string& id, const NetworkPlayerData& data) {
  identify = id;
  nickName = data.nickName;
  if (_hud != nullptr) _hud->text(data.nickName.value_or(""));
}

void RemotePlayer::DoSpawnParticle(const std::string& kind, const glm::vec3& at, const glm::vec3& motion) {
  if (spawnParticle) spawnParticle(kind, at, motion);
}
