#pragma once

#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "frame/VEComponent.h"
#include "network/NetworkRoomData.h"
#include "network/NetworkRoomSettings.h"

// Taking a connected device into a room and reporting who leaves it. Room passwords are checked by
// the server: the typed text goes with the create or join request and the lobby only shows whether
// a room has one.
class NetworkRoom : public VEComponent {
 public:
  // The room joined last; kept after leaving.
  static inline std::optional<NetworkRoomData> room;

  // A closed, hidden room with the six properties; its master opens it when its game is ready.
  engine::Routine DoCreatingRoom(NetworkRoomSettings settings);
  // A random open room without a password.
  engine::Routine DoJoiningRandomRoom();
  // That room by id, with the password the player typed (empty for a room without one).
  engine::Routine DoJoiningRoom(NetworkRoomData target, std::string password = {});

  // The properties a new room is created with, in the lobby's order.
  static engine::RoomsClient::RoomOptions RoomOptionsOf(const NetworkRoomSettings& settings);

  // Service callbacks.
  static void OnJoinedRoom();
  static void OnCreateRoomFailed(const std::string& reason);
  static void OnJoinRoomFailed(const std::string& reason);
  static void OnRandomJoinFailed(const std::string& reason);
  static void OnServicePlayerDisconnected(const std::string& name);

  static bool connectedFailed() { return _connectedFailed; }
  static void Reset();

 private:
  engine::Routine DoAwaitRoom(std::string failure);

  static inline bool _connectedFailed = false;
};
