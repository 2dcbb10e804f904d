/*
 * Sets up the world for tests of player movement: registered block types, an activated map and one
 * object with a collider and three motors. Block types are set up once for the suite, the map and
 * the body for each test. A test builds its terrain, places the body and then steps a motor.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>

#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "players/CharacterColliderComponent.h"
#include "players/CharacterMotor.h"
#include "players/CharacterMotorLaddering.h"
#include "players/CharacterMotorSwimming.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/WorldMapMeta.h"

// Real block types; a small shown map and a body carrying the collider and the three motors.
class PlayersPhysicsTest : public ::testing::Test {
 protected:
  static constexpr float STEP = 0.02f;
  static constexpr uint8_t STONE = 1, WATER = 9, SLAB = 44, LADDER = 65;

  static void SetUpTestSuite() {
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
  }
  // Undoes the set-up in reverse order, the manager before the catalogue it was built after.
  static void TearDownTestSuite() {
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
  }
  void SetUp() override {
    MapsManager::activated = map.get();
    auto* object = engine::SceneObject::Create("LocalPlayer");
    collider = object->AddComponent<CharacterColliderComponent>();
    motor = object->AddComponent<CharacterMotor>();
    ladder = object->AddComponent<CharacterMotorLaddering>();
    swimming = object->AddComponent<CharacterMotorSwimming>();
    collider->InitVEComponent();
    motor->InitVEComponent();
    ladder->InitVEComponent();
    swimming->InitVEComponent();
  }
  // The manager holds a plain pointer to a map this fixture owns, so it is cleared before the map
  // is destroyed.
  void TearDown() override { MapsManager::activated = nullptr; }

  // Both ends of each range are included: 0 to 15 in x and z at one height sets 256 blocks. An end
  // below its start sets nothing.
  void Fill(int x0, int y0, int z0, int x1, int y1, int z1, uint8_t id, uint8_t data = 0) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z) map->SetBlock(x, y, z, DataBlock(id, data));
  }
  // Stone at y 0 over x, z 0..15: the feet rest at y 1.
  void Ground() { Fill(0, 0, 0, 15, 0, 15, STONE); }
  void Place(const glm::vec3& feet) {
    collider->position(feet);
    // Speed left from an earlier walk or fall would otherwise carry into the new position.
    collider->velocity = glm::vec3(0.0f);
  }
  // Steps the walking motor only; 50 steps make one second.
  void Walk(int steps) {
    for (int i = 0; i < steps; ++i) motor->DoPhysicsStep(STEP);
  }

  engine::Engine engine;
  // Must stay above the map, whose initializer reads it.
  WorldMapMeta meta{"Physics", {0, 0, 0}, {1023, 255, 1023}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
  CharacterColliderComponent* collider = nullptr;
  CharacterMotor* motor = nullptr;
  CharacterMotorLaddering* ladder = nullptr;
  CharacterMotorSwimming* swimming = nullptr;
};
