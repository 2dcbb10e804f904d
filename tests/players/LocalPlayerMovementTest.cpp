/*
 * Drives one player through small block worlds by setting virtual axes and buttons, stepping
 * frames and then reading the player's internal state. The usual order is ground first, then the
 * feet placed on it, a few frames to settle, the input, and more frames before the checks. Input
 * stays set until it is changed, so one call holds a button for a whole run of frames. The speed
 * tests keep the target, which the input sets at once, apart from the body's real speed, which
 * needs time to catch up.
 */
#include <cmath>
#include <glm/geometric.hpp>

#include "LocalPlayerFixture.h"
#include "engine/render/Camera.h"

namespace {

constexpr float EPS = 1e-3f;

enum class Where { Ground, Air, Ladder };

// One row gives the surroundings and input, then the state expected after the last frame. On the
// ground target and velocity are equal, since 60 or 150 frames are enough for the body to reach
// its target.
struct MoveCase {
  const char* name;
  Where where;
  float horizontal, vertical;
  bool dash, sneak;
  float slowDown;  // the held weapon's speed penalty
  int frames;      // with the input held
  float target;    // the speed target the step sets
  bool dashing, running;
  float velocity;  // the body's speed at the end; < 0: not checked
};

}  // namespace

// Targets start from 4.3 walking, 6.2 dashing or 1.3 sneaking, times the input's length cut to 1,
// times 1 minus the weapon's penalty. Corner input (1, 1) is 1.41 long and still gives 4.3. A
// penalty of 0.25 turns 6.2 into 4.65, which stays below 4.8, so that dash never becomes a run.
TEST_F(LocalPlayerTest, SpeedRulesOfDashSneakCornersAndWeaponSlowDown) {
  const MoveCase cases[] = {
      {"dash sideways walks", Where::Ground, 1, 0, true, false, 0, 60, 4.3f, false, false, 4.3f},
      {"dash backward walks", Where::Ground, 0, -1, true, false, 0, 60, 4.3f, false, false, 4.3f},
      {"dash in the air walks", Where::Air, 0, 1, true, false, 0, 3, 4.3f, false, false, -1},
      {"dash on a ladder walks", Where::Ladder, 0, 1, true, false, 0, 3, 4.3f, false, false, -1},
      {"dash forward runs", Where::Ground, 0, 1, true, false, 0, 60, 6.2f, true, true, 6.2f},
      {"sneak wins over dash", Where::Ground, 0, 1, true, true, 0, 60, 1.3f, true, false, 1.3f},
      {"a pad's corner is not faster", Where::Ground, 1, 1, false, false, 0, 60, 4.3f, false, false, 4.3f},
      {"long stick input is cut to 1", Where::Ground, 0, 3, false, false, 0, 60, 4.3f, false, false, 4.3f},
      {"half input walks at half", Where::Ground, 0, 0.5f, false, false, 0, 60, 2.15f, false, false, 2.15f},
      {"slow weapon walks", Where::Ground, 0, 1, false, false, 0.25f, 60, 3.225f, false, false, 3.225f},
      {"slow weapon dashes without running", Where::Ground, 0, 1, true, false, 0.25f, 150, 4.65f, true, false,
       4.65f},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The assignment destroys the previous case's map, so the activated pointer has to be set
    // again before anything steps a frame.
    map = std::make_unique<MapData>(meta);
    MapsManager::activated = map.get();
    Ground();
    Fill(30, 1, 30, 30, 6, 30, LADDER);
    // Player and inputs outlive a case; without this the settling frames would run with the last
    // row's input.
    Axes(0, 0);
    Hold("DashButton", false);
    Hold("SneakButton", false);
    player->_weaponDecreaseSpeedRatio = c.slowDown;
    // The air case starts 39 above the ground, and its 8 frames last only 0.16 s, so it cannot
    // land before the checks.
    Place(c.where == Where::Ladder ? glm::vec3(30.5f, 1.0f, 30.5f)
          : c.where == Where::Air  ? glm::vec3(10.5f, 40.0f, 10.5f)
                                   : glm::vec3(10.5f, 1.0f, 10.5f));
    Frames(5);  // settle: grounded, or still falling
    Axes(c.horizontal, c.vertical);
    Hold("DashButton", c.dash);
    Hold("SneakButton", c.sneak);
    for (int i = 0; i < c.frames; ++i) {
      Frame();
      // Running comes on only once the body has really reached 4.8.
      if (player->_isRunning) {
        // Checked on every frame, because a run that began too early would no longer show once the
        // body is at full speed.
        EXPECT_GE(player->_velocity, LocalPlayer::RUNNING_SPEED) << "frame " << i;
      }
    }
    EXPECT_NEAR(player->_targetMoveSpeed, c.target, EPS);
    EXPECT_LE(player->_speedRatio, 1.0f);
    EXPECT_EQ(player->_isDashing, c.dashing);
    EXPECT_EQ(player->_isRunning, c.running);
    // Three frames in the air or on a ladder are too few for a settled speed, so those rows check
    // only the target and the flags.
    if (c.velocity >= 0) {
      EXPECT_NEAR(player->_velocity, c.velocity, 0.01f);
    }
  }
}

TEST_F(LocalPlayerTest, DashForwardTargetsFullSpeedAtOnceButRunsOnlyFromFourPointEight) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  player->SetAngleOfView(AngleOfView::FromBack);
  player->mcFov(LocalPlayerHooks::DEFAULT_FIELD_OF_VIEW);
  Frames(5);
  const float fov = player->mcFov();
  Axes(0, 1);
  Hold("DashButton", true);
  // One frame is enough to move the target to full dash speed, while the body is still too slow to
  // run.
  Frame();
  EXPECT_NEAR(player->_targetMoveSpeed, LocalPlayer::DASH_SPEED, EPS);
  EXPECT_TRUE(player->_isDashing);
  EXPECT_FALSE(player->_isRunning);
  int runningFrom = -1;
  // Counting starts at 1 because the frame above was frame 0. The bound of 100 ends the loop if
  // running never comes, and the assertion below then fails on -1.
  for (int i = 1; i < 100 && runningFrom < 0; ++i) {
    const float before = player->_velocity;
    Frame();
    if (player->_isRunning) {
      runningFrom = i;
      // The speed before this frame was still under the threshold, so running starts in the very
      // frame that crosses it, not later.
      EXPECT_LT(before, LocalPlayer::RUNNING_SPEED);
    } else {
      EXPECT_EQ(viewMotion->calls.back(), "CameraIdle");
      EXPECT_FLOAT_EQ(player->mcFov(), fov);
    }
  }
  ASSERT_GT(runningFrom, 1);
  EXPECT_GE(player->_velocity, LocalPlayer::RUNNING_SPEED);
  EXPECT_EQ(viewMotion->calls.back(), "CameraRun");
  // Running widens the third-person view by a tenth, at 24 degrees a second.
  Frame();
  // Two frames of widening: the one that switched running on and the one just stepped, 24 x 0.02 x
  // 2 = 0.96 degrees.
  EXPECT_NEAR(player->mcFov(), fov + 24.0f * DT * 2, EPS);
  // Fifty more frames would add 24 degrees if nothing stopped them, so this shows that the
  // widening ends at its limit.
  Frames(50);
  EXPECT_NEAR(player->mcFov(), LocalPlayerHooks::DEFAULT_FIELD_OF_VIEW * 1.1f, EPS);
  EXPECT_FLOAT_EQ(player->scFov(), player->mcFov());
}

TEST_F(LocalPlayerTest, SneakingLowersTheEyesInFirstPersonOnly) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  Hold("SneakButton", true);
  // Dash is held as well, so the lowered eyes also show that sneaking wins.
  Hold("DashButton", true);
  Axes(0, 1);
  Frames(3);
  EXPECT_NEAR(player->_rtTransform->localPosition().y, LocalPlayer::SNEAK_EYE_HEIGHT, EPS);
  // The node's height is relative to the feet; the camera's is in the world, so the ground's top
  // at y 1 is added.
  EXPECT_NEAR(player->_mcTransform->position().y, 1.0f + LocalPlayer::SNEAK_EYE_HEIGHT, 0.01f);
  Hold("SneakButton", false);
  // A single frame brings the eyes back up: the height switches and does not ease.
  Frames(1);
  EXPECT_NEAR(player->_rtTransform->localPosition().y, LocalPlayer::EYE_HEIGHT, EPS);
}

TEST_F(LocalPlayerTest, OneMotorPerFrameLadderThenWaterThenWalking) {
  Ground();
  Fill(20, 1, 20, 20, 5, 20, LADDER);
  Fill(40, 1, 40, 44, 3, 44, WATER);
  struct Case {
    const char* name;
    glm::vec3 feet;
    bool walking, swimming, ladder;
  } const cases[] = {
      {"on the ground", {10.5f, 1.0f, 10.5f}, true, false, false},
      {"at a ladder", {20.5f, 1.0f, 20.5f}, false, false, true},
      {"in deep water", {42.5f, 1.0f, 42.5f}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No settling frames here: the first frame after the move must both choose the new motor and
    // switch off the one the previous case left on.
    Place(c.feet);
    Frame();
    EXPECT_EQ(player->_movementMotor->enabled(), c.walking);
    EXPECT_EQ(player->_swimmingMotor->enabled(), c.swimming);
    EXPECT_EQ(player->_ladderingMotor->enabled(), c.ladder);
  }
}

TEST_F(LocalPlayerTest, LookingUpOnALadderGivesANegativeFaceDirection) {
  Ground();
  Fill(20, 1, 20, 20, 5, 20, LADDER);
  Place({20.5f, 1.0f, 20.5f});
  player->_lookPitch->UpdateLook(DT);
  InputsManager::SetAxisValue("RotateY", 50.0f);  // up
  player->_lookPitch->UpdateLook(DT);
  // Cleared so that the next frame does not turn the pitch further and both sides of the
  // comparison use the same angle.
  InputsManager::SetAxisValue("RotateY", 0.0f);
  Frame();
  EXPECT_LT(player->_ladderingMotor->onLadderFaceDir, 0.0f);
  EXPECT_NEAR(player->_ladderingMotor->onLadderFaceDir, -player->_lookPitch->rotationY(), 0.01f);
}

TEST_F(LocalPlayerTest, InputThatIsNotANumberMovesNothing) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  Frames(3);
  Axes(std::nanf(""), INFINITY);
  InputsManager::SetAxisValue("RotateX", std::nanf(""));
  InputsManager::SetAxisValue("RotateY", -INFINITY);
  Frames(20);
  const glm::vec3 at = player->position();
  EXPECT_NEAR(at.x, 10.5f, EPS);
  EXPECT_NEAR(at.z, 10.5f, EPS);
  // A bad value kept in the player's state would spoil later frames even if the position had not
  // moved yet.
  EXPECT_TRUE(std::isfinite(player->_targetMoveSpeed));
  EXPECT_FALSE(std::isnan(player->rotationYaw->rotation().w));
  EXPECT_FALSE(std::isnan(player->rotationPitch->rotation().w));
}

// The weapon light: half in full sun, nothing in the dark, half without a map.
TEST_F(LocalPlayerTest, WeaponLightFollowsTheSunAtTheHead) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  Frame();
  EXPECT_FLOAT_EQ(player->weaponLightIntensity(), 0.5f);
  // A roofed column with no stored light: dark.
  map->sunLightmap.raymap.SetRay(100, 10, 10);
  // The head is at 1 + 1.74 = 2.74, so the cell that counts is y 2 in the player's column.
  map->sunLightmap.SetLight(0, Vector3i(10, 2, 10));
  Frame();
  EXPECT_FLOAT_EQ(player->weaponLightIntensity(), 0.0f);
  MapsManager::activated = nullptr;
  // Starts at a value the light never has here, so 0.5 proves that the hook was called.
  float hooked = -1.0f;
  LocalPlayerHooks::setWeaponLightIntensity = [&](float value) { hooked = value; };
  player->UpdatePlayer();
  EXPECT_FLOAT_EQ(hooked, 0.5f);
}
