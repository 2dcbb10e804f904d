#include <limits>

#include "tests/match/ProjectRemotePlayerFixture.h"

namespace {

// A hit action of the owner on the player `victim`, stamped `time` on the owner's clock.
NetworkMsgAction HitOn(const std::string& victim, float time, float damage = 10.0f) {
  NetworkMsgActionHitEnemy hit;
  hit.enemyId = victim;
  hit.damage = damage;
  hit.deltaPosY = 1.0f;
  NetworkMsgAction action;
  action.time = time;
  action.kind = hit;
  return action;
}

}  // namespace

// Actions replay at the spacing the owner made them, from the moment their message applies; with the
// clock already past them, all in one frame and in order.
TEST_F(RemoteFixture, ActionsReplayOnTheOwnersClock) {
  TestProxy* shooter = Proxy("s", "Sam", 2);
  TestProxy* target = Proxy("t", "Tom", 1);
  NetworkMsg msg = Msg("Sam", 2);
  msg.lapsedTime = 100.0f;
  msg.actions = {HitOn("t", 100.05f, 1), HitOn("t", 100.10f, 2), HitOn("t", 100.15f, 3)};
  shooter->SetNetworkMsg(msg);
  std::vector<float> replayedAt;
  float elapsed = 0.0f;
  for (int frame = 0; frame < 20 && replayedAt.size() < 3; ++frame) {
    const size_t before = target->hits.size();
    shooter->DoReplayActions(0.01f);
    elapsed += 0.01f;
    for (size_t i = before; i < target->hits.size(); ++i) replayedAt.push_back(elapsed);
  }
  ASSERT_EQ(replayedAt.size(), 3u);
  EXPECT_NEAR(replayedAt[0], 0.05f, 0.011f);
  EXPECT_NEAR(replayedAt[1], 0.10f, 0.011f);
  EXPECT_NEAR(replayedAt[2], 0.15f, 0.011f);
  EXPECT_EQ(target->hits[0].sender, shooter);
  EXPECT_EQ(target->hits[0].at, target->position() + glm::vec3(0, 1, 0));
  EXPECT_TRUE(local->_networkMsgActions.empty()) << "a third player's hit raises no report";

  msg.lapsedTime = 200.0f;
  msg.actions = {HitOn("t", 150.0f, 4), HitOn("t", 199.0f, 5), HitOn("t", 180.0f, 6)};
  shooter->SetNetworkMsg(msg);
  shooter->DoReplayActions(0.0f);
  ASSERT_EQ(target->hits.size(), 6u);
  EXPECT_EQ(target->hits[3].damage, 4.0f);
  EXPECT_EQ(target->hits[5].damage, 6.0f) << "in order";
}

// A far-future stamp cannot hold the queue back, a flood cannot grow it, and a stamp that is not a
// number falls due at once; actions left over when the owner's clock goes back fall due at once too.
TEST_F(RemoteFixture, TheActionQueueIsBoundedAndCannotBeBlocked) {
  TestProxy* shooter = Proxy("s", "Sam", 2);
  TestProxy* target = Proxy("t", "Tom", 1);
  NetworkMsg msg = Msg("Sam", 2);
  msg.lapsedTime = 10.0f;
  msg.actions = {HitOn("t", 1e30f), HitOn("t", 10.1f), HitOn("t", std::numeric_limits<float>::quiet_NaN())};
  shooter->SetNetworkMsg(msg);
  float waited = 0.0f;
  while (target->hits.size() < 3 && waited < 5.0f) {
    shooter->DoReplayActions(DT);
    waited += DT;
  }
  EXPECT_EQ(target->hits.size(), 3u);
  EXPECT_LE(waited, ProjectRemotePlayer::MAX_ACTION_LEAD + DT);

  // A flood: many full messages without a frame between them.
  msg.actions.assign(256, HitOn("t", 1e9f));
  for (int i = 0; i < 10; ++i) shooter->SetNetworkMsg(msg);
  EXPECT_EQ(shooter->_networkActions.size(), ProjectRemotePlayer::MAX_QUEUED_ACTIONS);

  // The owner's clock goes back: what waits is due at once.
  msg.lapsedTime = 0.0f;
  msg.actions.clear();
  shooter->SetNetworkMsg(msg);
  shooter->DoReplayActions(0.0f);
  EXPECT_TRUE(shooter->_networkActions.empty());

  shooter->SetNetworkMsg(msg);
  msg.actions = {HitOn("t", 0.5f)};
  shooter->SetNetworkMsg(msg);
  shooter->CleanVEComponent();
  EXPECT_TRUE(shooter->_networkActions.empty()) << "a released proxy keeps nothing to replay";
}

// A peer's hit on the local player reaches only the local player's trust checks: refused while they are
// not there, and never applied around them.
TEST_F(RemoteFixture, AHitOnTheLocalPlayerGoesOnlyThroughItsChecks) {
  TestProxy* shooter = Proxy("s", "Sam", 2);
  NetworkMsg msg = Msg("Sam", 2);
  msg.lapsedTime = 3.0f;
  msg.actions = {HitOn("me", 3.0f, 9999.0f)};
  shooter->SetNetworkMsg(msg);
  shooter->DoReplayActions(DT);
  EXPECT_TRUE(local->damages.empty()) << "no checks, no damage";

  std::vector<std::pair<PlayerProject*, float>> asked;
  ProjectRemotePlayer::acceptRemoteHit = [&](PlayerProject& sender, const NetworkMsgActionHitEnemy& hit,
                                             float at) {
    asked.emplace_back(&sender, at);
    EXPECT_EQ(hit.damage, 50.0f);
    return false;
  };
  msg.lapsedTime = 4.0f;
  msg.actions = {HitOn("me", 4.5f, 50.0f), HitOn("gone", 4.5f)};
  shooter->SetNetworkMsg(msg);
  for (int i = 0; i < 30; ++i) shooter->DoReplayActions(DT);
  ASSERT_EQ(asked.size(), 1u) << "a hit on a player who left is dropped";
  EXPECT_EQ(asked[0].first, shooter) << "the sender is the proxy the service stamped, not a payload name";
  EXPECT_FLOAT_EQ(asked[0].second, 4.5f);
  EXPECT_TRUE(local->damages.empty());
}

// Spawn protection shows as a heart of 14 particles every 0.8 s.
TEST_F(RemoteFixture, ProtectionHearts) {
  TestProxy* p = Proxy("p", "Pat", 2);
  NetworkMsg msg = Msg("Pat", 2);
  msg.isProtected = true;
  p->SetNetworkMsg(msg);
  for (int i = 0; i < 50; ++i) Frame(p);  // 1 s
  int hearts = 0;
  for (const auto& [kind, at] : p->particles) hearts += kind == "heart";
  EXPECT_EQ(hearts, 28);
  msg.isProtected = false;
  p->SetNetworkMsg(msg);
  p->particles.clear();
  for (int i = 0; i < 50; ++i) Frame(p);
  EXPECT_TRUE(p->particles.empty());
}

// Hit records no shot of this game makes are dropped, whoever they name.
TEST_F(RemoteFixture, ForgedHitRecordsAreDropped) {
  TestProxy* shooter = Proxy("s", "Sam", 2);
  TestProxy* target = Proxy("t", "Tom", 1);
  int asked = 0;
  ProjectRemotePlayer::acceptRemoteHit = [&](PlayerProject&, const NetworkMsgActionHitEnemy&, float) {
    ++asked;
    return false;
  };
  struct Case {
    const char* name;
    void (*forge)(NetworkMsgActionHitEnemy&);
  };
  const std::vector<Case> cases = {
      {"hit point far off the body", [](NetworkMsgActionHitEnemy& h) { h.deltaPosX = 1e30f; }},
      {"hit point 17 units off", [](NetworkMsgActionHitEnemy& h) { h.deltaPosY = 17.0f; }},
      {"NaN hit point",
       [](NetworkMsgActionHitEnemy& h) { h.deltaPosZ = std::numeric_limits<float>::quiet_NaN(); }},
      {"infinite direction",
       [](NetworkMsgActionHitEnemy& h) { h.norX = std::numeric_limits<float>::infinity(); }},
      {"NaN damage", [](NetworkMsgActionHitEnemy& h) { h.damage = std::numeric_limits<float>::quiet_NaN(); }},
      {"no victim", [](NetworkMsgActionHitEnemy& h) { h.enemyId.reset(); }},
      {"overlong victim", [](NetworkMsgActionHitEnemy& h) { h.enemyId = std::string(5000, 't'); }},
  };
  for (const char* victim : {"t", "me"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(victim) + ": " + c.name);
      NetworkMsgAction action = HitOn(victim, 0.0f);
      c.forge(std::get<NetworkMsgActionHitEnemy>(action.kind));
      NetworkMsg msg = Msg("Sam", 2);
      msg.actions = {action};
      shooter->SetNetworkMsg(msg);
      shooter->DoReplayActions(DT);
      EXPECT_TRUE(target->hits.empty());
      EXPECT_EQ(asked, 0);
    }
  NetworkMsg msg = Msg("Sam", 2);
  msg.actions = {HitOn("t", 0.0f), HitOn("me", 0.0f)};
  shooter->SetNetworkMsg(msg);
  shooter->DoReplayActions(DT);
  EXPECT_EQ(target->hits.size(), 1u) << "the same records, unforged, pass";
  EXPECT_EQ(asked, 1);
}
