#pragma once

// One bullet: the ray it flies along.
struct NetworkMsgActionFireNormal {
  float posX = 0.0f, posY = 0.0f, posZ = 0.0f;  // origin
  float dirX = 0.0f, dirY = 0.0f, dirZ = 0.0f;  // direction

  bool operator==(const NetworkMsgActionFireNormal&) const = default;
};
