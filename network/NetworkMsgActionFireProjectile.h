#pragma once

#include <cstdint>

// One projectile.
struct NetworkMsgActionFireProjectile {
  int32_t category = 0;  // the shell category, which chooses the model the projectile shows
  float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
  float dirX = 0.0f, dirY = 0.0f, dirZ = 0.0f;

  bool operator==(const NetworkMsgActionFireProjectile&) const = default;
};
