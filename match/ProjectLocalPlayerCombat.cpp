// The local player's damage intake, the checks of the hits other devices claim, and its death.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenTargets.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "match/ProjectLocalPlayerHooks.h"
#include "weapons/MobMotor.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobPlayerAvatar.h"

namespace {

const std::vector<std::string> IMPACT_SOUNDS = {"impact-1", "impact-2", "impact-3", "impact-4"};
const std::vector<std::string> DIE_SOUNDS = {"die1", "die2", "die3", "die4"};
constexpr glm::vec3 DEATH_ROLL(0.0f, 0.0f, 80.0f);
constexpr float DEATH_ROLL_TIME = 1.2f;
constexpr int DEATH_SPARKS = 20;
constexpr float DEATH_SPARK_DELAY = 0.5f;
// A hit point further than this from the victim's feet is not believed; the hit shows at the body.
constexpr float MAX_HIT_OFFSET = 4.0f;
constexpr float REFUSAL_LOG_INTERVAL = 1.0f;

float Now() {
  return static_cast<float>(engine::Time::time());
}

MobPlayer* MobOf(IPlayerAvatar* avatar) {
  auto* mob = dynamic_cast<MobPlayerAvatar*>(avatar);
  return mob != nullptr ? mob->mob() : nullptr;
}

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void ProjectLocalPlayer::OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage,
                                         const glm::vec3& hitPos, const glm::vec3& hitDir) {
  if (sender == nullptr || sender == this) {
    DoTakeAttack(this, isHeadShoot, damage, hitPos, hitDir);
    return;
  }
  // Another device's ammunition replayed here: that device decided the shot and sends its hit, which
  // comes through AcceptRemoteHit. Here it only shows.
  PlayerBase::OnReceiveAttack(sender, isHeadShoot, damage, hitPos, hitDir);
  if (_lostHp >= DEATH_HEALTH) DoPlaySound(IMPACT_SOUNDS, hitPos, 1.0f);
}

bool ProjectLocalPlayer::DoTakeAttack(PlayerNetwork* sender, bool isHeadShoot, float damage,
                                      const glm::vec3& hitPos, const glm::vec3& hitDir) {
  PlayerBase::OnReceiveAttack(sender, isHeadShoot, damage, hitPos, hitDir);
  if (_lostHp >= DEATH_HEALTH) {
    DoPlaySound(IMPACT_SOUNDS, hitPos, 1.0f);
    return false;
  }
  MatchHud::ShowDamage(sender != nullptr ? sender->position() : position(), true, 0.0f, true);
  // In the hall and during the countdown hits only show.
  if (status != PlayerStatus::Playing) return false;
  // A negative or broken damage never heals.
  if (!std::isfinite(damage) || damage <= 0.0f) return false;
  _lostHp += damage;
  if (_lostHp >= DEATH_HEALTH) {
    const std::string killer = sender != nullptr ? sender->identify : identify;
    killedByPlayerId = killer;
    lastKilledByPlayerId = killer;
    isKilledByHeadShoot = isHeadShoot;
    DoCountDeath();
  }
  return true;
}

bool ProjectLocalPlayer::AcceptRemoteHit(PlayerProject& sender, const NetworkMsgActionHitEnemy& hit,
                                         float senderTime) {
  const float now = Now();
  HitCheck::Sender claimant{sender.identify, sender.teamId(), sender._equipedWeapon, sender.isDead()};
  HitCheck::Victim victim{identify, teamId(), isDead() || _lostHp >= DEATH_HEALTH, now <= _protectedEndTime};
  if (&sender == this) claimant.teamId = 0;  // never its own enemy
  _lastHitVerdict = _hitCheck.Check(claimant, victim, hit, senderTime, now);
  if (_lastHitVerdict != HitCheck::Verdict::Accepted) {
    // A flood of forged hits logs one line a second.
    if (now >= _nextHitLogTime) {
      _nextHitLogTime = now + REFUSAL_LOG_INTERVAL;
      engine::Log::Warning("Match",
                           "hit from " + sender.identify + " refused: " + HitCheck::Name(_lastHitVerdict));
    }
    return false;
  }
  // Where and from where the hit shows; a claim's offsets only place the blood.
  glm::vec3 offset(hit.deltaPosX, hit.deltaPosY, hit.deltaPosZ);
  if (!IsFinite(offset) || glm::length(offset) > MAX_HIT_OFFSET) offset = glm::vec3(0.0f, 1.0f, 0.0f);
  glm::vec3 direction(hit.norX, hit.norY, hit.norZ);
  if (!IsFinite(direction)) direction = glm::vec3(0.0f);
  return DoTakeAttack(&sender, hit.isHeadShot, hit.damage, position() + offset, direction);
}

void ProjectLocalPlayer::DoCountDeath() {
  if (_deathCounted) return;
  _deathCounted = true;
  ServerData& round = MatchRound::serverData();
  if (teamId() == 1) round.skellsKills += 1;
  if (teamId() == 2) round.tavorsKills += 1;
}

void ProjectLocalPlayer::isDead(bool value) {
  if (value == isDead()) return;
  PlayerBase::isDead(value);
  if (value) {
    // A death the intake did not count (a fall out of the world, whose killer is the player itself)
    // counts here, on this device, the master's included.
    if (status == PlayerStatus::Playing) DoCountDeath();
    DoDeathPresentation();
  } else {
    _deathCounted = false;
    DoRevivalPresentation();
  }
}

void ProjectLocalPlayer::DoDeathPresentation() {
  if (MobPlayer* mob = MobOf(_mainMob); mob != nullptr && mob->motor) mob->motor->isDead = true;
  _prevAov = _aov;
  if (_aov != AngleOfView::FromBack) SetAngleOfView(AngleOfView::FromBack);
  if (_tpvContainer != nullptr) {
    engine::TweenLocalEulerAngles(_tpvContainer, DEATH_ROLL, DEATH_ROLL_TIME).SetEase(engine::Ease::InCubic);
    // The sparks are keyed to the container too, so a revival ends those still waiting.
    const engine::ObjectHandle self(sceneObject());
    for (int i = 0; i < DEATH_SPARKS; ++i) {
      engine::Tween::Interval(engine::Random::Range(0.0f, DEATH_SPARK_DELAY))
          .SetTarget(_tpvContainer)
          .OnComplete([this, self] {
            if (self.Get() == nullptr) return;
            ProjectLocalPlayerHooks::SpawnParticle(
                ProjectLocalPlayerHooks::Particle::InstantSpell,
                position() + glm::vec3(0.0f, 0.6f, 0.0f) + InsideUnitSphere(), glm::vec3(0.0f, 1.0f, 0.0f));
          });
    }
  }
  DoPlaySound(DIE_SOUNDS, position() + glm::vec3(0.0f, 0.25f, 0.0f), 1.0f);
}

void ProjectLocalPlayer::DoRevivalPresentation() {
  if (MobPlayer* mob = MobOf(_mainMob)) {
    if (mob->motor) mob->motor->isDead = false;
    if (mob->_skinMaterial) mob->skinColor(glm::vec4(1.0f));
  }
  if (_tpvContainer != nullptr) {
    engine::Tween::CancelAll(_tpvContainer);
    _tpvContainer->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}
