#include <cmath>

#include "PlayersPhysicsFixture.h"
#include "engine/core/Time.h"

namespace {

constexpr float EPS = 1e-3f;

}  // namespace

TEST_F(PlayersPhysicsTest, OnLadderWhenALadderIsInTheBodysColumn) {
  Fill(5, 3, 5, 5, 3, 5, LADDER);
  struct Case {
    glm::vec3 feet;
    bool onLadder;
  };
  const Case cases[] = {
      {{5.5f, 3.2f, 5.5f}, true},    // feet in the ladder's cell
      {{5.5f, 2.0f, 5.5f}, true},    // the body's top cell, floor(2 + 1.65) = 3
      {{5.5f, 1.3f, 5.5f}, false},   // top at 2.95: below the ladder
      {{5.5f, 3.99f, 5.5f}, true},   //
      {{5.5f, 4.0f, 5.5f}, false},   // feet above the ladder's cell
      {{6.01f, 3.2f, 5.5f}, false},  // the next column, although the capsule overlaps the ladder's
      {{5.99f, 3.2f, 4.99f}, false},
  };
  for (const Case& c : cases) {
    Place(c.feet);
    EXPECT_EQ(ladder->IsOnLadder(), c.onLadder) << c.feet.x << " " << c.feet.y << " " << c.feet.z;
  }
}

TEST_F(PlayersPhysicsTest, LadderClimbsByPitchAtHalfHorizontalSpeedAndHangsWithoutInput) {
  struct Case {
    const char* name;
    glm::vec3 input;
    float pitch;
    glm::vec3 velocity;
  };
  const Case cases[] = {
      {"no input hangs", {0, 0, 0}, -40.0f, {0, 0, 0}},
      {"looking up climbs", {0, 0, 1}, -20.0f, {0, 1.3f, 2.0f}},
      {"looking level descends", {1, 0, 0}, 0.0f, {2.0f, -1.3f, 0}},
      {"looking down descends", {0, 0, -1}, 45.0f, {0, -1.3f, -2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place({100.5f, 50.0f, 100.5f});
    ladder->inputMoveDirection = c.input;
    ladder->moveSpeed = 4.0f;
    ladder->onLadderFaceDir = c.pitch;
    for (int i = 0; i < 60; ++i) ladder->DoPhysicsStep(STEP);
    EXPECT_NEAR(collider->velocity.x, c.velocity.x, EPS);
    EXPECT_NEAR(collider->velocity.y, c.velocity.y, EPS);
    EXPECT_NEAR(collider->velocity.z, c.velocity.z, EPS);
    if (c.input == glm::vec3(0.0f)) {
      EXPECT_EQ(collider->position(), glm::vec3(100.5f, 50.0f, 100.5f));
    }
  }
  // The ladder steers toward its target at 5 per second.
  Place({100.5f, 50.0f, 100.5f});
  ladder->inputMoveDirection = glm::vec3(0, 0, 1);
  ladder->onLadderFaceDir = -20.0f;
  ladder->DoPhysicsStep(STEP);
  EXPECT_NEAR(glm::length(collider->velocity), 5.0f * STEP, EPS);
}

TEST_F(PlayersPhysicsTest, WaterSurfaceLooksThreeCellsUpAndIgnoresOneLayerOverGround) {
  struct Case {
    const char* name;
    int fluidBottom, fluidTop;  // the water column's cells at x 5, z 5 (none when bottom > top)
    bool solidBelow;            // stone under the water
    float feetY;
    float surface;
  };
  const Case cases[] = {
      {"no fluid", 1, 0, true, 10.0f, 0.0f},
      {"one layer over stone", 10, 10, true, 10.0f, 0.0f},
      {"one layer over air", 10, 10, false, 10.0f, 11.1f},
      {"one layer over more water", 8, 10, false, 10.0f, 11.1f},
      {"two layers over stone", 10, 11, true, 10.0f, 12.1f},
      {"deep water stops three cells up", 10, 30, true, 10.0f, 13.1f},
      {"feet cell taken 0.1 above the feet", 10, 30, true, 9.95f, 13.1f},
      {"feet just above the water", 9, 9, false, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map = std::make_unique<MapData>(meta);
    MapsManager::activated = map.get();
    if (c.fluidBottom <= c.fluidTop) Fill(5, c.fluidBottom, 5, 5, c.fluidTop, 5, WATER);
    if (c.solidBelow) Fill(5, c.fluidBottom - 1, 5, 5, c.fluidBottom - 1, 5, STONE);
    Place({5.5f, c.feetY, 5.5f});
    EXPECT_NEAR(swimming->GetWaterMaxY(), c.surface, EPS);
    const float level = std::clamp((c.surface - c.feetY) / 1.65f, 0.0f, 1.0f);
    EXPECT_NEAR(swimming->GetImmersionLevel(), level, EPS);
    EXPECT_EQ(swimming->IsInWater(), level > 0.0f);
  }
}

TEST_F(PlayersPhysicsTest, SwimmingSinksAtThreeRisesAtMostThreeAndSwimsAtFour) {
  Fill(5, 1, 5, 5, 200, 5, WATER);
  Place({5.5f, 150.0f, 5.5f});
  for (int i = 0; i < 100; ++i) swimming->DoPhysicsStep(STEP);
  EXPECT_NEAR(collider->velocity.y, -CharacterMotorSwimming::_maxFallSpeed, EPS);
  ASSERT_FLOAT_EQ(swimming->GetImmersionLevel(), 1.0f);

  swimming->inputEmersion = true;
  float fastest = -10.0f;
  for (int i = 0; i < 100; ++i) {
    swimming->DoPhysicsStep(STEP);
    fastest = std::max(fastest, collider->velocity.y);
  }
  EXPECT_LE(fastest, 3.0f + EPS);
  EXPECT_NEAR(collider->velocity.y, 3.0f, EPS);

  // The horizontal change is limited per step, so the speed is reached within one step.
  swimming->inputEmersion = false;
  swimming->inputMoveDirection = glm::vec3(1, 0, 0);
  swimming->DoPhysicsStep(STEP);
  EXPECT_NEAR(collider->velocity.x, CharacterMotorSwimming::_moveSpeed, EPS);
}

TEST_F(PlayersPhysicsTest, EmersionDependsOnImmersionAndSwimmingSpeed) {
  Fill(5, 1, 5, 5, 10, 5, WATER);
  Place({5.5f, 5.0f, 5.5f});  // surface at 13.1: fully immersed
  glm::vec3 still(0.0f), moving(4.0f, 0.0f, 0.0f);
  swimming->ApplyEmersion(still, STEP, 0.0);  // wave 1, drive 0
  EXPECT_NEAR(still.y, STEP * 20.0f * 0.75f, 1e-5f);
  swimming->ApplyEmersion(moving, STEP, 0.0);  // wave 1, drive 0.3
  EXPECT_NEAR(moving.y, STEP * 20.0f * 1.05f, 1e-5f);
  glm::vec3 trough(4.0f, 0.0f, 0.0f);
  swimming->ApplyEmersion(trough, STEP, M_PI / 3.0);  // wave 0
  EXPECT_NEAR(trough.y, STEP * 20.0f * 0.75f, 1e-5f);
  Place({5.5f, 20.0f, 5.5f});  // out of the water: no rise
  glm::vec3 dry(0.0f);
  swimming->ApplyEmersion(dry, STEP, 0.0);
  EXPECT_EQ(dry.y, 0.0f);
}

// Motors created by the local player are disabled; the enabled one runs at every fixed step of a frame.
TEST_F(PlayersPhysicsTest, TheEnabledMotorRunsOncePerFixedStep) {
  EXPECT_FALSE(motor->enabled());
  EXPECT_FALSE(ladder->enabled());
  EXPECT_FALSE(swimming->enabled());
  Ground();
  Place({5.5f, 1.0f, 5.5f});
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(collider->position(), glm::vec3(5.5f, 1.0f, 5.5f)) << "no motor enabled";

  // Reference: the same walk stepped by hand for one second of fixed steps.
  motor->inputMoveDirection = glm::vec3(0, 0, 1);
  motor->moveSpeed = 4.0f;
  Walk(2);
  Place({5.5f, 1.0f, 2.5f});
  Walk(50);
  const glm::vec3 reference = collider->position();

  Place({5.5f, 1.0f, 2.5f});
  Walk(2);
  Place({5.5f, 1.0f, 2.5f});
  motor->SetEnabled(true);
  for (int i = 0; i < 50; ++i) engine.Step(engine::Time::fixedDeltaTime());
  EXPECT_NEAR(collider->position().z, reference.z, EPS);
  EXPECT_NEAR(collider->position().y, reference.y, EPS);
}

TEST_F(PlayersPhysicsTest, ClimbingARealLadderAgainstAWall) {
  Ground();
  Fill(0, 1, 6, 15, 10, 6, STONE);  // the wall
  Fill(5, 1, 5, 5, 10, 5, LADDER);  // hung on the +z side of its cells, against the wall
  Place({5.5f, 1.0f, 5.5f});
  ASSERT_TRUE(ladder->IsOnLadder());
  ladder->inputMoveDirection = glm::vec3(0, 0, 1);
  ladder->moveSpeed = 4.0f;
  ladder->onLadderFaceDir = -30.0f;
  for (int i = 0; i < 100; ++i) {
    ladder->DoPhysicsStep(STEP);
    ASSERT_LE(collider->position().z, 6.0f - collider->radius + EPS) << "step " << i;
  }
  // The wall takes the forward part of every step's velocity, so the climb speed builds up slowly: the
  // steering spends most of each step's change on the blocked forward target.
  EXPECT_NEAR(collider->velocity.y, CharacterMotorLaddering::CLIMB_SPEED, 0.05f);
  EXPECT_NEAR(collider->velocity.z, 0.0f, EPS);
  EXPECT_GT(collider->position().y, 2.8f);
  EXPECT_TRUE(ladder->IsOnLadder());

  // Looking down goes back to the ground and stops on it.
  ladder->onLadderFaceDir = 30.0f;
  for (int i = 0; i < 200; ++i) ladder->DoPhysicsStep(STEP);
  EXPECT_NEAR(collider->position().y, 1.0f, 0.05f);
  EXPECT_TRUE(collider->IsGrounded());
}
