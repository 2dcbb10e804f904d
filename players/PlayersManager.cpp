/*
 * Keeps the list of remote players in step with connection events and answers queries over the
 * local player and that list. Proxies are taken, filled and released through hooks, and nearly
 * every hook may be unset, in which case its step is skipped. Queries test the local player first,
 * then the proxies in the order they were added.
 */
#include "players/PlayersManager.h"

#include <algorithm>

#include "frame/HexColors.h"

namespace {

// Lets shooting code search the players through the target interface alone; it holds no state of
// its own.
class ShotTargets : public IShotTargetRegistry {
 public:
  std::vector<IShotTarget*> GetPlayersWhere(
      const std::function<bool(const IShotTarget&)>& filter) const override {
    std::vector<IShotTarget*> out;
    for (PlayerProject* p :
         PlayersManager::GetPlayersWhere([&](const PlayerProject& q) { return filter(q); }))
      out.push_back(p);
    return out;
  }
};

}  // namespace

PlayerProject* PlayersManager::FindProxy(const std::string& identify) {
  for (auto& [key, proxy] : remotePlayers)
    if (key == identify) return proxy;
  return nullptr;
}

void PlayersManager::DoRemoveProxy(const std::string& identify) {
  auto at = std::find_if(remotePlayers.begin(), remotePlayers.end(),
                         [&](const auto& entry) { return entry.first == identify; });
  if (at == remotePlayers.end()) return;
  PlayerProject* proxy = at->second;
  // Unlisted before release, so the hook never finds the released proxy through a query.
  remotePlayers.erase(at);
  if (releaseProxy) releaseProxy(proxy);
}

void PlayersManager::OnPlayerConnected(const std::string& identify, const NetworkPlayerData& data) {
  // The local player's identity is never a proxy key.
  if (localPlayer != nullptr && localPlayer->identify == identify) return;
  // A repeated connect replaces the old proxy, so an identity is listed once at most.
  DoRemoveProxy(identify);
  PlayerProject* proxy = takeProxy ? takeProxy() : nullptr;
  if (proxy == nullptr) return;
  // Filled before it is listed, so queries do not meet a proxy without its data.
  if (attachPlayerData) attachPlayerData(proxy, identify, data);
  remotePlayers.emplace_back(identify, proxy);
  if (addSystemMessage)
    addSystemMessage("[FFFF55]Player <" + HexColors::EscapeMarkup(data.nickName.value_or("")) +
                     "> entered the game.[-]");
}

void PlayersManager::OnPlayerMessage(const std::string& identify, const NetworkMsg& msg) {
  PlayerProject* proxy = FindProxy(identify);
  if (proxy != nullptr && setNetworkMsg) setNetworkMsg(proxy, msg);
}

void PlayersManager::OnPlayerDisconnected(const std::string& identify) {
  PlayerProject* proxy = FindProxy(identify);
  if (proxy == nullptr) return;
  // The name is read from the proxy, so the message must come before the removal.
  if (addSystemMessage)
    addSystemMessage("Player <" + HexColors::EscapeMarkup(proxy->nickName.value_or("")) + "> left the game.");
  DoRemoveProxy(identify);
}

void PlayersManager::OnPlayersDisConnected() {
  if (localPlayer != nullptr) localPlayer->active(false);
  std::vector<std::pair<std::string, PlayerProject*>> proxies;
  // Emptying the list first means that queries made during the releases see no remote players.
  proxies.swap(remotePlayers);
  if (releaseProxy)
    for (auto& entry : proxies) releaseProxy(entry.second);
  if (delRemoteSkins) delRemoteSkins();
}

std::vector<PlayerProject*> PlayersManager::GetAllPlayers() {
  return GetPlayersWhere([](const PlayerProject&) { return true; });
}

PlayerProject* PlayersManager::GetPlayerByIdentify(const std::string& identify) {
  return GetPlayerWhere([&](const PlayerProject& p) { return p.identify == identify; });
}

// The pointers are borrowed and should not be kept past a proxy's release. The predicate must not
// add or remove players, as the list is being walked.
std::vector<PlayerProject*> PlayersManager::GetPlayersWhere(
    const std::function<bool(const PlayerProject&)>& predicate) {
  std::vector<PlayerProject*> out;
  if (localPlayer != nullptr && predicate(*localPlayer)) out.push_back(localPlayer);
  for (auto& entry : remotePlayers)
    if (predicate(*entry.second)) out.push_back(entry.second);
  return out;
}

PlayerProject* PlayersManager::GetPlayerWhere(const std::function<bool(const PlayerProject&)>& predicate) {
  if (localPlayer != nullptr && predicate(*localPlayer)) return localPlayer;
  for (auto& entry : remotePlayers)
    if (predicate(*entry.second)) return entry.second;
  return nullptr;
}

const IShotTargetRegistry& PlayersManager::shotTargets() {
  static const ShotTargets targets;
  return targets;
}
