/*
 * Checks the rules of the player chain that need no avatar: animation speed, falls, footsteps,
 * health, the fallback hit box, cleaning and the master check. Most tests set the player's fields
 * directly, run one or more fixture frames and then read the recorded sounds, the callbacks or the
 * player's own state. A frame's ground flag and height decide whether it counts as flight or
 * landing.
 */
#include <optional>

#include "tests/players/PlayerChainFixture.h"

namespace {

TEST(PlayerBaseAnimation, SpeedFollowsVelocityAndPosture) {
  struct Case {
    float velocity;
    bool sneaking;
    float expected;
  };
  // Upright speed grows in proportion to velocity and stops at 0.055 from 4.3 on: 2.0 / 4.3 *
  // 0.055 = 0.02558. Sneaking reaches the full 0.055 already at 0.5, while zero velocity gives
  // zero in both postures.
  const Case cases[] = {
      {4.3f, false, 0.055f},   {4.31f, false, 0.055f}, {0.5f, true, 0.055f},
      {2.0f, false, 0.02558f}, {0.0f, false, 0.0f},    {0.0f, true, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PlayerBase::AnimationSpeedFor(c.velocity, c.sneaking), c.expected, 1e-4f)
        << c.velocity << " sneaking " << c.sneaking;
}

TEST_F(PlayerChainTest, LandingsCountTheDropFromTheTop) {
  struct Case {
    float drop;
    bool landingSounds;
    std::optional<float> damage;
  };
  // Damage is the drop beyond 6 units, so 6.5 costs 0.5 and exactly 6.0 costs nothing. A harmless
  // drop of 1.2 still makes the landing sound and the soft callback, a drop of 1.0 makes neither,
  // and a damaging one reports only the damage.
  const Case cases[] = {{6.0f, true, std::nullopt},
                        {6.5f, false, 0.5f},
                        {1.0f, false, std::nullopt},
                        {1.2f, true, std::nullopt}};
  for (const Case& c : cases) {
    player->CleanVEComponent();
    player->sounds.clear();
    std::optional<float> damage;
    int soft = 0;
    player->onFallWithDamage = [&](float d) { damage = d; };
    player->onFallWithoutDamage = [&] { ++soft; };
    const float floor = 10.0f;
    Frame({0, floor, 0}, true);
    // Up to the top, then down to the floor drop units below it.
    Frame({0, floor + c.drop * 0.5f, 0}, false);
    Frame({0, floor + c.drop, 0}, false);
    // This frame is already on the way down, so the recorded height must stay at the top and not
    // follow the player.
    Frame({0, floor + c.drop * 0.5f, 0}, false);
    EXPECT_FLOAT_EQ(player->_highestHeight, floor + c.drop) << c.drop;
    player->sounds.clear();
    Frame({0, floor, 0}, true, 0.0f);
    // The list was emptied just before the landing frame, so its first entry is the first sound of
    // the landing.
    const bool legHit = !player->sounds.empty() && player->sounds.front().first.front() == "LegHitGround";
    EXPECT_EQ(legHit, c.landingSounds) << c.drop;
    EXPECT_EQ(soft, c.landingSounds ? 1 : 0) << c.drop;
    // Stops the test here on a mismatch, because the next check dereferences the damage.
    ASSERT_EQ(damage.has_value(), c.damage.has_value()) << c.drop;
    if (c.damage) {
      EXPECT_NEAR(*damage, *c.damage, 1e-4f);
    }
  }
}

// The fall starts at the first airborne height, 19, and not at the last ground height, 20, which
// would give 2.0 damage instead of 1.0.
TEST_F(PlayerChainTest, WalkOffAnEdgeCountsFromTheEdge) {
  std::optional<float> damage;
  player->onFallWithDamage = [&](float d) { damage = d; };
  Frame({0, 20, 0}, true);
  Frame({0, 19, 0}, false);  // the first airborne frame is already below the edge
  Frame({0, 15, 0}, false);
  Frame({0, 12, 0}, true);
  ASSERT_TRUE(damage.has_value());
  EXPECT_NEAR(*damage, 1.0f, 1e-4f);  // 19 - 12 - 6
}

TEST_F(PlayerChainTest, FootstepsAreRateLimitedBySpeed) {
  struct Case {
    float velocity;
    bool running;
    float interval;  // 0: no sound
    float volume;
  };
  const Case cases[] = {{0.9f, false, 0.0f, 0.0f}, {2.0f, false, 0.9675f, 0.4f}, {6.2f, true, 0.25f, 0.6f}};
  for (const Case& c : cases) {
    player->CleanVEComponent();
    player->sounds.clear();
    player->_velocity = c.velocity;
    player->_isRunning = c.running;
    // A whole second is longer than either interval in the table, so this frame is late enough for
    // a step.
    Frame({0, 0, 0}, true, 1.0f);
    if (c.interval == 0.0f) {
      EXPECT_TRUE(player->sounds.empty()) << c.velocity;
      continue;
    }
    ASSERT_EQ(player->sounds.size(), 1u) << c.velocity;
    EXPECT_FLOAT_EQ(player->sounds[0].second, c.volume);
    const auto now = static_cast<float>(engine::Time::time());
    // The field holds a point in time, not a duration: the clock at the step plus the interval.
    EXPECT_NEAR(player->_nextTimeFootSound, now + c.interval, 1e-4f) << c.velocity;
    // Only 90 percent of the interval passes, for example 0.225 of 0.25 s, so a second step would
    // come too early.
    Frame({0, 0, 0}, true, c.interval * 0.9f);
    EXPECT_EQ(player->sounds.size(), 1u) << c.velocity;
  }
}

TEST_F(PlayerChainTest, HealthIsNotClamped) {
  EXPECT_FLOAT_EQ(player->hp(), 100.0f);
  player->_lostHp = 9999.0f;
  // Health is 100 minus the lost amount, 100 - 9999 = -9899, so code that reads it must cope with
  // values below zero.
  EXPECT_FLOAT_EQ(player->hp(), -9899.0f);
  player->CleanVEComponent();
  EXPECT_FLOAT_EQ(player->hp(), 100.0f);
}

TEST_F(PlayerChainTest, WithoutAvatarTheFallbackBoxNeverReportsAHeadShot) {
  Frame({3, 0, 3}, true);
  // The box is centred on the player in x and z, 0.5 to each side, and rises 1.8 from the feet.
  EXPECT_EQ(player->boundingBox, engine::AABB({2.5f, 0, 2.5f}, {3.5f, 1.8f, 3.5f}));
  // Both outputs start with values the call must overwrite, so a call that left them alone would
  // fail.
  glm::vec3 hit(9.0f);
  bool head = true;
  // Through the top of the box.
  EXPECT_TRUE(player->FindIntersectedWithSegments({{3, 1.75f, 0}, {3, 1.75f, 6}}, hit, head));
  EXPECT_FALSE(head);
  // The segment runs along +z and enters through the near face at 3 - 0.5 = 2.5.
  EXPECT_NEAR(hit.z, 2.5f, 1e-5f);
  EXPECT_FALSE(player->FindIntersectedWithSegments({{3, 1.9f, 0}, {3, 1.9f, 6}}, hit, head));
  // A miss at 1.9, above the 1.8 top, also clears the point left by the earlier hit.
  EXPECT_EQ(hit, glm::vec3(0.0f));
  EXPECT_FALSE(head);
}

TEST_F(PlayerChainTest, CleaningKeepsScoreAndProtectionButResetsTheRest) {
  player->matchKills = 3;
  player->isBeProtected(true);
  player->teamId(2);
  player->status = PlayerStatus::Playing;
  player->killedByPlayerId = "k";
  player->lastKilledByPlayerId = "k";
  player->_instantMoveTo = true;
  player->isDead(true);
  player->CleanVEComponent();
  EXPECT_EQ(player->matchKills, 3);
  EXPECT_TRUE(player->isBeProtected());
  EXPECT_TRUE(player->_instantMoveTo);
  EXPECT_EQ(player->teamId(), 0);
  EXPECT_EQ(player->status, PlayerStatus::Invalid);
  EXPECT_FALSE(player->killedByPlayerId.has_value());
  EXPECT_FALSE(player->lastKilledByPlayerId.has_value());
  EXPECT_FALSE(player->isDead());
}

TEST_F(PlayerChainTest, MasterNeedsAMasterClientOfTheSameName) {
  player->identify = "a";
  PlayerNetwork::masterClientName = {};
  EXPECT_FALSE(player->isMaster());
  PlayerNetwork::masterClientName = [] { return std::optional<std::string>(); };
  EXPECT_FALSE(player->isMaster());
  PlayerNetwork::masterClientName = [] { return std::optional<std::string>("a"); };
  EXPECT_TRUE(player->isMaster());
  // The hook is static and would otherwise stay set for later tests.
  PlayerNetwork::masterClientName = {};
}

}  // namespace
