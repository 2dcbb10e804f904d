#pragma once

#include <string>

#include "network/GameMode.h"

// What the room-creation screen and the profile give a new room.
struct NetworkRoomSettings {
  std::string roomName;
  int roomCapacity = 8;
  int roomTime = 10;  // minutes
  GameMode roomMode = GameMode::Team;
  std::string roomMap;
  std::string roomPassword;  // typed text, sent once to the server; empty: none
  std::string nickName;
};
