#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/match/ProjectRemotePlayerFixture.h"

// The proxy closes on the report at the reported speed or the posture's, ten times faster from 8 units
// behind, and never overshoots.
TEST_F(RemoteFixture, SmoothingSpeeds) {
  struct Case {
    const char* name;
    float distance;
    float targetSpeed;
    bool sneaking, dashing;
    float expectedSpeed;
  };
  const std::vector<Case> cases = {
      {"10 units behind", 10.0f, 4.3f, false, false, 43.0f},
      {"7.9 units behind", 7.9f, 4.3f, false, false, 4.3f},
      {"dashing", 5.0f, 0.0f, false, true, 6.2f},
      {"sneaking", 5.0f, 0.0f, true, false, 1.3f},
      {"walking", 5.0f, 0.0f, false, false, 4.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProxy* p = Proxy(std::string("s") + c.name, "S", 2);
    NetworkMsg msg = Msg("S", 2);
    msg.positionX = c.distance;
    msg.targetMoveSpeed = c.targetSpeed;
    msg.isSneaking = c.sneaking;
    msg.isDashing = c.dashing;
    p->SetNetworkMsg(msg);
    p->DoSmoothing(0.1f);
    EXPECT_NEAR(p->position().x, c.expectedSpeed * 0.1f, 1e-4f);
    EXPECT_NEAR(p->_velocity, c.expectedSpeed, 1e-3f);
    EXPECT_NEAR(p->_moveDirection.x, c.expectedSpeed * 0.1f, 1e-4f);
    EXPECT_EQ(p->_isRunning, c.dashing);
  }
  TestProxy* p = Proxy("close", "C", 2);
  NetworkMsg msg = Msg("C", 2);
  msg.positionZ = 0.1f;
  p->SetNetworkMsg(msg);
  p->DoSmoothing(1.0f);
  EXPECT_EQ(p->position(), glm::vec3(0, 0, 0.1f)) << "never past the report";
  p->DoSmoothing(0.1f);
  EXPECT_EQ(p->_velocity, 0.0f);
  EXPECT_EQ(p->_moveDirection, glm::vec3(0.0f));
  EXPECT_FALSE(p->_isOnGround) << "no map, no ground";
  p->PlaceAt(glm::vec3(4, 5, 6));
  p->DoSmoothing(0.1f);
  EXPECT_EQ(p->position(), glm::vec3(4, 5, 6)) << "a placement moves the report with it";
}

// Death: the body rolls onto its side over 1.2 s, 20 sparks within half a second, one cry; revival
// stands it up at once.
TEST_F(RemoteFixture, DeathAndRevival) {
  TestProxy* p = Proxy("d", "Dee", 2);
  NetworkMsg msg = Msg("Dee", 2);
  msg.isDead = true;
  msg.killedByPlayerId = "d";
  p->SetNetworkMsg(msg);
  EXPECT_TRUE(p->isDead());
  ASSERT_EQ(p->sounds.size(), 1u);
  EXPECT_EQ(p->sounds[0], "die1");
  for (int i = 0; i < 70; ++i) Frame(p);  // 1.4 s
  int sparks = 0;
  for (const auto& [kind, at] : p->particles) sparks += kind == "instantSpell";
  EXPECT_EQ(sparks, 20);
  const glm::quat side = glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1));
  EXPECT_NEAR(std::abs(glm::dot(p->localRotation(), side)), 1.0f, 1e-4f);

  p->SetNetworkMsg(Msg("Dee", 2));
  EXPECT_FALSE(p->isDead());
  EXPECT_EQ(p->localRotation(), glm::quat(1, 0, 0, 0));
  p->SetNetworkMsg(msg);
  Frame(p);
  p->SetNetworkMsg(Msg("Dee", 2));  // revived mid-roll: no tween turns it afterwards
  for (int i = 0; i < 70; ++i) Frame(p);
  EXPECT_EQ(p->localRotation(), glm::quat(1, 0, 0, 0));
}

// A shot of the local player on a proxy shows and queues one hit action for the owner's device; any other
// sender's hit only shows; a dead proxy only sounds the impact.
TEST_F(RemoteFixture, HitsOnAProxyAreReportedOnlyForTheLocalPlayersShots) {
  TestProxy* p = Proxy("e", "Eve", 2);
  TestProxy* other = Proxy("o", "Oz", 1);
  NetworkMsg msg = Msg("Eve", 2);
  msg.positionX = 2;
  msg.instantMoveTo = true;
  p->SetNetworkMsg(msg);

  p->OnReceiveAttack(local, true, 35.0f, glm::vec3(2.1f, 1.7f, 0.0f), glm::vec3(0, 0, 1));
  ASSERT_EQ(local->_networkMsgActions.size(), 1u);
  const auto* hit = std::get_if<NetworkMsgActionHitEnemy>(&local->_networkMsgActions[0].kind);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->enemyId, "e");
  EXPECT_TRUE(hit->isHeadShot);
  EXPECT_EQ(hit->damage, 9999.0f) << "a head shot kills on the victim's device";
  EXPECT_NEAR(hit->deltaPosX, 0.1f, 1e-5f);
  EXPECT_NEAR(hit->deltaPosY, 1.7f, 1e-5f);
  EXPECT_EQ(hit->norZ, 1.0f);
  EXPECT_EQ(p->sounds.back(), "HitBody1");

  p->OnReceiveAttack(local, false, 12.0f, glm::vec3(2, 1, 0), glm::vec3(1, 0, 0));
  ASSERT_EQ(local->_networkMsgActions.size(), 2u);
  EXPECT_EQ(std::get<NetworkMsgActionHitEnemy>(local->_networkMsgActions[1].kind).damage, 12.0f);

  p->OnReceiveAttack(other, false, 12.0f, glm::vec3(2, 1, 0), glm::vec3(1, 0, 0));
  EXPECT_EQ(local->_networkMsgActions.size(), 2u) << "another player's hit is that player's to report";

  msg.isDead = true;
  msg.killedByPlayerId = "me";
  p->SetNetworkMsg(msg);
  p->sounds.clear();
  p->OnReceiveAttack(local, false, 12.0f, glm::vec3(2, 1, 0), glm::vec3(1, 0, 0));
  EXPECT_EQ(p->sounds, std::vector<std::string>({"impact-1"}));
  EXPECT_EQ(local->_networkMsgActions.size(), 2u) << "a dead proxy reports nothing";
}
