#include <string>
#include <vector>

#include "NetworkServiceFixture.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgResponse.h"
#include "network/msgs/MsgTable.h"
#include "network/msgs/MsgUpdatePlayer.h"
#include "players/PlayersManager.h"
#include "tests/players/PlayerChainFixture.h"

namespace {

using engine::rooms::CallTarget;

// The message set between this device and other clients on the real rooms server: the calls as the
// server stamps and relays them, and the dispatch held while the game scene loads.
class NetworkMessagesRoomsTest : public NetworkServiceTest {
 protected:
  static constexpr const char* SELF = "device0identify";

  void SetUp() override {
    NetworkServiceTest::SetUp();
    NetworksManager::onCall = MsgTable::Dispatch;
    NetworksManager::onMasterChanged = MsgResponse::OnMasterChanged;
    local = engine::SceneObject::Create("Local")->AddComponent<RecordingPlayer>();
    local->InitVEComponent();
    local->CleanVEComponent();
    local->identify = SELF;
    local->status = PlayerStatus::Invalid;
    PlayersManager::localPlayer = local;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = [] {
      auto* p = engine::SceneObject::Create("Proxy")->AddComponent<RecordingPlayer>();
      p->InitVEComponent();
      return static_cast<PlayerProject*>(p);
    };
    PlayersManager::releaseProxy = [](PlayerProject*) {};
    PlayersManager::attachPlayerData = [](PlayerProject* p, const std::string& id,
                                          const NetworkPlayerData& d) {
      p->identify = id;
      p->nickName = d.nickName;
    };
  }
  void TearDown() override {
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = {};
    PlayersManager::releaseProxy = {};
    PlayersManager::attachPlayerData = {};
    NetworkServiceTest::TearDown();
  }

  static std::vector<uint8_t> PlayerData(const std::string& nick) {
    NetworkPlayerData data;
    data.nickName = nick;
    return NetworksManager::SerializeNetworkData(data);
  }

  RecordingPlayer* local = nullptr;
};

TEST_F(NetworkMessagesRoomsTest, JoinerIsAnsweredThroughTheServerAfterItsHeldCalls) {
  TestClient& master = Guest("master1");
  const std::string id = Host(master, Settings("Hosted"));
  TestClient& other = Guest("other1");
  ASSERT_TRUE(other.client.JoinRoom(id));
  ASSERT_TRUE(Until([&] { return other.client.CurrentRoom() != nullptr; }));

  ASSERT_TRUE(ConnectEu());
  NetworkRoomData target;
  target.id = id;
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRoom(target)));
  ASSERT_NE(NetworksManager::service().CurrentRoom(), nullptr);
  EXPECT_TRUE(NetworksManager::service().IsDispatchPaused());
  ASSERT_TRUE(Until([&] { return master.Saw(std::string("player-joined:") + SELF); }));

  // While this device loads: a count from the master is held; a forged answer from another player
  // never comes (the server refuses it, and so would the table).
  master.client.SendCall("OnMsgCounting", CallTarget::All, int32_t(7));
  other.client.SendCall("OnMsgResponse", CallTarget::Player, int32_t(2), SELF);
  Settle(300);
  EXPECT_EQ(local->status, PlayerStatus::Invalid);

  // Ready: announced to the others under the name the server stamps, and the held count is handled,
  // ignored while this device has no status.
  MsgReady::TriggerNetworkEvent();
  EXPECT_FALSE(NetworksManager::service().IsDispatchPaused());
  ASSERT_TRUE(
      Until([&] { return master.CallsNamed("OnMsgReady") == 1 && other.CallsNamed("OnMsgReady") == 1; }));
  const engine::RoomsClient::Call& ready = master.calls.back();
  EXPECT_EQ(ready.sender, SELF);
  EXPECT_FALSE(ready.senderIsMaster);
  EXPECT_TRUE(NetworksManager::DeSerializeNetworkData<NetworkPlayerData>(
      std::get<std::vector<uint8_t>>(ready.argument)));
  Settle(200);
  EXPECT_EQ(local->status, PlayerStatus::Invalid);

  // The master registers itself and answers; the answer is taken.
  master.client.SendCall("OnMsgReadyResponse", CallTarget::Player, PlayerData("Master"), SELF);
  master.client.SendCall("OnMsgResponse", CallTarget::Player, int32_t(PlayerStatus::Idle), SELF);
  ASSERT_TRUE(Until([&] { return local->status == PlayerStatus::Idle; }));
  ASSERT_EQ(PlayersManager::remotePlayers.size(), 1u);
  EXPECT_EQ(PlayersManager::remotePlayers[0].first, "master1");

  // The own state goes to the master, stamped with this device's name.
  MsgUpdatePlayer::TriggerNetworkEvent();
  ASSERT_TRUE(Until([&] { return master.CallsNamed("OnMsgUpdatePlayer") == 1; }));
  EXPECT_EQ(master.calls.back().sender, SELF);
  EXPECT_EQ(other.CallsNamed("OnMsgUpdatePlayer"), 0u);
}

// The master leaves before answering a later arrival: this device, next in joining order, becomes the
// master through the service's announcement and answers it, as the master the server stamps.
TEST_F(NetworkMessagesRoomsTest, NewMasterAnswersTheArrivalTheOldOneLeftWaiting) {
  TestClient& master = Guest("master1");
  const std::string id = Host(master, Settings("Hosted"));
  ASSERT_TRUE(ConnectEu());
  NetworkRoomData target;
  target.id = id;
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRoom(target)));
  MsgReady::TriggerNetworkEvent();
  ASSERT_TRUE(Until([&] { return master.CallsNamed("OnMsgReady") == 1; }));
  master.client.SendCall("OnMsgResponse", CallTarget::Player, int32_t(PlayerStatus::Idle), SELF);
  ASSERT_TRUE(Until([&] { return local->status == PlayerStatus::Idle; }));

  TestClient& late = Guest("late1");
  ASSERT_TRUE(late.client.JoinRoom(id));
  ASSERT_TRUE(Until([&] { return late.client.CurrentRoom() != nullptr; }));
  late.client.SendCall("OnMsgReady", CallTarget::Others, PlayerData("Late"));
  ASSERT_TRUE(Until(
      [&] { return late.CallsNamed("OnMsgReadyResponse") == 1 && master.CallsNamed("OnMsgReady") == 2; }));
  EXPECT_EQ(late.CallsNamed("OnMsgResponse"), 0u);

  ASSERT_TRUE(master.client.LeaveRoom());
  ASSERT_TRUE(Until([&] { return late.CallsNamed("OnMsgResponse") == 1; }));
  const engine::RoomsClient::Call& answer = late.calls.back();
  EXPECT_EQ(answer.sender, SELF);
  EXPECT_TRUE(answer.senderIsMaster);
  EXPECT_EQ(std::get<int32_t>(answer.argument), int32_t(PlayerStatus::Idle));
  EXPECT_TRUE(NetworksManager::service().IsMaster());
}

}  // namespace
