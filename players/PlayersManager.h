#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "frame/ObjectsPool.h"
#include "frame/TransformEx.h"
#include "network/NetworkMsg.h"
#include "network/NetworkPlayerData.h"
#include "players/PlayerProject.h"
#include "world/IShotTargetRegistry.h"

// The one place where players are found: the local player and the proxies of the other devices'
// players, keyed by identify in announcement order. Static; the concrete player classes and the
// services it reports to are wired in through the hooks below.
class PlayersManager {
 public:
  static inline PlayerProject* localPlayer = nullptr;
  static inline std::vector<std::pair<std::string, PlayerProject*>> remotePlayers;

  // Proxies: taken from and given back to their pool; data and state applied by the proxy class.
  static inline std::function<PlayerProject*()> takeProxy;
  static inline std::function<void(PlayerProject*)> releaseProxy;
  static inline std::function<void(PlayerProject*, const std::string&, const NetworkPlayerData&)>
      attachPlayerData;
  static inline std::function<void(PlayerProject*, const NetworkMsg&)> setNetworkMsg;
  // The message feed and the received skins.
  static inline std::function<void(const std::string&)> addSystemMessage;
  static inline std::function<void()> delRemoteSkins;

  static constexpr int LAYER_TPV_MODELS = 14;
  static constexpr int PROXY_POOL_SIZE = 24;
  static constexpr int PROXY_POOL_STEP = 2;

  // Start-up: "Players" under the persistent root on the third-person-models layer, the proxy pool in
  // it, and the inactive local player "LocalPlayer". The local and proxy classes are the branches'.
  template <class TLocal, class TRemote>
  static void InitPlayersManager(engine::Transform* persistent) {
    engine::Transform* players = TransformEx::CreateChild(persistent, "Players");
    TransformEx::SetLayerForAllChildren(players, LAYER_TPV_MODELS);
    ObjectsPool<TRemote>::instance().Create(players, PROXY_POOL_SIZE, PROXY_POOL_STEP);
    takeProxy = [] { return static_cast<PlayerProject*>(ObjectsPool<TRemote>::instance().Get()); };
    releaseProxy = [](PlayerProject* p) {
      ObjectsPool<TRemote>::instance().Release(static_cast<TRemote*>(p));
    };
    TLocal* local = TransformEx::CreateChild<TLocal>(players, "LocalPlayer");
    local->InitVEComponent();
    local->active(false);
    localPlayer = local;
    remotePlayers.clear();
  }

  static void OnPlayerConnected(const std::string& identify, const NetworkPlayerData& data);
  static void OnPlayerMessage(const std::string& identify, const NetworkMsg& msg);
  static void OnPlayerDisconnected(const std::string& identify);
  static void OnPlayersDisConnected();

  static std::vector<PlayerProject*> GetAllPlayers();
  static PlayerProject* GetPlayerByIdentify(const std::string& identify);
  static std::vector<PlayerProject*> GetPlayersWhere(
      const std::function<bool(const PlayerProject&)>& predicate);
  static PlayerProject* GetPlayerWhere(const std::function<bool(const PlayerProject&)>& predicate);

  // The registry as the shot query sees it.
  static const IShotTargetRegistry& shotTargets();

 private:
  static PlayerProject* FindProxy(const std::string& identify);
  static void DoRemoveProxy(const std::string& identify);
};
