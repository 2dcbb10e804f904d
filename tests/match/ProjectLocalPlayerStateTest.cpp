// The local player's outgoing state message, the three resets of a match, the spawn point and the
// spawn protection.
#include <cmath>
#include <limits>
#include <variant>

#include "network/NetworkDataSerializer.h"
#include "tests/match/ProjectLocalPlayerFixture.h"
#include "world/GameMapMeta.h"

namespace {

// A NaN compares unequal to everything, itself included, so the tests below look for the value
// that replaces it.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Counts by the alternative the variant holds now, whatever the action's time or contents.
template <class T>
size_t CountOf(const std::vector<NetworkMsgAction>& actions) {
  size_t n = 0;
  for (const NetworkMsgAction& a : actions) n += std::holds_alternative<T>(a.kind) ? 1 : 0;
  return n;
}

// What a receiver decodes of the message, none when it would refuse it.
std::optional<NetworkMsg> Received(const NetworkMsg& msg) {
  // Goes through real bytes, so the receiver's own limits and checks decide, not a comparison of
  // fields.
  const std::vector<uint8_t> bytes = NetworkDataSerializer::Serialize(msg);
  return NetworkDataSerializer::Deserialize<NetworkMsg>(bytes);
}

// Builds two messages with one frame between them. The first must carry everything queued, and the
// second must show that building the first used up the actions, the chat line and the move flag.
TEST_F(MatchPlayerTest, TwoStateMessagesInARow) {
  Playing();
  ProjectLocalPlayerHooks::profileCounters = [] {
    // Four different numbers, so that two counters swapped on the way into the message would be
    // noticed.
    return ProjectLocalPlayerHooks::ProfileCounters{7, 3, 2, 1};
  };
  MatchRound::serverData().tavorsKills = 4;
  local->matchKills = 2;
  // Both actions are registered with time 0, yet their sent times must differ. The frame between
  // the two registrations is what makes the second one later.
  local->RegisterNetworkMsgAction({0.0f, NetworkMsgActionSway{}});
  Step();
  local->RegisterNetworkMsgAction({0.0f, NetworkMsgActionReload{}});
  local->chatMessage = "hello";
  local->OnReceiveAttack(local, false, 25, local->position(), {0, -1, 0});
  // Read before the build, because building replaces it: a message carries the time of the build
  // before it.
  const float lapsedBefore = local->_lapsedTime;
  // No frame runs between this and the build, so it is also the time the first build remembers.
  const float built = Now();

  const NetworkMsg first = local->GetNetworkMsg();
  ASSERT_EQ(first.actions.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<NetworkMsgActionSway>(first.actions[0].kind)) << "in queue order";
  EXPECT_LT(first.actions[0].time, first.actions[1].time);
  EXPECT_EQ(first.chatMessage, "hello");
  EXPECT_TRUE(first.instantMoveTo) << "placed by the new game";
  EXPECT_FLOAT_EQ(first.lapsedTime, lapsedBefore);
  // 100 health less the hit of 25 taken above.
  EXPECT_FLOAT_EQ(first.hp, 75.0f);
  EXPECT_EQ(first.status, uint8_t(PlayerStatus::Playing));
  EXPECT_EQ(first.teamId, 1);
  EXPECT_EQ(first.matchKills, 2);
  EXPECT_EQ(first.kills, 7);
  EXPECT_EQ(first.bekills, 3);
  EXPECT_EQ(first.wins, 2);
  EXPECT_EQ(first.loses, 1);
  EXPECT_EQ(first.bulletsLeft, WeaponsLoadout::slot().bulletsLeft);
  EXPECT_FALSE(first.isProtected);
  EXPECT_FLOAT_EQ(first.positionX, local->position().x);
  ASSERT_TRUE(first.server.has_value());
  EXPECT_EQ(first.server->tavorsKills, 4);
  EXPECT_TRUE(local->chatMessage.empty());

  // Moves the clock on. Without it the previous build's time and the current time would be equal,
  // and the lapsedTime check below could not tell them apart.
  Step();
  const NetworkMsg second = local->GetNetworkMsg();
  EXPECT_TRUE(second.actions.empty());
  EXPECT_FALSE(second.chatMessage.has_value());
  EXPECT_FALSE(second.instantMoveTo);
  EXPECT_FLOAT_EQ(second.lapsedTime, built) << "the time of the previous build";
  EXPECT_TRUE(Received(second).has_value());
}

// The queue never makes a message a receiver refuses whole: at most 200 actions, the hits kept first.
TEST_F(MatchPlayerTest, TheActionQueueStaysBelowWhatReceiversAccept) {
  // The shots carry their index as posX, so the ones that survive can be identified: 0 to 149
  // before the hits and 150 to 159 after them.
  for (int i = 0; i < 150; ++i)
    local->RegisterNetworkMsgAction({0.0f, NetworkMsgActionFireNormal{float(i), 0, 0, 0, 0, 1}});
  NetworkMsgActionHitEnemy hit;
  hit.enemyId = "bob";
  hit.damage = 22;
  for (int i = 0; i < 100; ++i) local->RegisterNetworkMsgAction({0.0f, hit});
  for (int i = 150; i < 160; ++i)
    local->RegisterNetworkMsgAction({0.0f, NetworkMsgActionFireNormal{float(i), 0, 0, 0, 0, 1}});
  Step();
  // 260 actions were registered: 160 shots and 100 hits. The bound must hold after a frame, even
  // when no message is built.
  EXPECT_LE(local->_networkMsgActions.size(), ProjectLocalPlayer::MAX_MESSAGE_ACTIONS)
      << "trimmed every frame";
  const NetworkMsg msg = local->GetNetworkMsg();
  ASSERT_EQ(msg.actions.size(), ProjectLocalPlayer::MAX_MESSAGE_ACTIONS);
  // Strictly below the receiver's limit, so a full queue still leaves room.
  EXPECT_LT(ProjectLocalPlayer::MAX_MESSAGE_ACTIONS, NetworkDataSerializer::MAX_ACTIONS);
  EXPECT_EQ(CountOf<NetworkMsgActionHitEnemy>(msg.actions), 100u);
  // The newest shots stay, in order.
  const auto& firstShot = std::get<NetworkMsgActionFireNormal>(msg.actions.front().kind);
  // With all 100 hits kept, 100 places are left for 160 shots. The oldest 60 go, so shot 60 comes
  // first and shot 159 last.
  EXPECT_FLOAT_EQ(firstShot.posX, 60.0f);
  const auto& lastShot = std::get<NetworkMsgActionFireNormal>(msg.actions.back().kind);
  EXPECT_FLOAT_EQ(lastShot.posX, 159.0f);
  EXPECT_TRUE(Received(msg).has_value());

  // Pellet shots are also bounded by the pellets they carry.
  NetworkMsgActionFirePellets shot;
  shot.pellets.assign(40, NetworkMsgActionFireNormal{0, 0, 0, 0, 0, 1});
  // The last build emptied the queue, so only pellet shots are in it now; the std::get calls below
  // would throw on any other kind. These shots carry 100 × 40 = 4000 pellets.
  for (int i = 0; i < 100; ++i) local->RegisterNetworkMsgAction({0.0f, shot});
  shot.pellets.assign(300, NetworkMsgActionFireNormal{0, 0, 0, 0, 0, 1});
  local->RegisterNetworkMsgAction({0.0f, shot});
  const NetworkMsg pellets = local->GetNetworkMsg();
  size_t total = 0;
  for (const NetworkMsgAction& a : pellets.actions)
    total += std::get<NetworkMsgActionFirePellets>(a.kind).pellets.size();
  EXPECT_LE(total, ProjectLocalPlayer::MAX_MESSAGE_PELLETS);
  // The shot of 300 pellets is the newest. It must survive the trimming, cut down to what a
  // receiver takes for one shot.
  EXPECT_EQ(std::get<NetworkMsgActionFirePellets>(pellets.actions.back().kind).pellets.size(),
            NetworkDataSerializer::MAX_PELLETS);
  EXPECT_TRUE(Received(pellets).has_value());
}

// One broken float would make every receiver refuse the whole message: none is ever sent.
TEST_F(MatchPlayerTest, NoNonFiniteFloatIsSent) {
  const glm::vec3 good = local->position();
  // Built while the position is still good, so there is a last good position to fall back on once
  // it is broken.
  local->GetNetworkMsg();
  local->position(glm::vec3(NaN, 1.0f, 1.0f));
  local->_headDirection = glm::vec2(NaN, std::numeric_limits<float>::infinity());
  local->_targetMoveSpeed = NaN;
  local->RegisterNetworkMsgAction({0.0f, NetworkMsgActionFireNormal{NaN, 0, 0, 0, 0, 1}});
  local->RegisterNetworkMsgAction({0.0f, NetworkMsgActionSway{}});
  NetworkMsgActionFirePellets shot;
  shot.pellets = {{0, 0, 0, 0, 0, 1}, {0, 0, 0, NaN, 0, 1}};
  local->RegisterNetworkMsgAction({0.0f, shot});
  NetworkMsgActionHitEnemy hit;
  hit.damage = std::numeric_limits<float>::infinity();
  local->RegisterNetworkMsgAction({0.0f, hit});
  // A chat line longer than a receiver accepts, cut at a character boundary.
  local->chatMessage = std::string(4095, 'a') + "\xC3\xA9\xC3\xA9";

  const NetworkMsg msg = local->GetNetworkMsg();
  EXPECT_FLOAT_EQ(msg.positionX, good.x) << "the last good position";
  EXPECT_FLOAT_EQ(msg.headPitch, 0.0f);
  EXPECT_FLOAT_EQ(msg.headYaw, 0.0f);
  EXPECT_FLOAT_EQ(msg.targetMoveSpeed, 0.0f);
  // Four actions were queued. The shot from NaN and the hit of infinite damage are dropped whole;
  // the sway and the pellet shot remain, in order.
  ASSERT_EQ(msg.actions.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<NetworkMsgActionSway>(msg.actions[0].kind));
  // Only the broken pellet is taken out; the good one is still sent.
  EXPECT_EQ(std::get<NetworkMsgActionFirePellets>(msg.actions[1].kind).pellets.size(), 1u);
  ASSERT_TRUE(msg.chatMessage.has_value());
  // The line is 4095 + 2 + 2 = 4099 bytes. A cut after byte 4096 would split the first two-byte
  // character, so that character goes entirely.
  EXPECT_EQ(msg.chatMessage->size(), 4095u);
  const std::optional<NetworkMsg> received = Received(msg);
  ASSERT_TRUE(received.has_value());
  // Equality also shows that no NaN is left in a compared float, since it would differ from
  // itself.
  EXPECT_EQ(*received, msg);
}

// Team spawn cells at (20, 1, 20) and (40, 1, 40) of a team map.
class MatchResets : public MatchPlayerTest {
 protected:
  void SetUp() override {
    // Must run first: the base sets the map's description to its plain one, which would otherwise
    // replace the team map set here.
    MatchPlayerTest::SetUp();
    teamMeta.realTeam1SpawnPos = {20, 1, 20};
    teamMeta.realTeam2SpawnPos = {40, 1, 40};
    map->meta = &teamMeta;
  }
  // Leaves the height out, because the spawn radius spreads players over the ground only; the
  // height is checked separately.
  static float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }

  GameMapMeta teamMeta{"Arena", {0, 0, 0}, {63, 31, 63}, {20, 1, 20}, {40, 1, 40}};
};

// Every field the reset should clear is first given another value, so a field left untouched fails
// the test.
TEST_F(MatchResets, ANewGame) {
  local->status = PlayerStatus::Idle;
  local->matchKills = 3;
  local->matchBeKills = 2;
  local->killedByPlayerId = "bob";
  local->lastKilledByPlayerId = "bob";
  local->isKilledByHeadShoot = true;
  local->RefreshBanner("enemy");
  WeaponsLoadout::currentSlot(2);
  WeaponsLoadout::slots()[0]->bulletsLeft = 0;
  // Team 2 comes last, so the checks after the loop see the state after two resets in a row.
  for (int team : {1, 2}) {
    local->teamId(team);
    local->ResetPlayerForNewGame();
    const glm::vec3 cell = team == 1 ? glm::vec3(20, 1, 20) : glm::vec3(40, 1, 40);
    // The small margin allows for float rounding when the player lands right on the edge of the
    // radius.
    EXPECT_LE(Horizontal(local->position(), cell), ProjectLocalPlayer::SPAWN_RADIUS + 1e-4f);
    EXPECT_FLOAT_EQ(local->position().y, 1.0f);
  }
  EXPECT_EQ(local->status, PlayerStatus::Playing);
  EXPECT_EQ(local->matchKills, 0);
  EXPECT_EQ(local->matchBeKills, 0);
  EXPECT_FALSE(local->killedByPlayerId.has_value());
  EXPECT_FALSE(local->lastKilledByPlayerId.has_value());
  EXPECT_FALSE(local->isKilledByHeadShoot);
  EXPECT_FALSE(local->_bannerSkinName.has_value());
  // Checked before any message is built, because building one clears this flag.
  EXPECT_TRUE(local->_instantMoveTo);
  EXPECT_EQ(WeaponsLoadout::currentSlot(), 0);
  EXPECT_GT(WeaponsLoadout::slots()[0]->bulletsLeft, 0);
  // No frame has run since the reset, so the protection cannot depend on the first update.
  EXPECT_TRUE(local->GetNetworkMsg().isProtected) << "protected at once";
  Step();
  EXPECT_TRUE(local->isBeProtected());
  EXPECT_TRUE(local->GetNetworkMsg().isProtected);
}

TEST_F(MatchResets, ARespawnAndTheEnd) {
  Playing();
  local->matchKills = 3;
  local->lastKilledByPlayerId = "bob";
  local->killedByPlayerId = "bob";
  // Leaves 50 health, so the full 100 after the respawn shows a real refill.
  local->OnReceiveAttack(local, false, 50, local->position(), {0, 0, 1});
  local->isDead(true);
  WeaponsLoadout::currentSlot(1);
  local->ResetPlayerForReSpwan();
  EXPECT_FALSE(local->isDead());
  EXPECT_FLOAT_EQ(local->hp(), 100.0f);
  EXPECT_EQ(local->matchKills, 3) << "kept over a respawn";
  EXPECT_EQ(local->lastKilledByPlayerId, "bob") << "for the revenge";
  EXPECT_FALSE(local->killedByPlayerId.has_value());
  EXPECT_LE(Horizontal(local->position(), {20, 1, 20}), ProjectLocalPlayer::SPAWN_RADIUS + 1e-4f);
  EXPECT_EQ(WeaponsLoadout::currentSlot(), 0);
  EXPECT_TRUE(local->_instantMoveTo);

  // Taken after the respawn: ending the match must leave the player exactly here, unlike the other
  // two resets.
  const glm::vec3 at = local->position();
  // Moves off slot 0 again, so that a reset choosing the first slot would show.
  WeaponsLoadout::currentSlot(1);
  local->ResetPlayerForFinishGame();
  EXPECT_EQ(local->teamId(), 0);
  EXPECT_EQ(local->status, PlayerStatus::Playing) << "the match routine sets the status";
  EXPECT_EQ(local->position(), at);
  EXPECT_FALSE(local->lastKilledByPlayerId.has_value());
  EXPECT_EQ(local->matchKills, 3) << "the summary still shows the match";
  EXPECT_EQ(WeaponsLoadout::currentSlot(), 1) << "the loadout is left as it is";
}

// The fixture's own map has no team cells, so the position must match exactly, with no scatter
// around it.
TEST_F(MatchPlayerTest, OffATeamMapTheMapsSpawn) {
  map->spawnPosition = glm::vec3(5.5f, 1.0f, 7.5f);
  local->ResetPlayerForNewGame();
  EXPECT_EQ(local->position(), glm::vec3(5.5f, 1.0f, 7.5f));
}

TEST_F(MatchPlayerTest, TheProtectionBarAndHearts) {
  local->ResetPlayerForNewGame();
  // Drops what the reset itself may have reported, so the first value comes from a frame.
  protectionBar.clear();
  // Longer than the 5 s of protection, so the bar also reports its end.
  Steps(6.0f);
  ASSERT_FALSE(protectionBar.empty());
  EXPECT_NEAR(protectionBar.front(), 1.0f, 0.01f);
  for (size_t i = 1; i < protectionBar.size(); ++i) EXPECT_LE(protectionBar[i], protectionBar[i - 1]);
  EXPECT_EQ(protectionBar.back(), 0.0f);
  EXPECT_FALSE(local->isBeProtected());
  EXPECT_TRUE(hearts.empty()) << "no hearts in first person";

  local->SwitchAngleOfView();
  local->ResetPlayerForNewGame();
  // The reset must keep the outside view; back in first person no hearts would appear and the
  // count below would mean nothing.
  ASSERT_NE(local->_aov, AngleOfView::FirstPerson);
  Steps(6.0f);
  // One burst of fourteen at once and every 0.8 s while the 5 s last.
  EXPECT_EQ(hearts.size(), 14u * 7u);
}

}  // namespace
