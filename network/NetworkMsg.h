#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "network/NetworkMsgAction.h"
#include "network/NetworkServer.h"

// One player's state, sent every 0.2 s with the actions queued since the previous one.
struct NetworkMsg {
  int32_t ping = 0;  // round-trip time to the rooms service, milliseconds
  std::optional<std::string> nickName;
  uint8_t status = 0;  // PlayerStatus
  std::optional<std::string> skinName;
  bool instantMoveTo = false;  // placed anew since the last message: receivers jump instead of easing
  float positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
  float headPitch = 0.0f, headYaw = 0.0f;  // degrees, 0 to 360
  bool isJumping = false, isSneaking = false, isDashing = false;
  float hp = 0.0f;  // 100 minus the health lost
  bool isDead = false;
  int32_t weaponId = 0;
  int32_t helmetId = 0, chestplateId = 0, legsId = 0, bootsId = 0;  // always 0, read by nothing
  std::optional<std::string> capeSkin;
  std::optional<std::string> bannerSkin;
  float lapsedTime = 0.0f;  // the sender's clock when its previous state message was built
  int32_t kills = 0, bekills = 0, wins = 0, loses = 0;
  int32_t teamId = 0;
  int32_t matchKills = 0, matchBeKills = 0;
  std::optional<std::string> killedByPlayerId;  // absent while alive
  bool isHeadShoot = false;
  int32_t bulletsLeft = 0;
  float targetMoveSpeed = 0.0f;
  bool isProtected = false;
  std::optional<std::string> chatMessage;
  std::vector<NetworkMsgAction> actions;  // in the order queued
  std::optional<NetworkServer> server;

  bool operator==(const NetworkMsg&) const = default;
};
