#include <algorithm>
#include <array>
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "match/ProjectRemotePlayer.h"
#include "match/ProjectRemotePlayerChecks.h"
#include "players/PlayersManager.h"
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

bool Finite(float x, float y, float z) {
  return Checks::IsFinite(x) && Checks::IsFinite(y) && Checks::IsFinite(z);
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
                   if (!Finite(hit.norX, hit.norY, hit.norZ) ||
                       !Checks::IsPlayablePosition(float(hit.posX), float(hit.posY), float(hit.posZ)) ||
                       !WeaponsHooks::spawnBlockDust)
                     return;
                   WeaponsHooks::spawnBlockDust(Vector3i(hit.posX, hit.posY, hit.posZ),
                                                glm::vec3(hit.norX, hit.norY, hit.norZ), hit.blockId,
                                                hit.blockData);
                 },
                 // The ammunition of a replayed shot flies and shows on this device, owned by this proxy; the
                 // damage to the local player is decided by the owner's hit action alone.
                 [&](const NetworkMsgActionFireNormal& shot) {
                   DoSwing();
                   if (weapon != nullptr) weapon->ShootNormalBullet(this, shot);
                 },
                 [&](const NetworkMsgActionFirePellets& shot) {
                   DoSwing();
                   if (weapon != nullptr) weapon->ShootPellets(this, shot);
                 },
                 [&](const NetworkMsgActionFireProjectile& shot) {
                   DoSwing();
                   if (weapon != nullptr) weapon->ShootProjectile(this, shot);
                 },
                 [&](const NetworkMsgActionHitEnemy& hit) {
                   if (!hit.enemyId || hit.enemyId->size() > Checks::MAX_IDENTIFY_BYTES) return;
                   PlayerProject* victim = PlayersManager::GetPlayerByIdentify(*hit.enemyId);
                   if (victim == nullptr) return;  // left the room
                   if (victim == PlayersManager::localPlayer) {
                     // Only the local player's own checks decide whether a peer's hit hurts it.
                     if (acceptRemoteHit) acceptRemoteHit(*this, hit, action.time);
                     return;
                   }
                   // A hit on a third player only shows on its proxy; its sender is not the local player, so
                   // it raises no further report.
                   if (!Finite(hit.deltaPosX, hit.deltaPosY, hit.deltaPosZ) ||
                       !Finite(hit.norX, hit.norY, hit.norZ) || !Checks::IsFinite(hit.damage))
                     return;
                   victim->OnReceiveAttack(
                       this, hit.isHeadShot, hit.damage,
                       victim->position() + glm::vec3(hit.deltaPosX, hit.deltaPosY, hit.deltaPosZ),
                       glm::vec3(hit.norX, hit.norY, hit.norZ));
                 },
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
