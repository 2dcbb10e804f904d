#pragma once

#include <glm/vec3.hpp>
#include <string>

// What the round rules read of one registered player.
struct RoundPlayer {
  std::string identify;
  int teamId = 0;  // 1 Tavors, 2 Skells, 0 no team
  std::string nickName;
  int matchKills = 0;
  int matchBeKills = 0;
  bool isDead = false;
  glm::vec3 position{0.0f};  // grid coordinates of the match map
};
