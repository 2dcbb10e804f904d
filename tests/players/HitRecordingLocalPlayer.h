/*
 * Lets tests see each damage value passed to the local player while the normal hit handling still
 * runs.
 */
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "players/LocalPlayer.h"

// A local player that records the hits it takes.
class HitRecordingLocalPlayer : public LocalPlayer {
 public:
  std::vector<float> damages;

  void OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage, const glm::vec3& hitPos,
                       const glm::vec3& hitDir) override {
    // The base runs first, so an entry follows its handling.
    LocalPlayer::OnReceiveAttack(sender, isHeadShoot, damage, hitPos, hitDir);
    damages.push_back(damage);
  }
};
