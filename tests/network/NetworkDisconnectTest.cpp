/*
 * Checks what the player is shown after the connection ends, in the game scene and in the lobby
 * scene. The fixture replaces the front-end hooks with ones that append to `seen`, so one list
 * gives the order across hooks, and a component added by a test reacts to the disconnection. Tests
 * clear `seen` once connected, end the connection by `Disconnect` or by killing the server, then
 * compare the list.
 */
#include <csignal>

#include "NetworkServiceFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "network/NetworkDisconnectGame.h"
#include "network/NetworkDisconnectLobby.h"

namespace {

engine::Routine CoverScreen(std::vector<std::string>* seen) {
  seen->push_back("cover");
  co_await engine::Wait::Seconds(0.3);
}

class NetworkDisconnectTest : public NetworkServiceTest {
 protected:
  void SetUp() override {
    NetworkServiceTest::SetUp();
    auto& hooks = NetworksManager::frontEnd;
    hooks.doCoverScreen = [this] { return CoverScreen(&seen); };
    hooks.uncoverScreen = [this] { seen.push_back("uncover"); };
    hooks.showDisconnectedPanel = [this] { seen.push_back("notice"); };
    hooks.addDisconnectedLine = [this](const std::string& line) {
      seen.push_back(line);
      lineTimes.push_back(engine::Time::time());
    };
    hooks.showServersScreen = [this] { seen.push_back("servers-screen"); };
    hooks.playersDisconnected = [this] { seen.push_back("players-gone"); };
    engine::SceneManager::AddSceneLoadedHandler(
        [this](const std::string& name) { seen.push_back("scene:" + name); });
  }

  // A finished routine is not yet a success, as a refused join also runs to its end, so the
  // current room is checked too.
  bool InRoom() {
    return ConnectEu() && Run(Component<NetworkRoom>()->DoCreatingRoom(Settings("Mine"))) &&
           NetworksManager::service().CurrentRoom() != nullptr;
  }

  std::vector<double> lineTimes;
};

TEST_F(NetworkDisconnectTest, LostConnectionInTheGameShowsFiveSecondsOfNoticeThenLoadsTheLobby) {
  ASSERT_TRUE(InRoom());
  scene->AddComponent<NetworkDisconnectGame>();
  // Connecting and creating the room left entries of their own, which would break the exact
  // comparison below.
  seen.clear();
  server->Signal(SIGKILL);
  ASSERT_TRUE(Until([&] { return Saw("scene:Lobby"); }, 15000));
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                "notice", "[FFFF55]Disconnected. Exit in 5 seconds.[-]",
                "[FFFF55]Disconnected. Exit in 4 seconds.[-]", "[FFFF55]Disconnected. Exit in 3 seconds.[-]",
                "[FFFF55]Disconnected. Exit in 2 seconds.[-]", "[FFFF55]Disconnected. Exit in 1 seconds.[-]",
                "cover", "players-gone", "scene:Lobby"}));
  // Five lines give four gaps to check; a line missing from the countdown stops the test here.
  ASSERT_EQ(lineTimes.size(), 5u);
  for (size_t i = 1; i < lineTimes.size(); ++i) EXPECT_NEAR(lineTimes[i] - lineTimes[i - 1], 1.0, 0.05);
  EXPECT_EQ(NetworkRoom::room->name, "Mine");
}

TEST_F(NetworkDisconnectTest, LeavingTheGameByChoiceSkipsTheNotice) {
  ASSERT_TRUE(InRoom());
  scene->AddComponent<NetworkDisconnectGame>();
  seen.clear();
  NetworkLobby::Disconnect();
  ASSERT_TRUE(Until([&] { return Saw("scene:Lobby"); }));
  EXPECT_EQ(seen, (std::vector<std::string>{"cover", "players-gone", "scene:Lobby"}));
}

TEST_F(NetworkDisconnectTest, LobbySceneShowsTheServersScreenOnlyForALostConnection) {
  scene->AddComponent<NetworkDisconnectLobby>();
  ASSERT_TRUE(ConnectEu());
  seen.clear();
  NetworkLobby::Disconnect();
  ASSERT_TRUE(Until([&] { return handler->calls.size() == 1; }));
  // An entry that must not come cannot be waited for, so time is given for a wrong one to show up.
  Settle(500);
  EXPECT_TRUE(seen.empty());

  ASSERT_TRUE(ConnectEu());
  seen.clear();
  server->Signal(SIGKILL);
  ASSERT_TRUE(Until([&] { return Saw("uncover"); }, 10000));
  EXPECT_EQ(seen, (std::vector<std::string>{"cover", "error-sound", "servers-screen",
                                            "popup:Disconnected from the server.", "uncover"}));
}

}  // namespace
