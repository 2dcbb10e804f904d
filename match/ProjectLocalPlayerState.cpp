// The local player's resets of a match, its spawn point and the outgoing state message.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <variant>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "match/ProjectLocalPlayerHooks.h"
#include "network/NetworkDataSerializer.h"
#include "weapons/WeaponsLoadout.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

float Now() {
  return static_cast<float>(engine::Time::time());
}

float Finite(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

bool AllFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// A text the receivers' decoder accepts: at most its byte limit, cut at a character boundary.
std::optional<std::string> FitText(const std::optional<std::string>& text) {
  if (!text || text->size() <= NetworkDataSerializer::MAX_TEXT_BYTES) return text;
  size_t end = NetworkDataSerializer::MAX_TEXT_BYTES;
  while (end > 0 && (static_cast<unsigned char>((*text)[end]) & 0xC0) == 0x80) --end;
  return text->substr(0, end);
}

// Pellet shots weigh their pellets; every other action weighs nothing beyond itself.
size_t PelletsOf(const NetworkMsgAction& action) {
  const auto* pellets = std::get_if<NetworkMsgActionFirePellets>(&action.kind);
  return pellets != nullptr ? pellets->pellets.size() : 0;
}

bool IsHit(const NetworkMsgAction& action) {
  return std::holds_alternative<NetworkMsgActionHitEnemy>(action.kind);
}

// An action whose floats would make the receivers refuse the whole message is dropped; a pellet shot
// loses only its broken pellets, and never carries more than a receiver accepts.
bool MakeSendable(NetworkMsgAction& action) {
  if (!std::isfinite(action.time)) return false;
  struct Visitor {
    bool operator()(std::monostate&) const { return true; }
    bool operator()(NetworkMsgActionSway&) const { return true; }
    bool operator()(NetworkMsgActionFireEmpty&) const { return true; }
    bool operator()(NetworkMsgActionReload&) const { return true; }
    bool operator()(NetworkMsgActionFireNormal& a) const {
      return AllFinite({a.posX, a.posY, a.posZ, a.dirX, a.dirY, a.dirZ});
    }
    bool operator()(NetworkMsgActionFirePellets& a) const {
      std::erase_if(a.pellets, [this](NetworkMsgActionFireNormal& p) { return !(*this)(p); });
      if (a.pellets.size() > NetworkDataSerializer::MAX_PELLETS)
        a.pellets.resize(NetworkDataSerializer::MAX_PELLETS);
      return !a.pellets.empty();
    }
    bool operator()(NetworkMsgActionFireProjectile& a) const {
      return AllFinite({a.posX, a.posY, a.posZ, a.dirX, a.dirY, a.dirZ});
    }
    bool operator()(NetworkMsgActionSwayHitWorld& a) const { return AllFinite({a.norX, a.norY, a.norZ}); }
    bool operator()(NetworkMsgActionHitEnemy& a) const {
      a.enemyId = FitText(a.enemyId);
      return AllFinite({a.deltaPosX, a.deltaPosY, a.deltaPosZ, a.norX, a.norY, a.norZ, a.damage});
    }
  };
  return std::visit(Visitor{}, action.kind);
}

}  // namespace

void ProjectLocalPlayer::TrimNetworkMsgActions() {
  std::vector<NetworkMsgAction>& queue = _networkMsgActions;
  size_t pellets = 0;
  for (const NetworkMsgAction& a : queue) pellets += PelletsOf(a);
  if (queue.size() <= MAX_MESSAGE_ACTIONS && pellets <= MAX_MESSAGE_PELLETS) return;
  // The oldest cosmetic actions go first: a hit is what the victim's device needs.
  for (bool hits : {false, true}) {
    size_t excess = queue.size() > MAX_MESSAGE_ACTIONS ? queue.size() - MAX_MESSAGE_ACTIONS : 0;
    std::vector<NetworkMsgAction> kept;
    kept.reserve(queue.size());
    for (NetworkMsgAction& a : queue) {
      const bool over = excess > 0 || (pellets > MAX_MESSAGE_PELLETS && PelletsOf(a) > 0);
      if (over && IsHit(a) == hits) {
        if (excess > 0) --excess;
        pellets -= PelletsOf(a);
        continue;
      }
      kept.push_back(std::move(a));
    }
    queue = std::move(kept);
  }
}

glm::vec3 ProjectLocalPlayer::SpawnPoint() const {
  const MapData* map = MapsManager::activated;
  if (map == nullptr) return position();
  const auto* teamMap = dynamic_cast<const GameMapMeta*>(map->meta);
  if (teamMap == nullptr) return map->spawnPosition;
  const Vector3i cell = teamId() == 1 ? teamMap->realTeam1SpawnPos : teamMap->realTeam2SpawnPos;
  glm::vec2 disc;
  do {
    disc = glm::vec2(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
  } while (glm::dot(disc, disc) > 1.0f);
  disc *= SPAWN_RADIUS;
  return glm::vec3(float(cell.x) + disc.x, float(cell.y), float(cell.z) + disc.y);
}

void ProjectLocalPlayer::DoClearDeathRecords(bool keepLastKiller) {
  _lostHp = 0.0f;
  isDead(false);
  _deathCounted = false;
  isKilledByHeadShoot = false;
  killedByPlayerId.reset();
  if (!keepLastKiller) lastKilledByPlayerId.reset();
  RefreshBanner(std::nullopt);
  // Placing clears the instant move; the next message must still tell the jump.
  _instantMoveTo = true;
}

void ProjectLocalPlayer::ResetPlayerForNewGame() {
  status = PlayerStatus::Playing;
  PlaceAt(SpawnPoint());
  matchKills = 0;
  matchBeKills = 0;
  DoClearDeathRecords(false);
  _protectedEndTime = Now() + _PROTECTED_TIME;
  // At once, not from the next frame: a state message built before it already tells the protection.
  isBeProtected(true);
  WeaponsLoadout::ReloadAll();
}

void ProjectLocalPlayer::ResetPlayerForReSpwan() {
  SetAngleOfView(_prevAov);
  DoPlay2DSound("UIOrb");
  PlaceAt(SpawnPoint());
  DoClearDeathRecords(true);
  _protectedEndTime = Now() + _PROTECTED_TIME;
  // At once, not from the next frame: a state message built before it already tells the protection.
  isBeProtected(true);
  WeaponsLoadout::ReloadAll();
}

void ProjectLocalPlayer::ResetPlayerForFinishGame() {
  ResetMotion();
  DoClearDeathRecords(false);
  teamId(0);
}

NetworkMsg& ProjectLocalPlayer::GetNetworkMsg() {
  NetworkMsg& m = _networkMsg;
  m.ping = ping;
  m.nickName = FitText(nickName);
  m.status = static_cast<uint8_t>(status);
  m.skinName = FitText(skinName);
  m.instantMoveTo = _instantMoveTo;
  _instantMoveTo = false;
  // A broken position is never sent: the receivers would refuse the whole message.
  const glm::vec3 at = position();
  if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) _lastSentPosition = at;
  m.positionX = _lastSentPosition.x;
  m.positionY = _lastSentPosition.y;
  m.positionZ = _lastSentPosition.z;
  m.headPitch = Finite(_headDirection.x);
  m.headYaw = Finite(_headDirection.y);
  m.isJumping = _isJumping;
  m.isSneaking = _isSneaking;
  m.isDashing = _isDashing;
  m.hp = Finite(hp());
  m.isDead = isDead();
  m.weaponId = _equipedWeapon;
  m.capeSkin = FitText(_capeSkinName);
  m.bannerSkin = FitText(_bannerSkinName);
  m.killedByPlayerId = FitText(killedByPlayerId);
  m.chatMessage = chatMessage.empty() ? std::nullopt : FitText(chatMessage);
  chatMessage.clear();
  m.lapsedTime = Finite(_lapsedTime);
  _lapsedTime = Now();
  const ProjectLocalPlayerHooks::ProfileCounters counters = ProjectLocalPlayerHooks::GetProfileCounters();
  m.kills = counters.kills;
  m.bekills = counters.beKills;
  m.wins = counters.wins;
  m.loses = counters.loses;
  m.teamId = teamId();
  m.matchKills = matchKills;
  m.matchBeKills = matchBeKills;
  m.bulletsLeft = WeaponsLoadout::slot().bulletsLeft;
  m.isProtected = isBeProtected();
  m.targetMoveSpeed = Finite(_targetMoveSpeed);
  m.isHeadShoot = isKilledByHeadShoot;
  std::erase_if(_networkMsgActions, [](NetworkMsgAction& a) { return !MakeSendable(a); });
  TrimNetworkMsgActions();
  m.actions = std::move(_networkMsgActions);
  _networkMsgActions.clear();
  m.server = MatchRound::serverData().serialize();
  return m;
}
