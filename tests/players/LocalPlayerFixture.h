#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"
#include "players/CharacterColliderComponent.h"
#include "players/CharacterMotor.h"
#include "players/CharacterMotorLaddering.h"
#include "players/CharacterMotorSwimming.h"
#include "players/IViewMotion.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayerLookArround.h"
#include "tests/players/HitRecordingLocalPlayer.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/WireFrameDrawer.h"
#include "world/WorldMapMeta.h"

// Records what the movement step asks of the view motion, last call of each kind per frame.
class RecordingViewMotion : public IViewMotion {
 public:
  std::vector<std::string> calls;
  float walkSpeed = 0.0f;

  void CameraRun() override { calls.push_back("CameraRun"); }
  void CameraIdle() override { calls.push_back("CameraIdle"); }
  void WeaponWalk(float speed) override {
    walkSpeed = speed;
    calls.push_back("WeaponWalk");
  }
  void WeaponIdle() override { calls.push_back("WeaponIdle"); }
};

// The local player on a small map of its own with real block types, driven frame by frame with the
// stepped clock: each frame steps the engine (the motor's physics step and the look components), then
// runs the player's update and late update, as the game's frame does.
class LocalPlayerTest : public ::testing::Test {
 protected:
  static constexpr float DT = 0.02f;
  static constexpr uint8_t STONE = 1, WATER = 9, LADDER = 65;

  static void SetUpTestSuite() {
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
  }
  static void TearDownTestSuite() {
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
  }
  void SetUp() override {
    engine::Random::Seed(7);
    InputsManager::Reset();
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    for (const char* button :
         {"AttackButton", "DashButton", "JumpButton", "ReloadButton", "SneakButton", "AimButton"})
      InputsManager::RegisterButton(button);
    ControlsSettings::Reset();
    LocalPlayerHooks::Reset();
    LocalPlayerHooks::attachViewMotion = [this](LocalPlayer&) {
      auto motion = std::make_unique<RecordingViewMotion>();
      viewMotion = motion.get();
      return motion;
    };
    MapsManager::activated = map.get();
    player = engine::SceneObject::Create("LocalPlayer")->AddComponent<HitRecordingLocalPlayer>();
    player->InitVEComponent();
    player->CleanVEComponent();
  }
  void TearDown() override {
    MapsManager::activated = nullptr;
    LocalPlayerHooks::Reset();
    InputsManager::Reset();
  }

  void Fill(int x0, int y0, int z0, int x1, int y1, int z1, uint8_t id, uint8_t data = 0) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z) map->SetBlock(x, y, z, DataBlock(id, data));
  }
  // Stone at y 0 over x, z 0..63: the feet rest at y 1.
  void Ground() { Fill(0, 0, 0, 63, 0, 63, STONE); }
  void Place(const glm::vec3& feet) {
    player->position(feet);
    player->ResetMotion();
    player->_lastPosition = feet;
  }
  void Frame(float dt = DT) {
    engine.Step(dt);
    player->UpdatePlayer();
    player->LateUpdatePlayer();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  static void Axes(float horizontal, float vertical) {
    InputsManager::SetAxisValue("Horizontal", horizontal);
    InputsManager::SetAxisValue("Vertical", vertical);
  }
  static void Hold(const char* button, bool held) { InputsManager::SetButtonValue(button, held); }
  // The head's world position: where the outline and the third-person camera measure from.
  glm::vec3 Head() const { return player->rotationPitch->position(); }

  engine::Engine engine;
  WorldMapMeta meta{"Local", {0, 0, 0}, {1023, 255, 1023}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
  HitRecordingLocalPlayer* player = nullptr;
  RecordingViewMotion* viewMotion = nullptr;
};
