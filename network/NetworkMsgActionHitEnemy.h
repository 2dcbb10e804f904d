#pragma once

#include <optional>
#include <string>

// The sender's shot or swing hit another player.
struct NetworkMsgActionHitEnemy {
  std::optional<std::string> enemyId;                          // identify of the player hit
  float deltaPosX = 0.0f, deltaPosY = 0.0f, deltaPosZ = 0.0f;  // hit point minus that player's position
  float norX = 0.0f, norY = 0.0f, norZ = 0.0f;                 // direction of the attack
  float damage = 0.0f;                                         // 9999 for a head shot
  bool isHeadShot = false;

  bool operator==(const NetworkMsgActionHitEnemy&) const = default;
};
