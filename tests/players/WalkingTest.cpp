#include <cmath>

#include "PlayersPhysicsFixture.h"

namespace {

constexpr float EPS = 1e-3f;

}  // namespace

TEST_F(PlayersPhysicsTest, StandingOnFlatGroundStaysGroundedWithoutVerticalSpeed) {
  Ground();
  Place({5.5f, 1.0f, 5.5f});
  Walk(50);
  EXPECT_NEAR(collider->position().y, 1.0f, EPS);
  EXPECT_NEAR(collider->velocity.y, 0.0f, EPS);
  EXPECT_TRUE(motor->IsGrounded());
  EXPECT_GT(collider->_groundNormal.y, 0.99f);
  EXPECT_FALSE(motor->IsJumping());
}

TEST_F(PlayersPhysicsTest, FreeFallSettlesAtTheFallLimitAndLands) {
  Ground();
  Place({5.5f, 30.0f, 5.5f});
  Walk(30);
  EXPECT_NEAR(collider->velocity.y, -CharacterMotorMoving::maxFallSpeed, EPS);
  EXPECT_FALSE(motor->IsGrounded());
  Walk(400);
  EXPECT_NEAR(collider->position().y, 1.0f, 0.11f);  // a fall step sinks at most 0.1 before the push-out
  EXPECT_TRUE(motor->IsGrounded());
  EXPECT_GE(collider->position().y, 0.9f);
}

// Walking +x at 4 from x 3.5 toward what stands at x 7 on the ground.
struct Obstacle {
  const char* name;
  uint8_t id;
  uint8_t data;
  int height;   // cells stacked from y 1
  bool jump;    // the jump input is held all along
  float feetY;  // where the feet end
  bool passes;  // the body ends beyond the obstacle's near face
};

TEST_F(PlayersPhysicsTest, WalkingIntoEdgesStepsUpJumpsOrStops) {
  const Obstacle cases[] = {
      {"half slab is stepped up", SLAB, 0, 1, false, 1.5f, true},
      {"full block stops the body", STONE, 0, 1, false, 1.0f, false},
      {"full block is jumped onto", STONE, 0, 1, true, 2.0f, true},
      {"two blocks stop a jump", STONE, 0, 2, true, 1.0f, false},
  };
  for (const Obstacle& c : cases) {
    SCOPED_TRACE(c.name);
    map = std::make_unique<MapData>(meta);
    MapsManager::activated = map.get();
    Ground();
    Fill(7, 1, 0, 15, c.height, 15, c.id, c.data);
    Place({3.5f, 1.0f, 5.5f});
    motor->_motorJumping.jumping = false;
    motor->inputMoveDirection = glm::vec3(1, 0, 0);
    motor->moveSpeed = 4.0f;
    motor->inputJump = c.jump;
    float maxUpVelocityWhileStepping = -1.0f;
    for (int i = 0; i < 80; ++i) {
      const float before = collider->position().y;
      Walk(1);
      // A rise that comes from the push-out never reports upward speed.
      if (!c.jump && collider->position().y > before + EPS)
        maxUpVelocityWhileStepping = std::max(maxUpVelocityWhileStepping, collider->velocity.y);
    }
    motor->inputJump = false;
    motor->inputMoveDirection = glm::vec3(0.0f);
    Walk(60);  // settle
    EXPECT_NEAR(collider->position().y, c.feetY, 0.11f);
    EXPECT_EQ(collider->position().x > 7.0f, c.passes) << collider->position().x;
    if (!c.passes) {
      EXPECT_LE(collider->position().x, 7.0f - collider->radius + EPS);
    }
    if (!c.jump && c.passes) {
      EXPECT_LE(maxUpVelocityWhileStepping, 0.0f);
    }
    EXPECT_TRUE(motor->IsGrounded());
  }
}

TEST_F(PlayersPhysicsTest, SlidingDownAWallIsNeverGround) {
  Fill(7, 0, 0, 7, 40, 15, STONE);
  Place({6.5f, 30.0f, 5.5f});
  motor->inputMoveDirection = glm::vec3(1, 0, 0);
  motor->moveSpeed = 4.0f;
  for (int i = 0; i < 60; ++i) {
    Walk(1);
    EXPECT_FALSE(motor->IsGrounded()) << "step " << i;
    EXPECT_LE(collider->position().x, 7.0f - collider->radius + EPS);
  }
  EXPECT_NEAR(collider->velocity.y, -CharacterMotorMoving::maxFallSpeed, EPS);
  EXPECT_LT(collider->position().y, 30.0f - 4.0f);
}

TEST_F(PlayersPhysicsTest, JumpRisesAtItsSpeedPeaksAndRepeatsOnlyOnLanding) {
  Ground();
  Place({5.5f, 1.0f, 5.5f});
  Walk(2);  // finds the ground
  ASSERT_TRUE(motor->IsGrounded());
  motor->inputJump = true;
  Walk(1);
  EXPECT_TRUE(motor->IsJumping());
  EXPECT_NEAR(collider->velocity.y, std::sqrt(28.0f), EPS);
  float peak = collider->position().y;
  int takeOffs = 1;
  for (int i = 0; i < 150; ++i) {
    const bool groundedBefore = motor->IsGrounded();
    Walk(1);
    peak = std::max(peak, collider->position().y);
    if (collider->velocity.y > 5.0f) {
      ++takeOffs;
      EXPECT_TRUE(groundedBefore) << "a take-off needs the ground of the previous move";
    }
  }
  // Discrete steps peak a little under the continuous 0.7.
  EXPECT_NEAR(peak - 1.0f, 0.7f, 0.06f);
  EXPECT_GE(takeOffs, 3) << "holding the jump jumps again at every landing";
}

TEST_F(PlayersPhysicsTest, JumpInTheAirDoesNothing) {
  Place({5.5f, 50.0f, 5.5f});
  motor->inputJump = true;
  for (int i = 0; i < 40; ++i) {
    Walk(1);
    EXPECT_LE(collider->velocity.y, 0.0f);
    EXPECT_FALSE(motor->IsJumping());
  }
}

TEST_F(PlayersPhysicsTest, GroundAndAirAccelerationAndCleanMovement) {
  Ground();
  Place({2.5f, 1.0f, 5.5f});
  Walk(2);
  motor->inputMoveDirection = glm::vec3(0, 0, 1);
  motor->moveSpeed = 4.0f;
  Walk(1);
  EXPECT_NEAR(collider->velocity.z, 20.0f * STEP, EPS);  // grounded: 20 per second
  Walk(30);
  EXPECT_NEAR(collider->velocity.z, 4.0f, EPS);

  // The first step after leaving the ground still steers as grounded: ground is that of the last move.
  Place({2.5f, 100.0f, 5.5f});
  Walk(1);
  const float first = collider->velocity.z;
  Walk(1);
  EXPECT_NEAR(collider->velocity.z - first, 5.0f * STEP, EPS);  // in the air: 5 per second

  motor->inputJump = true;
  motor->CleanMovement();
  EXPECT_EQ(motor->inputMoveDirection, glm::vec3(0.0f));
  EXPECT_FALSE(motor->inputJump);
  EXPECT_EQ(collider->velocity, glm::vec3(0.0f));
}

TEST_F(PlayersPhysicsTest, WithoutAShownMapNothingCollides) {
  Ground();
  MapsManager::activated = nullptr;
  Place({5.5f, 1.0f, 5.5f});
  Walk(10);
  EXPECT_LT(collider->position().y, 0.9f);
  EXPECT_FALSE(motor->IsGrounded());
  EXPECT_FALSE(ladder->IsOnLadder());
  EXPECT_FALSE(swimming->IsInWater());
}

TEST_F(PlayersPhysicsTest, MotorChangesKeepTheBodysMotionAndTheJumpUntilAWalkingLanding) {
  Ground();
  Place({5.5f, 1.0f, 5.5f});
  Walk(2);
  motor->inputJump = true;
  Walk(1);
  motor->inputJump = false;
  ASSERT_TRUE(motor->IsJumping());
  // The swimming step starts from the collider's rising velocity rather than from rest.
  const float rising = collider->velocity.y;
  swimming->DoPhysicsStep(STEP);
  EXPECT_NEAR(collider->velocity.y, rising * 0.98f - CharacterMotorSwimming::_gravity * STEP, EPS);
  // A ladder descent lands the body; only the walking motor's next step ends the jump.
  ladder->inputMoveDirection = glm::vec3(1, 0, 0);
  ladder->moveSpeed = 0.0f;
  ladder->onLadderFaceDir = 10.0f;
  for (int i = 0; i < 400; ++i) ladder->DoPhysicsStep(STEP);
  ASSERT_TRUE(collider->IsGrounded());
  EXPECT_TRUE(motor->IsJumping());
  Walk(1);
  EXPECT_FALSE(motor->IsJumping());
}
