#pragma once

#include <optional>
#include <string>

#include "engine/net/RoomsClient.h"
#include "network/GameMode.h"

// One room as the lobby or the joined room describes it. `password` is what the service lists: ""
// for an open room, a marker for one with a password (the password itself never leaves the server).
class NetworkRoomData {
 public:
  NetworkRoomData() = default;

  // None when a property is missing or "GameMode"/"RoundTime" is not a decimal integer (or the mode
  // is unknown): such a room came from a foreign or broken client and is not offered.
  static std::optional<NetworkRoomData> FromRoom(const engine::rooms::RoomSummary& room);
  static std::optional<NetworkRoomData> FromRoom(const engine::RoomsClient::Room& room);

  bool hasPassword() const { return !password.empty(); }

  bool isOpen = false;
  std::string id;
  std::string name;
  std::string map;
  std::string password;
  std::string creator;
  GameMode mode = GameMode::Team;
  int time = 0;
  int capacity = 0;
  int playersCount = 0;

 private:
  static std::optional<NetworkRoomData> Make(const std::string& id, bool isOpen, int capacity,
                                             int playersCount,
                                             const engine::rooms::RoomProperties& properties);
  bool ReadProperties(const engine::rooms::RoomProperties& properties);
};
