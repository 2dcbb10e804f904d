#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "players/PlayerProject.h"

// A player of the shared chain that records the sounds it would play.
class RecordingPlayer : public PlayerProject {
 public:
  std::vector<std::pair<std::vector<std::string>, float>> sounds;
  int updates = 0;

  void OnPlayerUpdated() override {
    PlayerProject::OnPlayerUpdated();
    ++updates;
  }

 protected:
  void DoPlaySound(const std::vector<std::string>& names, const glm::vec3&, float volume) override {
    sounds.emplace_back(names, volume);
  }
};

class PlayerChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = engine::SceneObject::Create("P")->AddComponent<RecordingPlayer>();
    player->InitVEComponent();
    player->CleanVEComponent();
  }

  // One frame: the clock advances, the player moves to `at`, then the update and the late update run.
  void Frame(const glm::vec3& at, bool onGround, float dt = 0.02f) {
    engine.Step(dt);
    player->position(at);
    player->_isOnGround = onGround;
    player->UpdatePlayer();
    player->LateUpdatePlayer();
  }

  engine::Engine engine;
  RecordingPlayer* player = nullptr;
};
