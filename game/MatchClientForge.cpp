// The hostile peer of the tests: calls a well-behaved device never makes, sent straight through the
// rooms service, so that every other device shows it refuses them.
#include "engine/core/Time.h"
#include "game/MatchClient.h"
#include "network/NetworkMsg.h"
#include "network/NetworkMsgs.h"
#include "network/NetworksManager.h"
#include "players/PlayersManager.h"

namespace {

constexpr double FORGE_EVERY = 1.0;  // real seconds between two rounds of forgeries

using engine::rooms::CallTarget;

NetworkMsg StateOf(const PlayerProject& local) {
  NetworkMsg msg;
  msg.status = uint8_t(PlayerStatus::Playing);
  const glm::vec3 at = local.position();
  msg.positionX = at.x;
  msg.positionY = at.y;
  msg.positionZ = at.z;
  // What this device truly says of its own player (alive or dead, by whom): only the claims below are
  // forged.
  msg.hp = local.hp();
  msg.isDead = local.isDead();
  if (local.isDead()) msg.killedByPlayerId = local.killedByPlayerId;
  msg.matchKills = local.matchKills;
  msg.matchBeKills = local.matchBeKills;
  msg.teamId = local.teamId();
  msg.nickName = local.nickName;
  return msg;
}

}  // namespace

void MatchClient::Forge() {
  auto& service = NetworksManager::service();
  const PlayerProject* local = PlayersManager::localPlayer;
  if (service.CurrentRoom() == nullptr || local == nullptr || local->status != PlayerStatus::Playing) return;
  const double now = engine::Time::realtimeSinceStartup();
  if (now < _nextForgery) return;
  _nextForgery = now + FORGE_EVERY;
  ++_forgeries;

  // Hits on every other player: far more damage than any weapon, a burst no rate of fire allows, a
  // negative "heal", all stamped far in the future.
  NetworkMsg hits = StateOf(*local);
  for (const auto& entry : PlayersManager::remotePlayers) {
    for (int i = 0; i < 40; ++i) {
      NetworkMsgAction action;
      action.time = 1.0e9f + float(i);
      NetworkMsgActionHitEnemy hit;
      hit.enemyId = entry.first;
      hit.damage = i % 4 == 3 ? -500.f : 500.f;
      hit.deltaPosY = 1.5f;
      hit.norZ = 1.f;
      action.kind = hit;
      hits.actions.push_back(action);
    }
  }
  // A round snapshot as if it were the master's, one kill short of the target.
  NetworkServer claim;
  claim.gameTimeLeft = 1;
  claim.tavorsKills = 59;
  claim.skellsKills = 59;
  hits.server = claim;
  service.SendCall("OnMsgUpdatePlayer", CallTarget::Master, NetworksManager::SerializeNetworkData(hits));

  // The master's calls, from someone who is not the master: a relay that kills everyone, a countdown, a
  // team split and a result.
  NetworkMsgs batch;
  for (const auto& entry : PlayersManager::remotePlayers) {
    NetworkMsg dead;
    dead.status = uint8_t(PlayerStatus::Playing);
    dead.isDead = true;
    dead.hp = 0.f;
    dead.killedByPlayerId = local->identify;
    dead.teamId = entry.second != nullptr ? entry.second->teamId() : 1;
    dead.server = claim;
    batch.allMsgs.emplace_back(entry.first,
                               std::vector<NetworkMsgBytes>{{NetworksManager::SerializeNetworkData(dead)}});
  }
  service.SendCall("OnMsgUpdatePlayers", CallTarget::All, NetworksManager::SerializeNetworkData(batch));
  service.SendCall("OnMsgCounting", CallTarget::All, int32_t(3));
  service.SendCall("OnMsgStart", CallTarget::All, std::string(local->identify + "\n"));
  service.SendCall("OnMsgResponseStart", CallTarget::All, std::string("2"));
  service.SendCall("OnMsgFinished", CallTarget::All, std::string(local->teamId() == 1 ? "1" : "2"));
}
