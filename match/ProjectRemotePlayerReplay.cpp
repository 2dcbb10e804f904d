#include <algorithm>
#include <array>
#include <cmath>
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "frame/ObjectsPool.h"
#include "match/ProjectRemotePlayer.h"
#include "match/ProjectRemotePlayerChecks.h"
#include "players/PlayersManager.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"
#include "weapons/MobPlayer.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponsHooks.h"

namespace {

using Checks = ProjectRemotePlayerChecks;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The outline of a heart: (sideways along the right axis, up).
constexpr std::array<glm::vec2, 14> HEART = {{{0.0f, 0.0f},
                                              {0.2f, 0.2f},
                                              {-0.2f, 0.2f},
                                              {0.4f, 0.4f},
                                              {-0.4f, 0.4f},
                                              {0.6f, 0.6f},
                                              {-0.6f, 0.6f},
                                              {0.6f, 0.8f},
                                              {-0.6f, 0.8f},
                                              {0.5f, 0.9f},
                                              {-0.5f, 0.9f},
                                              {0.3f, 0.9f},
                                              {-0.3f, 0.9f},
                                              {0.0f, 0.8f}}};

// The ammunition a proxy's replay fired carries no damage: on this device it only shows (flight, tracer,
// impacts, blood, the hit flash), and the victim's damage comes from the owner's hit action alone, so one
// shot never damages twice.
template <class T>
void Disarm(const PlayerProject* owner) {
  for (T* ammo : ObjectsPool<T>::instance().cache())
    if (ammo->active() && ammo->owner() == owner) ammo->damage = 0.0f;
}

void DisarmAmmunitionOf(const PlayerProject* owner) {
  Disarm<BulletSimple>(owner);
  Disarm<BulletProjectile>(owner);
}

// A block face's normal: a unit axis, within rounding.
bool IsFaceNormal(float x, float y, float z) {
  return Checks::IsBoundedVector(x, y, z, 1.01f);
}

bool IsShot(const NetworkMsgActionFireNormal& shot) {
  return Checks::IsPlayablePosition(shot.posX, shot.posY, shot.posZ) &&
         Checks::IsDirection(shot.dirX, shot.dirY, shot.dirZ);
}

}  // namespace

void ProjectRemotePlayer::OnPlayerUpdated() {
  RemotePlayer::OnPlayerUpdated();
  DoReplayActions(engine::Time::deltaTime());
  DoProtectionHearts();
}

void ProjectRemotePlayer::DoQueueActions(const NetworkMsg& msg) {
  // The clock now stands at the owner's time of its previous message, before every action of this one.
  // Actions left from earlier messages fall due at once, even when that time went back.
  const float clock = _lapsedTime;
  for (NetworkMsgAction& waiting : _networkActions) waiting.time = std::min(waiting.time, clock);
  for (const NetworkMsgAction& action : msg.actions) {
    if (std::holds_alternative<std::monostate>(action.kind)) continue;  // nothing to replay
    if (_networkActions.size() >= MAX_QUEUED_ACTIONS) break;            // a flood: the rest is dropped
    NetworkMsgAction& queued = _networkActions.emplace_back(action);
    queued.time =
        Checks::IsFinite(action.time) ? std::clamp(action.time, clock, clock + MAX_ACTION_LEAD) : clock;
  }
}

void ProjectRemotePlayer::DoReplayActions(float dt) {
  _lapsedTime += dt;
  // First in, first out: an action not yet due holds back those behind it.
  while (!_networkActions.empty() && _networkActions.front().time <= _lapsedTime) {
    const NetworkMsgAction action = std::move(_networkActions.front());
    _networkActions.pop_front();
    DoReplay(action);
  }
}

void ProjectRemotePlayer::DoSwing() {
  if (MobPlayer* mob = avatarMob()) mob->motor->isAttacking(true);
}

void ProjectRemotePlayer::DoReplay(const NetworkMsgAction& action) {
  WeaponController* weapon = weaponController();
  std::visit(Overloaded{
                 [](const std::monostate&) {},
                 [&](const NetworkMsgActionSway&) {
                   DoSwing();
                   if (weapon != nullptr) weapon->PlaySwayArmSound();
                 },
                 [&](const NetworkMsgActionSwayHitWorld& hit) {
                   if (!WeaponsHooks::spawnBlockDust || !IsFaceNormal(hit.norX, hit.norY, hit.norZ) ||
                       !Checks::IsPlayablePosition(float(hit.posX), float(hit.posY), float(hit.posZ)))
                     return;
                   WeaponsHooks::spawnBlockDust(Vector3i(hit.posX, hit.posY, hit.posZ),
                                                glm::vec3(hit.norX, hit.norY, hit.norZ), hit.blockId,
                                                hit.blockData);
                 },
                 // The ammunition of a replayed shot flies and shows on this device, owned by this proxy and
                 // without damage; the damage to the local player is decided by the owner's hit action. A
                 // shot from outside any map, or along no direction, is not fired.
                 [&](const NetworkMsgActionFireNormal& shot) {
                   DoSwing();
                   if (weapon == nullptr || !IsShot(shot)) return;
                   weapon->ShootNormalBullet(this, shot);
                   DisarmAmmunitionOf(this);
                 },
                 [&](const NetworkMsgActionFirePellets& shot) {
                   DoSwing();
                   if (weapon == nullptr) return;
                   NetworkMsgActionFirePellets fired;
                   for (const NetworkMsgActionFireNormal& pellet : shot.pellets)
                     if (IsShot(pellet)) fired.pellets.push_back(pellet);
                   weapon->ShootPellets(this, fired);
                   DisarmAmmunitionOf(this);
                 },
                 [&](const NetworkMsgActionFireProjectile& shot) {
                   DoSwing();
                   if (weapon == nullptr || !Checks::IsPlayablePosition(shot.posX, shot.posY, shot.posZ) ||
                       !Checks::IsDirection(shot.dirX, shot.dirY, shot.dirZ))
                     return;
                   weapon->ShootProjectile(this, shot);
                   DisarmAmmunitionOf(this);
                 },
                 [&](const NetworkMsgActionHitEnemy& hit) { DoReplayHit(hit, action.time); },
                 [&](const NetworkMsgActionFireEmpty&) {
                   DoSwing();
                   if (weapon != nullptr) weapon->PlayEmptySound();
                 },
                 [&](const NetworkMsgActionReload&) {
                   if (weapon != nullptr) weapon->PlayReloadSound();
                 },
             },
             action.kind);
}

void ProjectRemotePlayer::DoReplayHit(const NetworkMsgActionHitEnemy& hit, float senderTime) {
  if (!hit.enemyId || hit.enemyId->size() > Checks::MAX_IDENTIFY_BYTES) return;
  // A hit point off the victim's body or a direction no shot has is no hit of this game.
  if (!Checks::IsHitDelta(hit.deltaPosX, hit.deltaPosY, hit.deltaPosZ) ||
      !Checks::IsPlayablePosition(hit.norX, hit.norY, hit.norZ) || !Checks::IsFinite(hit.damage))
    return;
  PlayerProject* victim = PlayersManager::GetPlayerByIdentify(*hit.enemyId);
  if (victim == nullptr) return;  // left the room
  if (victim == PlayersManager::localPlayer) {
    // Only the local player's own checks decide whether a peer's hit hurts it.
    if (acceptRemoteHit) acceptRemoteHit(*this, hit, senderTime);
    return;
  }
  // A hit on a third player only shows on its proxy; its sender is not the local player, so it raises no
  // further report.
  victim->OnReceiveAttack(this, hit.isHeadShot, hit.damage,
                          victim->position() + glm::vec3(hit.deltaPosX, hit.deltaPosY, hit.deltaPosZ),
                          glm::vec3(hit.norX, hit.norY, hit.norZ));
}

void ProjectRemotePlayer::DoProtectionHearts() {
  if (!isBeProtected()) return;
  const auto now = static_cast<float>(engine::Time::time());
  if (now < _nextTimeSpawnProtectedEffect) return;
  _nextTimeSpawnProtectedEffect = now + HEARTS_INTERVAL;
  const glm::vec3 base = position() - forward() * 0.2f + glm::vec3(0.0f, 0.5f, 0.0f);
  const glm::vec3 right = _mainMob != nullptr ? _mainMob->avatarRight() : this->right();
  for (const glm::vec2& p : HEART)
    DoSpawnParticle("heart", base + right * p.x + glm::vec3(0.0f, p.y, 0.0f), {});
}
