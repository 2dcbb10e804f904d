// The local player on a built-in map read through the registry, driven only through the virtual input
// as a player would: walk, jump onto a block, drop into a pool, swim to its ladder, climb out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Random.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"
#include "players/CharacterMotor.h"
#include "players/CharacterMotorLaddering.h"
#include "players/CharacterMotorSwimming.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayerLookArround.h"
#include "tests/authoring/DrawnMapsFixture.h"
#include "world/Block.h"
#include "world/MapData.h"

namespace {

constexpr float DT = 0.02f;

class WalkingPlayer : public LocalPlayer {};

// One leg of the route: head for a cell (map coordinates) until the feet stand over it.
struct Leg {
  const char* name;
  Vector3i cell;
  bool jump;       // the jump input is held (a jump, or rising in water)
  bool lookUp;     // the look is raised (climbing a ladder goes up)
  int frames;      // at most
  float minFeetY;  // the leg ends only with the feet this high; -inf: any height
};

class MapWalk : public DrawnMapsFixture {
 protected:
  void SetUp() override {
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    DrawnMapsFixture::SetUp();
    engine::Random::Seed(3);
    InputsManager::Reset();
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    for (const char* button : {"AttackButton", "DashButton", "JumpButton", "SneakButton", "AimButton"})
      InputsManager::RegisterButton(button);
    ControlsSettings::Reset();
    LocalPlayerHooks::Reset();
  }
  void TearDown() override {
    MapsManager::activated = nullptr;
    InputsManager::Reset();
    DrawnMapsFixture::TearDown();
  }

  MapData* Show(const std::string& name) {
    if (!StartRegistry() || BuildThroughRegistry(name) != MapBuildResult::Built) return nullptr;
    MapData* map = MapsManager::GetGameMapData(name);
    MapsManager::activated = map;
    return map;
  }
  void Frame() {
    engine.Step(DT);
    player->UpdatePlayer();
    player->LateUpdatePlayer();
  }
  // The look input that turns the yaw by `degrees` in one frame (the look component's own rule).
  float YawInput(float degrees) const {
    return degrees * 30.0f / (player->mcFov() * 0.5f * ControlsSettings::sensitivity());
  }
  float PitchInput(float degrees) const {
    return degrees * 60.0f / (player->mcFov() * 0.5f * ControlsSettings::sensitivity());
  }

  // Steers toward the leg's cell with the look and the forward input; true once over it.
  bool Run(const Leg& leg) {
    const glm::vec3 goal = glm::vec3(map->GetBlockPos(leg.cell)) + glm::vec3(0.5f, 0.0f, 0.5f);
    for (int i = 0; i < leg.frames; ++i) {
      const glm::vec3 at = player->position();
      const glm::vec2 to(goal.x - at.x, goal.z - at.z);
      if (glm::length(to) < 0.3f && at.y >= leg.minFeetY) {
        InputsManager::SetAxisValue("Vertical", 0.0f);
        return true;
      }
      const float wanted = glm::degrees(std::atan2(to.x, to.y));
      float turn = std::remainder(wanted - player->rotationYaw->localEulerAngles().y, 360.0f);
      turn = glm::clamp(turn, -15.0f, 15.0f);
      const float pitchGoal = leg.lookUp ? 40.0f : 0.0f;
      const float pitch = glm::clamp(pitchGoal - player->_lookPitch->rotationY(), -10.0f, 10.0f);
      InputsManager::SetAxisValue("RotateX", YawInput(turn));
      InputsManager::SetAxisValue("RotateY", PitchInput(pitch));
      // Slow down near the goal so as not to overshoot it.
      InputsManager::SetAxisValue("Vertical",
                                  std::abs(turn) > 10.0f ? 0.2f : glm::clamp(glm::length(to), 0.3f, 1.0f));
      InputsManager::SetButtonValue("JumpButton", leg.jump);
      Frame();
      usedLadder = usedLadder || player->_ladderingMotor->enabled();
      usedSwimming = usedSwimming || player->_swimmingMotor->enabled();
    }
    return false;
  }

  MapData* map = nullptr;
  WalkingPlayer* player = nullptr;
  bool usedLadder = false, usedSwimming = false;
};

}  // namespace

TEST_F(MapWalk, FromTheSpawnOverABlockIntoThePoolAndUpItsLadder) {
  map = Show("Temple");
  ASSERT_NE(map, nullptr) << "the build's data folder has no readable Temple";
  player = engine::SceneObject::Create("LocalPlayer")->AddComponent<WalkingPlayer>();
  player->InitVEComponent();
  player->CleanVEComponent();
  // The second team's spawn in the eastern courtyard; the pool is the courtyard's waterfall.
  const Vector3i spawn(-767, 79, -183);
  player->position(glm::vec3(map->GetBlockPos(spawn)) + glm::vec3(0.5f, 0.0f, 0.5f));
  player->_lastPosition = player->position();
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(player->_isOnGround);

  const float ground = player->position().y;
  const Leg legs[] = {
      {"walk to the marked cell", {-772, 79, -195}, false, false, 300, -INFINITY},
      {"jump onto the leaves", {-774, 80, -198}, true, false, 200, ground + 0.9f},
      {"walk to the pool's east rim", {-780, 79, -186}, false, false, 400, -INFINITY},
      // Rising to the surface brings the body's top into the ladder's lowest cell, 8 below the rim.
      {"drop in and swim to the ladder", {-785, 70, -187}, true, false, 900, ground - 9.6f},
      {"climb out onto the rim", {-785, 79, -188}, true, true, 900, ground - 0.1f},
      {"walk along the rim to the target", {-792, 79, -188}, false, false, 400, -INFINITY},
  };
  for (const Leg& leg : legs) {
    ASSERT_TRUE(Run(leg)) << leg.name << ": stopped at " << player->position().x << ", "
                          << player->position().y << ", " << player->position().z << " (grid)";
  }
  EXPECT_TRUE(usedSwimming);
  EXPECT_TRUE(usedLadder);
  const glm::vec3 target =
      glm::vec3(map->GetBlockPos(Vector3i(-792, 79, -188))) + glm::vec3(0.5f, 0.0f, 0.5f);
  EXPECT_LT(glm::length(player->position() - target), 1.0f);
}
