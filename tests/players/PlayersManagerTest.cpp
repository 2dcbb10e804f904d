/*
 * Checks the registry that keeps the local player and one proxy for each remote identity. The
 * fixture replaces the manager's static hooks with small functions that create proxies, count
 * releases, messages and skin drops, and collect the system lines. Tests then announce players
 * joining, sending and leaving, and compare the registry with those records. The last test runs
 * the real start-up and its proxy pool instead.
 */
#include <memory>
#include <string>
#include <vector>

#include "players/PlayersManager.h"
#include "tests/players/PlayerChainFixture.h"

namespace {

class PlayersManagerTest : public PlayerChainTest {
 protected:
  void SetUp() override {
    PlayerChainTest::SetUp();
    player->identify = "me";
    // The base has created the player by now; the registry holds only a plain pointer to it.
    PlayersManager::localPlayer = player;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = [this] {
      auto* p = engine::SceneObject::Create("R")->AddComponent<RecordingPlayer>();
      p->InitVEComponent();
      ++taken;
      return p;
    };
    // Releasing is only counted. The proxy's scene object is not destroyed or reused by this hook.
    PlayersManager::releaseProxy = [this](PlayerProject*) { ++released; };
    PlayersManager::attachPlayerData = [](PlayerProject* p, const std::string& id,
                                          const NetworkPlayerData& d) {
      p->identify = id;
      p->nickName = d.nickName;
    };
    PlayersManager::setNetworkMsg = [this](PlayerProject*, const NetworkMsg&) { ++applied; };
    PlayersManager::addSystemMessage = [this](const std::string& line) { feed.push_back(line); };
    PlayersManager::delRemoteSkins = [this] { ++skinsDropped; };
  }
  // The manager's state is static and outlives the fixture, while most hooks capture it. Left in
  // place, they would be called on a destroyed object by a later test.
  void TearDown() override {
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = {};
    PlayersManager::releaseProxy = {};
    PlayersManager::attachPlayerData = {};
    PlayersManager::setNetworkMsg = {};
    PlayersManager::addSystemMessage = {};
    PlayersManager::delRemoteSkins = {};
  }
  static NetworkPlayerData Named(const std::string& nick) {
    NetworkPlayerData d;
    d.nickName = nick;
    return d;
  }

  int taken = 0, released = 0, applied = 0, skinsDropped = 0;
  std::vector<std::string> feed;
};

// A second announcement of the same identity replaces the proxy: the old one is released, the
// registry stays at one entry, and the line is announced again.
TEST_F(PlayersManagerTest, AnnouncementsKeepOneProxyPerIdentity) {
  PlayersManager::OnPlayerConnected("a", Named("Ann"));
  PlayersManager::OnPlayerConnected("a", Named("Ann"));
  EXPECT_EQ(PlayersManager::remotePlayers.size(), 1u);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(feed, std::vector<std::string>(2, "[FFFF55]Player <Ann> entered the game.[-]"));
  PlayersManager::OnPlayerDisconnected("a");
  PlayersManager::OnPlayerDisconnected("never");
  EXPECT_EQ(feed.back(), "Player <Ann> left the game.");
  // Two arrivals and one departure make three lines; the identity that never joined leaves without
  // one.
  EXPECT_EQ(feed.size(), 3u);
  EXPECT_TRUE(PlayersManager::remotePlayers.empty());
}

TEST_F(PlayersManagerTest, MessagesReachOnlyRegisteredProxies) {
  PlayersManager::OnPlayerConnected("a", Named("Ann"));
  // The local player's own identity and the unknown "b" have no remote proxy, so neither message
  // is applied.
  PlayersManager::OnPlayerMessage("me", NetworkMsg{});
  PlayersManager::OnPlayerMessage("b", NetworkMsg{});
  EXPECT_EQ(applied, 0);
  PlayersManager::OnPlayerMessage("a", NetworkMsg{});
  EXPECT_EQ(applied, 1);
}

// The order is a rule: the local player, then the proxies in the order they joined. A single
// look-up returns the first match in that order, which is why the third predicate finds "me" and
// not "b".
TEST_F(PlayersManagerTest, LookUpsPutTheLocalPlayerFirst) {
  EXPECT_EQ(PlayersManager::GetAllPlayers(), std::vector<PlayerProject*>{player});
  PlayersManager::OnPlayerConnected("a", Named("Ann"));
  PlayersManager::OnPlayerConnected("b", Named("Bob"));
  const auto all = PlayersManager::GetAllPlayers();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], player);
  EXPECT_EQ(all[1]->identify, "a");
  EXPECT_EQ(all[2]->identify, "b");
  struct Case {
    std::function<bool(const PlayerProject&)> predicate;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {[](const PlayerProject& p) { return p.identify == "me"; }, {"me"}},
      {[](const PlayerProject&) { return false; }, {}},
      {[](const PlayerProject& p) { return p.identify != "a"; }, {"me", "b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (PlayerProject* p : PlayersManager::GetPlayersWhere(c.predicate)) got.push_back(p->identify);
    EXPECT_EQ(got, c.expected);
    PlayerProject* first = PlayersManager::GetPlayerWhere(c.predicate);
    // An empty expectation stands for a null result, shown here as an empty name.
    EXPECT_EQ(first ? first->identify : "", c.expected.empty() ? "" : c.expected.front());
  }
  EXPECT_EQ(PlayersManager::GetPlayerByIdentify("me"), player);
  EXPECT_EQ(PlayersManager::GetPlayerByIdentify("zz"), nullptr);
  // The shot-target view covers the same three players, the local one included.
  EXPECT_EQ(PlayersManager::shotTargets().GetPlayersWhere([](const IShotTarget&) { return true; }).size(),
            3u);
}

TEST_F(PlayersManagerTest, LeavingTheRoomEmptiesTheRegistry) {
  // Activated first, so that the inactive state checked below comes from leaving the room.
  player->active(true);
  PlayersManager::OnPlayerConnected("a", Named("Ann"));
  PlayersManager::OnPlayerConnected("b", Named("Bob"));
  PlayersManager::OnPlayersDisConnected();
  EXPECT_FALSE(player->active());
  EXPECT_TRUE(PlayersManager::remotePlayers.empty());
  EXPECT_EQ(released, 2);
  // Skins are dropped once for the whole room, not once for each of the two proxies.
  EXPECT_EQ(skinsDropped, 1);
  // The local player is deactivated but remains registered, so look-ups still return it.
  EXPECT_EQ(PlayersManager::GetAllPlayers(), std::vector<PlayerProject*>{player});
}

TEST_F(PlayersManagerTest, StartUpMakesTheInactiveLocalPlayerAndTheProxyPool) {
  auto* root = engine::SceneObject::Create("Persistent");
  PlayersManager::InitPlayersManager<RecordingPlayer, RecordingPlayer>(&root->transform());
  ASSERT_NE(PlayersManager::localPlayer, nullptr);
  EXPECT_FALSE(PlayersManager::localPlayer->active());
  EXPECT_EQ(ObjectsPool<RecordingPlayer>::instance().cache().size(), 24u);
  EXPECT_EQ(PlayersManager::localPlayer->layer(), PlayersManager::LAYER_TPV_MODELS);
  PlayersManager::OnPlayerConnected("a", Named("Ann"));
  ASSERT_EQ(PlayersManager::remotePlayers.size(), 1u);
  // A pooled proxy is switched on when it is handed to a joining player.
  EXPECT_TRUE(PlayersManager::remotePlayers[0].second->active());
  PlayersManager::OnPlayersDisConnected();
  // After the room is left, the proxy that was in use must be inactive again like the rest of the
  // pool.
  for (RecordingPlayer* p : ObjectsPool<RecordingPlayer>::instance().cache()) EXPECT_FALSE(p->active());
  // The pool is a single shared instance holding objects of this test's engine, so it must not
  // reach the next test.
  ObjectsPool<RecordingPlayer>::ResetInstance();
}

}  // namespace
