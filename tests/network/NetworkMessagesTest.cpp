#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgCountingStart.h"
#include "network/msgs/MsgFinished.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgResponse.h"
#include "network/msgs/MsgSkins.h"
#include "network/msgs/MsgUpdatePlayer.h"
#include "network/msgs/MsgUpdatePlayers.h"
#include "tests/network/MsgFixture.h"
#include "weapons/RemoteSkinName.h"

namespace {

using engine::rooms::CallTarget;

int32_t IntOf(const FakeRoom::Sent& s) {
  return std::get<int32_t>(s.argument);
}
std::string TextOf(const FakeRoom::Sent& s) {
  return std::get<std::string>(s.argument);
}

TEST(NetworkMessagesTable, ElevenNamesWithTheMasterOnlySet) {
  const std::set<std::string> master = {"OnMsgResponse", "OnMsgResponseStart", "OnMsgCountingStart",
                                        "OnMsgCounting", "OnMsgStart",         "OnMsgUpdatePlayers",
                                        "OnMsgFinished"};
  const std::set<std::string> anyone = {"OnMsgReady", "OnMsgReadyResponse", "OnMsgSkins",
                                        "OnMsgUpdatePlayer"};
  std::set<std::string> names;
  for (const MsgTable::Entry& e : MsgTable::Entries()) {
    names.insert(e.name);
    EXPECT_EQ(e.masterOnly, master.count(e.name) == 1) << e.name;
    EXPECT_EQ(!e.masterOnly, anyone.count(e.name) == 1) << e.name;
    EXPECT_NE(e.handler, nullptr);
  }
  EXPECT_EQ(names.size(), 11u);
}

// The master alone: its own readiness opens the room, answers itself with Idle at once and resumes the
// dispatch; nothing goes over the wire but the answer to itself runs here.
TEST_F(MsgTest, MasterReadinessOpensTheRoomAndAnswersItself) {
  MsgReady::TriggerNetworkEvent();
  EXPECT_EQ(room.opened, 1);
  EXPECT_EQ(room.resumed, 1);
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  EXPECT_TRUE(room.Remote("OnMsgReady").empty());
  ASSERT_EQ(room.sent.size(), 1u);
  EXPECT_EQ(room.sent[0].name, "OnMsgResponse");
  EXPECT_FALSE(room.sent[0].remote);
}

// B announces itself to the master: registered under the stamped sender (never the payload's name),
// answered with the master's data and status; a countdown's Counting; nothing for a broken payload.
TEST_F(MsgTest, MasterRegistersAndAnswersAnArrivalByItsStampedSender) {
  MasterWith({});
  room.players.push_back("b");
  From("b", false, "OnMsgReady", PlayerData("me"));  // a payload naming another player changes nothing
  EXPECT_EQ(Keys(), std::vector<std::string>{"b"});
  ASSERT_EQ(room.Remote("OnMsgReadyResponse").size(), 1u);
  EXPECT_EQ(room.Remote("OnMsgReadyResponse")[0].to, "b");
  const auto response = room.Remote("OnMsgResponse");
  ASSERT_EQ(response.size(), 1u);
  EXPECT_EQ(response[0].to, "b");
  EXPECT_EQ(IntOf(response[0]), int(PlayerStatus::Idle));

  room.sent.clear();
  local->status = PlayerStatus::Counting;
  room.players.push_back("c");
  From("c", false, "OnMsgReady", PlayerData("Cid"));
  ASSERT_EQ(room.Remote("OnMsgResponse").size(), 1u);
  EXPECT_EQ(IntOf(room.Remote("OnMsgResponse")[0]), int(PlayerStatus::Counting));

  room.sent.clear();
  room.players.push_back("d");
  From("d", false, "OnMsgReady", std::vector<uint8_t>{0xFF, 0xFF, 0xFF});
  EXPECT_TRUE(room.sent.empty());
  EXPECT_EQ(Keys(), (std::vector<std::string>{"b", "c"}));
  // A player who already left gets nothing.
  MsgResponse::TriggerNetworkEvent("gone", PlayerStatus::Idle);
  EXPECT_TRUE(room.sent.empty());
}

// The joining side: announce, resume, register the answering devices, take the first answer only.
TEST_F(MsgTest, JoinerTakesOnlyTheMastersFirstHallAnswer) {
  room.self = "b";
  room.master = "m";
  room.players = {"m", "b"};
  local->identify = "b";
  MsgReady::TriggerNetworkEvent();
  ASSERT_EQ(room.Remote("OnMsgReady").size(), 1u);
  EXPECT_EQ(room.Remote("OnMsgReady")[0].target, CallTarget::Others);
  EXPECT_EQ(room.resumed, 1);
  EXPECT_EQ(room.opened, 0);
  EXPECT_EQ(local->status, PlayerStatus::Invalid);

  From("m", true, "OnMsgReadyResponse", PlayerData("Master"));
  From("x", false, "OnMsgReadyResponse", PlayerData("Other"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"m", "x"}));

  // Only hall statuses: a match is joined through its team answer.
  for (int bad : {0, 3, 99, -1}) From("m", true, "OnMsgResponse", bad);
  EXPECT_EQ(local->status, PlayerStatus::Invalid);
  From("m", true, "OnMsgResponseStart", std::string("7"));
  EXPECT_TRUE(game.joined.empty());
  From("m", true, "OnMsgResponse", int32_t(PlayerStatus::Counting));
  EXPECT_EQ(local->status, PlayerStatus::Counting);
  From("m", true, "OnMsgResponse", int32_t(PlayerStatus::Idle));
  From("m", true, "OnMsgResponseStart", std::string("1"));
  EXPECT_EQ(local->status, PlayerStatus::Counting);
  EXPECT_TRUE(game.joined.empty());
}

TEST_F(MsgTest, LateJoinerTakesItsTeamWhileStillWithoutStatus) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b"};
  MsgReady::TriggerNetworkEvent();
  From("m", true, "OnMsgResponseStart", std::string("2"));
  EXPECT_EQ(game.joined, std::vector<std::string>{"2"});
  // Outside the game scene nothing is taken.
  game.joined.clear();
  IRoomGame::current = nullptr;
  From("m", true, "OnMsgResponseStart", std::string("1"));
  EXPECT_TRUE(game.joined.empty());
}

// Every master call from a player who is not the master, or whose master stamp is stale (the master
// changed before the call was handled), is dropped; so are unknown names and wrong argument kinds.
TEST_F(MsgTest, MasterCallsFromAnyoneElseAreDropped) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b", "x"};
  MsgReady::TriggerNetworkEvent();
  NetworkMsgs batch;
  NetworkMsg state;
  state.hp = 5.0f;
  batch.allMsgs.push_back({"m", {NetworkMsgBytes{NetworksManager::SerializeNetworkData(state)}}});
  From("m", true, "OnMsgReadyResponse", PlayerData("Master"));

  struct Forged {
    const char* name;
    engine::rooms::CallArgument argument;
  };
  const std::vector<Forged> forged = {
      {"OnMsgResponse", int32_t(PlayerStatus::Idle)},
      {"OnMsgResponseStart", std::string("1")},
      {"OnMsgCountingStart", {}},
      {"OnMsgCounting", int32_t(5)},
      {"OnMsgStart", std::string("x,b|m")},
      {"OnMsgUpdatePlayers", NetworksManager::SerializeNetworkData(batch)},
      {"OnMsgFinished", std::string("1")},
  };
  for (const bool stamped : {false, true}) {
    for (const Forged& f : forged) {
      const int before = MsgTable::dropped();
      From("x", stamped, f.name, f.argument);
      EXPECT_EQ(MsgTable::dropped(), before + 1) << f.name << (stamped ? " stamped" : "");
    }
  }
  EXPECT_EQ(local->status, PlayerStatus::Invalid);
  EXPECT_TRUE(game.joined.empty());
  EXPECT_TRUE(game.started.empty());
  EXPECT_FALSE(MsgCountingStart::isCountingDown);
  EXPECT_TRUE(applied.empty());

  // The master's own call passes; so do the calls anyone may make.
  From("m", true, "OnMsgResponse", int32_t(PlayerStatus::Idle));
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  From("m", true, "OnMsgUpdatePlayers", NetworksManager::SerializeNetworkData(batch));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].second.hp, 5.0f);

  const int before = MsgTable::dropped();
  From("m", true, "OnMsgNobodyKnows", int32_t(1));
  From("m", true, "OnMsgCounting", std::string("5"));
  From("m", true, "OnMsgReady", int32_t(1));
  EXPECT_EQ(MsgTable::dropped(), before + 3);
  EXPECT_EQ(local->status, PlayerStatus::Idle);
}

// A device still without a status ignores counts, the split, relayed states and the match end, but
// registers the players who announce themselves or answer.
TEST_F(MsgTest, DeviceWithoutStatusIgnoresTheMatchButRegistersPlayers) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b", "c"};
  int counts = 0;
  MsgCounting::onCountingDown = [&](int, float) { ++counts; };
  int summaries = 0;
  NetworksManager::frontEnd.showSummary = [&](const std::string&) { ++summaries; };
  MsgCountingStart::isCountingDown = true;

  From("m", true, "OnMsgCounting", int32_t(4));
  From("m", true, "OnMsgStart", std::string("b|m"));
  NetworkMsgs batch;
  batch.allMsgs.push_back({"c", {NetworkMsgBytes{NetworksManager::SerializeNetworkData(NetworkMsg{})}}});
  From("m", true, "OnMsgUpdatePlayers", NetworksManager::SerializeNetworkData(batch));
  From("m", true, "OnMsgFinished", std::string("2"));
  Advance(1.0);
  EXPECT_EQ(local->status, PlayerStatus::Invalid);
  EXPECT_EQ(counts, 0);
  EXPECT_TRUE(game.started.empty());
  EXPECT_FALSE(MsgCountingStart::isCountingDown);  // the split clears it whatever the status
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(summaries, 0);

  From("c", false, "OnMsgReady", PlayerData("Cid"));
  From("m", true, "OnMsgReadyResponse", PlayerData("Master"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"c", "m"}));
}

// Two players: the start request makes eleven counts one second apart, 10 down to 0, with the fraction
// going 1.0 to 0.0, ten harps and one orb, then the split to everyone. A second request is ignored.
TEST_F(MsgTest, CountdownRunsTenToZeroThenStartsTheMatch) {
  MasterWith({"b"});
  std::vector<std::pair<int, float>> events;
  MsgCounting::onCountingDown = [&](int s, float f) { events.emplace_back(s, f); };
  std::vector<std::string> sounds;
  MsgCounting::playSound = [&](const std::string& s) { sounds.push_back(s); };

  MsgCountingStart::TriggerNetworkEvent();
  EXPECT_TRUE(MsgCountingStart::isCountingDown);
  EXPECT_EQ(local->status, PlayerStatus::Counting);
  Advance(0.5);
  MsgCountingStart::TriggerNetworkEvent();  // ignored: one runs
  Advance(11.0);

  ASSERT_EQ(events.size(), 11u);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(events[i].first, 10 - i);
    EXPECT_FLOAT_EQ(events[i].second, float(10 - i) / 10.0f);
  }
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UIHarp"), 10);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UIOrb"), 1);
  EXPECT_EQ(sounds.back(), "UIOrb");
  const auto counts = room.Remote("OnMsgCounting");
  ASSERT_EQ(counts.size(), 11u);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(IntOf(counts[i]), 10 - i);
  ASSERT_EQ(room.Remote("OnMsgStart").size(), 1u);
  EXPECT_EQ(TextOf(room.Remote("OnMsgStart")[0]), game.split);
  EXPECT_EQ(game.started, std::vector<std::string>{game.split});
  EXPECT_FALSE(MsgCountingStart::isCountingDown);
  Advance(3.0);
  EXPECT_EQ(room.Remote("OnMsgCounting").size(), 11u);
}

// A count from the master outside the countdown's range is clamped before it drives anything.
TEST_F(MsgTest, CountSecondsAreClamped) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b"};
  local->status = PlayerStatus::Idle;
  std::vector<std::pair<int, float>> events;
  MsgCounting::onCountingDown = [&](int s, float f) { events.emplace_back(s, f); };
  From("m", true, "OnMsgCounting", int32_t(1000000));
  From("m", true, "OnMsgCounting", int32_t(-7));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_pair(10, 1.0f));
  EXPECT_EQ(events[1], std::make_pair(0, 0.0f));
  EXPECT_EQ(local->status, PlayerStatus::Counting);
}

// The only other player leaves during the countdown: the master becomes Idle at the next step, no split
// goes out, and a new request is taken afterwards.
TEST_F(MsgTest, MasterLeftAloneAbortsTheCountdown) {
  MasterWith({"b"});
  MsgCountingStart::TriggerNetworkEvent();
  Advance(2.0);
  PlayersManager::OnPlayerDisconnected("b");
  room.players = {"me"};
  Advance(2.0);
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  EXPECT_FALSE(MsgCountingStart::isCountingDown);
  EXPECT_TRUE(room.Remote("OnMsgStart").empty());
  const size_t counts = room.Remote("OnMsgCounting").size();
  Advance(12.0);
  EXPECT_EQ(room.Remote("OnMsgCounting").size(), counts);
  Arrive("c");
  MsgCountingStart::TriggerNetworkEvent();
  EXPECT_TRUE(MsgCountingStart::isCountingDown);
  EXPECT_EQ(room.Remote("OnMsgCounting").size(), counts + 1);
}

// A device that becomes the master during the countdown goes on with it.
TEST_F(MsgTest, NewMasterCarriesTheCountdownOn) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b", "c"};
  local->status = PlayerStatus::Idle;
  From("c", false, "OnMsgReady", PlayerData("Cid"));
  From("m", true, "OnMsgCounting", int32_t(6));
  room.master = "b";
  room.players = {"b", "c"};
  Advance(1.2);
  ASSERT_EQ(room.Remote("OnMsgCounting").size(), 1u);
  EXPECT_EQ(IntOf(room.Remote("OnMsgCounting")[0]), 5);
}

// The own state message goes to the master at most every 0.2 s of real time, and only with a status.
TEST_F(MsgTest, OwnStateIsThrottledToFiveASecond) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b"};
  for (int i = 0; i < 64; ++i) {
    MsgUpdatePlayer::TriggerNetworkEvent();
    now += 1.0 / 64.0;
  }
  EXPECT_TRUE(room.sent.empty());
  local->status = PlayerStatus::Idle;
  for (int i = 0; i < 64; ++i) {  // one second of frames of 1/64 s: sends at frames 0, 13, 26, 39, 52
    MsgUpdatePlayer::TriggerNetworkEvent();
    now += 1.0 / 64.0;
  }
  const auto sent = room.Remote("OnMsgUpdatePlayer");
  EXPECT_EQ(sent.size(), 5u);
  for (const auto& s : sent) {
    EXPECT_EQ(s.target, CallTarget::Master);
    const auto msg =
        NetworksManager::DeSerializeNetworkData<NetworkMsg>(std::get<std::vector<uint8_t>>(s.argument));
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->status, uint8_t(PlayerStatus::Idle));
  }
}

std::vector<uint8_t> StateBytes(float hp) {
  NetworkMsg msg;
  msg.hp = hp;
  msg.status = uint8_t(PlayerStatus::Playing);
  return NetworksManager::SerializeNetworkData(msg);
}

// Four players: the master relays as soon as every player has a message in the batch, counting senders,
// not messages; otherwise every 0.2 s, an empty batch included. The batch keys are the stamped senders.
TEST_F(MsgTest, RelayWaitsForEverySenderOrTheInterval) {
  MasterWith({"b", "c", "d"});
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();  // the first relay goes at once
  ASSERT_EQ(room.Remote("OnMsgUpdatePlayers").size(), 1u);
  room.sent.clear();
  applied.clear();

  From("b", false, "OnMsgUpdatePlayer", StateBytes(1));
  From("b", false, "OnMsgUpdatePlayer", StateBytes(2));
  From("c", false, "OnMsgUpdatePlayer", StateBytes(3));
  MsgUpdatePlayer::TriggerNetworkEvent();  // the master's own, a local call
  EXPECT_EQ(MsgUpdatePlayers::allPlayerMsgsCount(), 4);
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  EXPECT_TRUE(room.Remote("OnMsgUpdatePlayers").empty()) << "four messages from three senders";
  From("d", false, "OnMsgUpdatePlayer", StateBytes(4));
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  const auto relays = room.Remote("OnMsgUpdatePlayers");
  ASSERT_EQ(relays.size(), 1u);
  EXPECT_EQ(relays[0].target, CallTarget::All);
  EXPECT_EQ(MsgUpdatePlayers::allPlayerMsgsCount(), 0);
  const auto batch = NetworksManager::DeSerializeNetworkData<NetworkMsgs>(
      std::get<std::vector<uint8_t>>(relays[0].argument));
  ASSERT_TRUE(batch);
  std::vector<std::string> keys;
  for (const auto& entry : batch->allMsgs) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "me", "d"}));
  EXPECT_EQ(batch->allMsgs[0].second.size(), 2u);
  // The master applied the others' states from its own relay, in order; its own came back and was ignored.
  ASSERT_EQ(applied.size(), 4u);
  EXPECT_EQ(applied[0].first, "b");
  EXPECT_EQ(applied[1].second.hp, 2.0f);
  EXPECT_EQ(applied[3].first, "d");

  // Nothing in the batch: a relay every 0.2 s all the same (frames of 1/64 s: at 13, 26, 39, 52).
  room.sent.clear();
  for (int i = 0; i < 64; ++i) {
    now += 1.0 / 64.0;
    MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  }
  EXPECT_EQ(room.Remote("OnMsgUpdatePlayers").size(), 4u);
  for (const auto& relay : room.Remote("OnMsgUpdatePlayers")) {
    const auto empty =
        NetworksManager::DeSerializeNetworkData<NetworkMsgs>(std::get<std::vector<uint8_t>>(relay.argument));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->allMsgs.empty());
  }

  // A device that is not the master relays nothing.
  room.sent.clear();
  room.master = "b";
  now += 1.0;
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  EXPECT_TRUE(room.sent.empty());
}

// The master alone relays with each of its own messages.
TEST_F(MsgTest, MasterAloneRelaysWithItsOwnMessage) {
  MasterWith({});
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  room.sent.clear();
  MsgUpdatePlayer::TriggerNetworkEvent();
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  EXPECT_EQ(room.Remote("OnMsgUpdatePlayers").size(), 1u);
}

// One player floods the master: the batch stays within every receiver's bounds and the rooms server's
// frame, the flooder keeps only its share, and the others' states all go out.
TEST_F(MsgTest, FloodingPlayerCannotSpoilTheRelay) {
  MasterWith({"b", "c"});
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  room.sent.clear();
  applied.clear();
  NetworkMsg big;
  big.chatMessage = std::string(3000, 'x');
  for (int i = 0; i < 40; ++i) big.actions.push_back(NetworkMsgAction{float(i), NetworkMsgActionReload{}});
  const std::vector<uint8_t> bigBytes = NetworksManager::SerializeNetworkData(big);
  for (int i = 0; i < 1000; ++i) From("b", false, "OnMsgUpdatePlayer", bigBytes);
  // Larger than a receiver takes as one relayed message: refused outright.
  From("b", false, "OnMsgUpdatePlayer", std::vector<uint8_t>(NetworkDataSerializer::MAX_BLOB_BYTES + 1, 0));
  From("c", false, "OnMsgUpdatePlayer", StateBytes(7));
  MsgUpdatePlayer::TriggerNetworkEvent();
  EXPECT_LE(MsgUpdatePlayers::batchBytes(), MsgUpdatePlayers::MAX_BATCH_BYTES);
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();

  const auto relays = room.Remote("OnMsgUpdatePlayers");
  ASSERT_EQ(relays.size(), 1u);
  const auto bytes = std::get<std::vector<uint8_t>>(relays[0].argument);
  EXPECT_LE(bytes.size(), MsgUpdatePlayers::MAX_BATCH_BYTES);
  const std::vector<uint8_t> frame = engine::rooms::EncodeFrame(
      engine::rooms::SendCall{"OnMsgUpdatePlayers", CallTarget::All, {}, relays[0].argument});
  EXPECT_LT(frame.size(), MsgUpdatePlayers::ROOMS_FRAME_CAP);
  const auto batch = NetworksManager::DeSerializeNetworkData<NetworkMsgs>(bytes);
  ASSERT_TRUE(batch);
  size_t fromB = 0;
  bool fromC = false;
  for (const auto& [key, list] : batch->allMsgs) {
    if (key == "b") fromB = list.size();
    if (key == "c") fromC = list.size() == 1;
  }
  EXPECT_GE(fromB, 1u);
  EXPECT_LE(fromB, MsgUpdatePlayers::MAX_SENDER_MESSAGES);
  EXPECT_TRUE(fromC);
  EXPECT_EQ(std::count_if(applied.begin(), applied.end(), [](const auto& a) { return a.first == "c"; }), 1);
  EXPECT_GT(MsgUpdatePlayers::refused(), 900);

  // Many senders at their full share: the whole batch is what bounds them.
  room.sent.clear();
  for (int p = 0; p < 60; ++p)
    for (int i = 0; i < 10; ++i) From("p" + std::to_string(p), false, "OnMsgUpdatePlayer", bigBytes);
  EXPECT_LE(MsgUpdatePlayers::batchBytes(), MsgUpdatePlayers::MAX_BATCH_BYTES);
  now += 1.0;
  MsgUpdatePlayers::CheckAndTriggerNetworkEvent();
  ASSERT_EQ(room.Remote("OnMsgUpdatePlayers").size(), 1u);
  const auto full = std::get<std::vector<uint8_t>>(room.Remote("OnMsgUpdatePlayers")[0].argument);
  EXPECT_GT(full.size(), MsgUpdatePlayers::MAX_BATCH_BYTES * 9 / 10);
  EXPECT_LE(full.size(), MsgUpdatePlayers::MAX_BATCH_BYTES);
  EXPECT_TRUE(NetworksManager::DeSerializeNetworkData<NetworkMsgs>(full));
  EXPECT_LT(
      engine::rooms::EncodeFrame(engine::rooms::SendCall{"OnMsgUpdatePlayers", CallTarget::All, {}, full})
          .size(),
      MsgUpdatePlayers::ROOMS_FRAME_CAP);
}

// A batch whose one message does not decode still applies the others, in order.
TEST_F(MsgTest, RelayedMessagesThatDecodeApplyAroundOneThatDoesNot) {
  room.self = local->identify = "b";
  room.master = "m";
  room.players = {"m", "b", "c"};
  local->status = PlayerStatus::Playing;
  From("m", true, "OnMsgReadyResponse", PlayerData("M"));
  From("c", false, "OnMsgReady", PlayerData("C"));
  NetworkMsgs batch;
  NetworkMsgBytes bad{std::vector<uint8_t>{0x75, 0x00, 0x00, 0xC0, 0x7F}};  // hp NaN, from another program
  batch.allMsgs.push_back({"m", {NetworkMsgBytes{StateBytes(1)}, bad, NetworkMsgBytes{StateBytes(2)}}});
  batch.allMsgs.push_back(
      {"c", {NetworkMsgBytes{std::vector<uint8_t>{0xFF}}, NetworkMsgBytes{StateBytes(3)}}});
  From("m", true, "OnMsgUpdatePlayers", NetworksManager::SerializeNetworkData(batch));
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[0].second.hp, 1.0f);
  EXPECT_EQ(applied[1].second.hp, 2.0f);
  EXPECT_EQ(applied[2].first, "c");
  // A batch that does not decode applies nothing.
  From("m", true, "OnMsgUpdatePlayers", std::vector<uint8_t>{0x0A, 0x05});
  EXPECT_EQ(applied.size(), 3u);
}

// A player announcing itself between the team split and the master's Playing is answered as a late
// joiner once the master plays, never with a countdown status that is already over.
TEST_F(MsgTest, ArrivalBetweenSplitAndPlayingIsAnsweredAsLateJoiner) {
  MasterWith({"b"});
  MsgCountingStart::TriggerNetworkEvent();
  Advance(11.5);
  ASSERT_EQ(game.started.size(), 1u);
  EXPECT_EQ(local->status, PlayerStatus::Counting);  // the match routine has not switched yet
  room.sent.clear();
  Arrive("e");
  EXPECT_TRUE(room.Remote("OnMsgResponse").empty());
  EXPECT_TRUE(room.Remote("OnMsgResponseStart").empty());
  EXPECT_EQ(MsgResponse::awaiting(), std::set<std::string>{"e"});
  Advance(0.5);
  EXPECT_TRUE(room.Remote("OnMsgResponseStart").empty());
  local->status = PlayerStatus::Playing;
  Advance(0.05);
  const auto start = room.Remote("OnMsgResponseStart");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].to, "e");
  EXPECT_EQ(TextOf(start[0]), "2");
  EXPECT_EQ(game.askedFor, std::vector<std::string>{"e"});
  EXPECT_TRUE(MsgResponse::awaiting().empty());

  // While the match plays, a new arrival is answered at once; after the match end, with Idle.
  room.sent.clear();
  Arrive("f");
  EXPECT_EQ(room.Remote("OnMsgResponseStart").size(), 1u);
  From("me", true, "OnMsgFinished", std::string("1"));
  room.sent.clear();
  Arrive("g");
  ASSERT_EQ(room.Remote("OnMsgResponse").size(), 1u);
  EXPECT_EQ(IntOf(room.Remote("OnMsgResponse")[0]), int(PlayerStatus::Idle));
}

// The master leaves while a joiner waits for its answer: the device that becomes the master answers the
// announced players not yet seen playing, and only those still in the room.
TEST_F(MsgTest, NewMasterAnswersPlayersStillWaiting) {
  room.self = local->identify = "c";
  room.master = "m";
  room.players = {"m", "a", "c", "b", "z"};
  local->status = PlayerStatus::Idle;
  From("a", false, "OnMsgReady", PlayerData("A"));
  From("b", false, "OnMsgReady", PlayerData("B"));
  From("z", false, "OnMsgReady", PlayerData("Z"));
  EXPECT_TRUE(room.Remote("OnMsgResponse").empty());
  // a was answered and is seen in the old master's relay.
  NetworkMsgs batch;
  NetworkMsg idle;
  idle.status = uint8_t(PlayerStatus::Idle);
  batch.allMsgs.push_back({"a", {NetworkMsgBytes{NetworksManager::SerializeNetworkData(idle)}}});
  From("m", true, "OnMsgUpdatePlayers", NetworksManager::SerializeNetworkData(batch));
  EXPECT_EQ(MsgReady::unanswered(), (std::set<std::string>{"b", "z"}));

  room.players = {"a", "c", "b"};  // m and z left
  room.master = "c";
  MsgResponse::OnMasterChanged("c");
  const auto answers = room.Remote("OnMsgResponse");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].to, "b");
  EXPECT_EQ(IntOf(answers[0]), int(PlayerStatus::Idle));
  // Another device becoming the master changes nothing here.
  room.sent.clear();
  MsgResponse::OnMasterChanged("a");
  EXPECT_TRUE(room.sent.empty());
}

// Held answers are bounded: a player who left meanwhile gets nothing, and a device that is no longer the
// master drops them (the next master answers from its own list).
TEST_F(MsgTest, HeldAnswersGoOnlyToPlayersStillInTheRoomFromTheMaster) {
  MasterWith({"b"});
  local->status = PlayerStatus::Invalid;
  Arrive("e");
  Arrive("f");
  EXPECT_EQ(MsgResponse::awaiting(), (std::set<std::string>{"e", "f"}));
  room.players = {"me", "b", "f"};  // e left
  room.sent.clear();
  local->status = PlayerStatus::Idle;
  Advance(0.05);
  ASSERT_EQ(room.Remote("OnMsgResponse").size(), 1u);
  EXPECT_EQ(room.Remote("OnMsgResponse")[0].to, "f");

  local->status = PlayerStatus::Invalid;
  Arrive("g");
  room.master = "b";
  room.sent.clear();
  local->status = PlayerStatus::Idle;
  Advance(0.05);
  EXPECT_TRUE(room.sent.empty());
  EXPECT_TRUE(MsgResponse::awaiting().empty());
}

// A master without a status does not collect the players' states.
TEST_F(MsgTest, MasterWithoutStatusCollectsNoStates) {
  MasterWith({"b"});
  local->status = PlayerStatus::Invalid;
  From("b", false, "OnMsgUpdatePlayer", StateBytes(1));
  EXPECT_EQ(MsgUpdatePlayers::allPlayerMsgsCount(), 0);
  local->status = PlayerStatus::Idle;
  From("b", false, "OnMsgUpdatePlayer", StateBytes(1));
  EXPECT_EQ(MsgUpdatePlayers::allPlayerMsgsCount(), 1);
}

// A new master that has no status itself answers once it has one.
TEST_F(MsgTest, NewMasterWithoutStatusAnswersOnceItHasOne) {
  room.self = local->identify = "c";
  room.master = "m";
  room.players = {"m", "c", "b"};
  From("b", false, "OnMsgReady", PlayerData("B"));
  room.players = {"c", "b"};
  room.master = "c";
  MsgResponse::OnMasterChanged("c");
  Advance(0.2);
  EXPECT_TRUE(room.Remote("OnMsgResponse").empty());
  local->status = PlayerStatus::Idle;
  Advance(0.05);
  ASSERT_EQ(room.Remote("OnMsgResponse").size(), 1u);
  EXPECT_EQ(room.Remote("OnMsgResponse")[0].to, "b");
}

// The match end: Idle and the summary behind the cover, but nothing for a device without a status or a
// result that is not one.
TEST_F(MsgTest, MatchEndShowsTheSummaryBehindTheCover) {
  std::vector<std::string> seen;
  auto& front = NetworksManager::frontEnd;
  front.doCoverScreen = [&]() -> engine::Routine {
    seen.push_back("cover");
    co_await engine::Wait::Seconds(0.3);
  };
  front.showSummary = [&](const std::string& result) { seen.push_back("summary:" + result); };
  front.uncoverScreen = [&] { seen.push_back("uncover"); };

  MasterWith({"b"});
  local->status = PlayerStatus::Invalid;
  MsgFinished::TriggerNetworkEvent("1");
  Advance(1.0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(local->status, PlayerStatus::Invalid);

  local->status = PlayerStatus::Playing;
  MsgFinished::TriggerNetworkEvent("[FF0000]x");
  Advance(1.0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(local->status, PlayerStatus::Playing);

  MsgFinished::TriggerNetworkEvent("2");
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  EXPECT_EQ(seen, std::vector<std::string>{"cover"});
  Advance(0.5);
  EXPECT_EQ(seen, (std::vector<std::string>{"cover", "summary:2", "uncover"}));
  EXPECT_EQ(room.Remote("OnMsgFinished").size(), 3u);
}

std::vector<uint8_t> Png(uint8_t red) {
  return engine::Texture2D(64, 32, engine::Color32{red, 0, 0, 255}).EncodePNG();
}

NetworkUpdateSkins::Entry SkinEntry(const std::string& kind, const std::string& name,
                                    std::vector<uint8_t> png) {
  return {kind, NetworkSkin{name, std::move(png)}};
}

// Received skins are kept under their sender, one per kind a player wears; another player's skin of the
// same name is never replaced, and a kind a player does not wear (a banner) is not taken.
TEST_F(MsgTest, ReceivedSkinsAreKeptUnderTheirSender) {
  MasterWith({"b", "c"});
  NetworkUpdateSkins update;
  update.skins = {SkinEntry("Player", "mine", Png(10)), SkinEntry("Cape", "cape", Png(20)),
                  SkinEntry("Banner", "flag", Png(30)), SkinEntry("Jockey", "mob", Png(40))};
  From("b", false, "OnMsgSkins", NetworksManager::SerializeNetworkData(update));
  NetworkUpdateSkins other;
  other.skins = {SkinEntry("Player", "mine", Png(50))};
  From("c", false, "OnMsgSkins", NetworksManager::SerializeNetworkData(other));

  const auto bSkin = MobSkinsManager::GetSkinFromAllAvailable("Player", RemoteSkinName("b", "mine"));
  const auto cSkin = MobSkinsManager::GetSkinFromAllAvailable("Player", RemoteSkinName("c", "mine"));
  ASSERT_TRUE(bSkin && cSkin);
  EXPECT_NE(bSkin, cSkin);
  EXPECT_TRUE(MobSkinsManager::GetSkinFromAllAvailable("Cape", RemoteSkinName("b", "cape")));
  EXPECT_FALSE(MobSkinsManager::GetSkinFromAllAvailable("Banner", RemoteSkinName("b", "flag")));
  EXPECT_FALSE(MobSkinsManager::GetSkinFromAllAvailable("Jockey", RemoteSkinName("b", "mob")));
  EXPECT_FALSE(MobSkinsManager::GetSkinFromAllAvailable("Player", "mine"));

  // A new skin of b replaces b's old one rather than piling up.
  NetworkUpdateSkins again;
  again.skins = {SkinEntry("Player", "newer", Png(60))};
  From("b", false, "OnMsgSkins", NetworksManager::SerializeNetworkData(again));
  EXPECT_TRUE(MobSkinsManager::GetSkinFromAllAvailable("Player", RemoteSkinName("b", "newer")));
  EXPECT_FALSE(MobSkinsManager::GetSkinFromAllAvailable("Player", RemoteSkinName("b", "mine")));
  EXPECT_TRUE(MobSkinsManager::GetSkinFromAllAvailable("Player", RemoteSkinName("c", "mine")));

  // Sending goes to the others.
  room.sent.clear();
  MsgSkins::TriggerNetworkEvent(update);
  ASSERT_EQ(room.Remote("OnMsgSkins").size(), 1u);
  EXPECT_EQ(room.Remote("OnMsgSkins")[0].target, CallTarget::Others);
}

}  // namespace
