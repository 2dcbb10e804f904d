/*
 * Fires simple bullets and projectiles in the fixture's map and checks what they hit, how long
 * they live and whether they return to their pools. A shot is made by a fixture helper, frames are
 * stepped until it must have ended, and the outcome is read from the targets' hits and the
 * recorded dust, sounds and particles. Time is counted in steps of 0.02 s, so the frame counts in
 * the tests follow from the speeds and lifetimes of the ammunition.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/weapons/AmmoFixture.h"
#include "weapons/CasingsManager.h"

// The target's feet are at y 1, so its body spans y 1.75 to 2.5 and its head 2.5 to 3. Shots at
// 2.0, 2.75 and 3.3 therefore meet the body, meet the head and pass above. Whatever does not stop
// at the target must go on to the wall at x 30, which proves that the bullet passed through
// instead of vanishing.
TEST_F(AmmoTest, SimpleBulletMeetsTheNearestOfWallAndTargets) {
  struct Case {
    const char* what;
    float shotY;     // height of a shot along +x from x 12, z 10
    int targetTeam;  // 0: no target in the way
    bool targetProtected;
    bool ownedByProxy;  // else the local shooter owns it
    bool noOwner;
    bool expectTarget, expectHead;
  };
  const Case cases[] = {
      {"head box", 2.75f, 2, false, false, false, true, true},
      {"body box", 2.0f, 2, false, false, false, true, false},
      {"over the head: the wall", 3.3f, 2, false, false, false, false, false},
      {"a teammate is passed through", 2.0f, 1, false, false, false, false, false},
      {"a protected enemy is passed through", 2.0f, 2, true, false, false, false, false},
      {"no owner meets only blocks", 2.0f, 2, false, false, true, false, false},
      {"a proxy's bullet on the wall", 2.0f, 0, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dust.clear();
    sounds.clear();
    TargetPlayer* enemy = c.targetTeam ? AddPlayer("target", c.targetTeam, {20, 1, 10}) : nullptr;
    if (enemy) enemy->isBeProtected(c.targetProtected);
    TargetPlayer* proxy = c.ownedByProxy ? AddPlayer("proxy", 2, {5, 1, 40}) : nullptr;
    PlayerProject* owner = c.noOwner ? nullptr : c.ownedByProxy ? proxy : shooter;
    BulletSimple* b = FireSimple(owner, {12, c.shotY, 10}, {3, 0, 0}, 25.0f);
    // A bullet covers 7 units a step: from x 12 to 19, then 26, then 33. The target at x 20 is met
    // in the second step and the wall in the third, so ten steps leave a margin.
    Frames(10);
    EXPECT_FALSE(b->active()) << "back in its pool";
    EXPECT_EQ(b->owner(), nullptr) << "the pooled bullet forgets its owner";
    if (c.expectTarget) {
      // Stops the test here when there is no hit, because the next lines index the first one.
      ASSERT_EQ(enemy->hits.size(), 1u);
      EXPECT_EQ(enemy->hits[0].isHead, c.expectHead);
      EXPECT_FLOAT_EQ(enemy->hits[0].damage, 25.0f);
      EXPECT_EQ(enemy->hits[0].sender, shooter);
      EXPECT_NEAR(enemy->hits[0].direction.x, -1.0f, 1e-4f) << "points back along the path";
      EXPECT_TRUE(dust.empty());
    } else {
      if (enemy) {
        EXPECT_TRUE(enemy->hits.empty());
      }
      ASSERT_EQ(dust.size(), 1u) << "impact dust of the wall cell";
      EXPECT_NEAR(dust[0].at.x, WALL_X, 1e-3f);
      EXPECT_EQ(dust[0].normal, glm::vec3(-1, 0, 0));
      EXPECT_EQ(dust[0].cell.blockId, STONE);
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // prefix.
      const bool sounded = !sounds.empty() && sounds[0].rfind("impact-", 0) == 0;
      EXPECT_EQ(sounded, c.ownedByProxy) << "only another player's bullet sounds on impact";
    }
    // Unlists and deactivates this case's players, so that they cannot stop the shots of the next
    // case.
    PlayersManager::remotePlayers.clear();
    if (enemy) enemy->active(false);
    if (proxy) proxy->active(false);
  }
}

// Neither direction has unit length, one being about 0.2 long and the other about 50, yet both
// bullets must cover 350 * 0.02 = 7 units in the first step. Speed must not depend on the length
// of the direction passed to Fire. The 0.4 s lifetime is 20 steps, well within the 31 run here.
TEST_F(AmmoTest, SimpleBulletFliesAt350AndShowsItsTracerFromTheFirstStep) {
  for (const glm::vec3 dir : {glm::vec3(0, 0.2f, 0.01f), glm::vec3(0, 50, 1)}) {
    BulletSimple* b = FireSimple(shooter, {10, 2, 10}, dir, 10.0f);
    EXPECT_FALSE(b->tracerShown());
    Frames(1);
    EXPECT_NEAR(glm::length(b->position() - glm::vec3(10, 2, 10)), 350.0f * DT, 0.01f);
    EXPECT_TRUE(b->tracerShown());
    Frames(30);
    EXPECT_FALSE(b->active()) << "times out after 0.4 s";
  }
  // Into the wall in the first step: impact but never a tracer.
  BulletSimple* b = FireSimple(shooter, {28, 2, 10}, {1, 0, 0}, 10.0f);
  // The step would carry the bullet from x 28 to 35, so the wall at x 30 lies inside the first
  // segment tested.
  engine.Step(DT);
  EXPECT_FALSE(b->active());
  EXPECT_FALSE(b->tracerShown());
  // The record is not cleared in this test, so a count of one also shows that the two bullets that
  // timed out left no dust.
  EXPECT_EQ(dust.size(), 1u);
}

// Both shots start at y 20, above the wall, and fly along z at x 10, so they meet nothing. Two
// steps are far less than either lifetime, which leaves the owner's deactivation as the reason for
// their release.
TEST_F(AmmoTest, AmmunitionOfAPlayerGoneIsReleased) {
  TargetPlayer* proxy = AddPlayer("proxy", 2, {5, 1, 40});
  BulletSimple* b = FireSimple(proxy, {10, 20, 10}, {0, 0, 1}, 10.0f);
  BulletProjectile* p = FireProjectile(proxy, {10, 20, 10}, {0, 0, 1}, 10.0f, 4.0f);
  Frames(1);
  ASSERT_TRUE(b->active());
  ASSERT_TRUE(p->active());
  proxy->active(false);  // the proxy goes back to its pool
  Frames(1);
  EXPECT_FALSE(b->active());
  EXPECT_FALSE(p->active());
  EXPECT_EQ(b->owner(), nullptr);
  EXPECT_EQ(p->owner(), nullptr);
}

TEST_F(AmmoTest, ProjectileExplodesByDistanceThroughWalls) {
  // Shot along +x at the wall; players around the impact point (30, 2, 20).
  TargetPlayer* near = AddPlayer("near", 2, {29, 1, 21.5f});
  // About 3 units from the impact and on the far side of the wall: it is hurt only because the
  // blast ignores blocks and because the range of 2 is raised to 4.
  TargetPlayer* behind = AddPlayer("behind", 2, {33, 1, 20});
  // The teammate and the protected enemy stand a little over 2 units from the impact, well inside
  // the blast, so team and protection spare them and not distance. The player named far is more
  // than 20 units away.
  TargetPlayer* mate = AddPlayer("mate", 1, {28.5f, 1, 18.5f});
  TargetPlayer* shielded = AddPlayer("protected", 2, {29.5f, 1, 18});
  shielded->isBeProtected(true);
  TargetPlayer* far = AddPlayer("far", 2, {20, 1, 40});
  BulletProjectile* p = FireProjectile(shooter, {10, 1.5f, 20}, {1, 0, 0}, 60.0f, 2.0f);
  EXPECT_EQ(CasingsManager::SpawnShell(ShellCategory::RPGProjectile), nullptr) << "no shell families here";
  Frames(20);
  EXPECT_FALSE(p->active());
  EXPECT_FLOAT_EQ(p->range, 4.0f) << "a range below 4 is raised and kept";
  for (TargetPlayer* hurt : {near, behind}) {
    SCOPED_TRACE(hurt->identify);
    ASSERT_EQ(hurt->hits.size(), 1u);
    const TargetPlayer::Hit& hit = hurt->hits[0];
    const float distance = glm::length(hit.direction);  // from the blast centre to the player
    EXPECT_LE(distance, 4.0f);
    // Damage falls in a straight line from full at the centre to nothing at the range: at distance
    // 2 of 4 it would be 60 * (1 - 0.5) = 30.
    EXPECT_NEAR(hit.damage, 60.0f * (1.0f - distance / 4.0f), 1e-3f);
    EXPECT_FALSE(hit.isHead);
    EXPECT_EQ(hit.point, hurt->position() + glm::vec3(0, 1, 0));
  }
  for (TargetPlayer* spared : {mate, shielded, far, shooter})
    EXPECT_TRUE(spared->hits.empty()) << spared->identify;
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].rfind("explosion-", 0), 0u);
  int clouds = 0, explosions = 0;
  for (auto kind : particles) {
    clouds += kind == WeaponsHooks::Particle::Cloud;
    explosions += kind == WeaponsHooks::Particle::HugeExplosion;
  }
  EXPECT_EQ(clouds, BulletProjectile::CLOUDS);
  EXPECT_EQ(explosions, 1);
}

TEST_F(AmmoTest, ProjectileHittingAnEnemyDealsTheHitAndTheBlast) {
  TargetPlayer* enemy = AddPlayer("enemy", 2, {20, 1, 10});
  FireProjectile(shooter, {10, 2, 10}, {1, 0, 0}, 40.0f, 6.0f);
  Frames(10);
  // The direct hit comes first with full damage, then the blast, reduced by the distance from its
  // centre to the player.
  ASSERT_EQ(enemy->hits.size(), 2u);
  EXPECT_FLOAT_EQ(enemy->hits[0].damage, 40.0f);
  EXPECT_LT(enemy->hits[1].damage, 40.0f);
  EXPECT_TRUE(sounds.empty()) << "no sound without a block hit";
}

// 99 steps are 1.98 s and 101 are 2.02 s, so the two checks enclose a lifetime of about 2 s.
// Running out of time must not trigger the explosion that an impact does.
TEST_F(AmmoTest, ProjectileTimingOutVanishesWithoutEffect) {
  TargetPlayer* enemy = AddPlayer("enemy", 2, {12, 1, 12});
  BulletProjectile* p = FireProjectile(shooter, {10, 20, 10}, {0, 1, 0}, 40.0f, 100.0f);
  Frames(99);
  EXPECT_TRUE(p->active());
  Frames(2);
  EXPECT_FALSE(p->active());
  EXPECT_TRUE(enemy->hits.empty());
  EXPECT_TRUE(sounds.empty());
}

// A bullet lives at most about 20 steps, so eight a frame keep some 160 in flight, below the
// initial pool size. Projectiles come once in ten frames and live about 100, so around ten are in
// flight. If finished ammunition were not reused, the caches would keep growing over the 500
// frames.
TEST_F(AmmoTest, PoolsKeepTheirSizeUnderLongFire) {
  TargetPlayer* enemy = AddPlayer("enemy", 2, {20, 1, 10});
  size_t simpleAtTwo = 0, projectilesAtTwo = 0;
  for (int frame = 0; frame < 500; ++frame) {  // 10 s
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 dir(1.0f, engine::Random::Range(-0.3f, 0.6f), engine::Random::Range(-0.5f, 0.5f));
      FireSimple(i % 2 ? shooter : enemy, {10, 2, 10}, dir, 1.0f);
    }
    if (frame % 10 == 0)
      FireProjectile(shooter, {10, 2, 12}, {1, engine::Random::Range(-0.2f, 0.5f), 0}, 1, 4);
    engine.Step(DT);
    // By now 2 s have passed and the earliest projectiles have reached the end of their lifetime,
    // so the sizes should be final.
    if (frame == 100) {
      simpleAtTwo = ObjectsPool<BulletSimple>::instance().cache().size();
      projectilesAtTwo = ObjectsPool<BulletProjectile>::instance().cache().size();
    }
  }
  EXPECT_EQ(ObjectsPool<BulletSimple>::instance().cache().size(), simpleAtTwo);
  EXPECT_EQ(ObjectsPool<BulletProjectile>::instance().cache().size(), projectilesAtTwo);
  EXPECT_EQ(simpleAtTwo, static_cast<size_t>(Ammos::SIMPLE_INIT)) << "eight a frame fit the first 256";
  // 110 steps are 2.2 s, longer than both lifetimes, so whatever was still in flight must have
  // come back.
  Frames(110);
  EXPECT_EQ(Busy<BulletSimple>(), 0);
  EXPECT_EQ(Busy<BulletProjectile>(), 0);
}
