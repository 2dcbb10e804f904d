/*
 * Creates or joins a room and waits for the outcome. The three public routines share one pattern:
 * clear the last failure, send the request, then hand over to DoAwaitRoom, which checks each frame
 * for a failure flag or a current room. The failure callbacks feed that wait through static state,
 * so only one attempt can be followed at a time. OnJoinedRoom records the room and holds back its
 * traffic.
 */
#include "network/NetworkRoom.h"

#include "engine/core/Wait.h"
#include "frame/HexColors.h"
#include "network/NetworksManager.h"

namespace {

// The server's answer to a join with the wrong password.
constexpr const char* WRONG_PASSWORD = "wrong password";

// Written by the failure callbacks and read by DoAwaitRoom. Each attempt clears it, or an old
// wrong-password answer could be shown for a new failure.
std::string failureReason;

}  // namespace

engine::RoomsClient::RoomOptions NetworkRoom::RoomOptionsOf(const NetworkRoomSettings& settings) {
  engine::RoomsClient::RoomOptions options;
  options.isOpen = false;
  options.isVisible = false;
  options.maxPlayers = settings.roomCapacity;
  // "Password" is written by the server alone: "" or a marker, never the password or its digest.
  options.properties = {{"RoomName", settings.roomName},
                        {"CreatedBy", settings.nickName},
                        {"MapName", settings.roomMap},
                        {"RoundTime", std::to_string(settings.roomTime)},
                        {"GameMode", std::to_string(static_cast<int>(settings.roomMode))}};
  // NetworkRoomData rejects a room that lacks any of these six keys, so a key dropped here would
  // remove the room from the game's own list.
  options.lobbyKeys = {"RoomName", "CreatedBy", "MapName", "RoundTime", "GameMode", "Password"};
  options.password = settings.roomPassword;
  return options;
}

// The text is taken by value, so the coroutine keeps its own copy across the frames it waits.
engine::Routine NetworkRoom::DoAwaitRoom(std::string failure) {
  const NetworkFrontEnd& frontEnd = NetworksManager::frontEnd;
  while (true) {
    co_await engine::Wait::EndOfFrame();
    if (_connectedFailed) {
      NetworkFrontEnd::Call(frontEnd.playUIError);
      NetworkFrontEnd::Call(frontEnd.hideBlocking);
      // Only this exact reason leads back to the password prompt. Other reasons, or a front end
      // without that hook, get the general message.
      if (failureReason == WRONG_PASSWORD && frontEnd.passwordRefused) {
        frontEnd.passwordRefused("[FF5555]The password is not correct. Please input again.[-]");
      } else {
        NetworkFrontEnd::Call(frontEnd.showMessage, failure);
      }
      co_return;
    }
    if (NetworksManager::service().CurrentRoom()) {
      NetworkFrontEnd::Call(frontEnd.enterGame);
      co_return;
    }
  }
}

engine::Routine NetworkRoom::DoCreatingRoom(NetworkRoomSettings settings) {
  _connectedFailed = false;
  failureReason.clear();
  // A request refused at once sets the flag itself, and the wait then reports it like a failure
  // from the server.
  if (!NetworksManager::service().CreateRoom(RoomOptionsOf(settings))) _connectedFailed = true;
  settings.roomPassword.assign(settings.roomPassword.size(), '\0');  // no copy of it lingers here
  co_await DoAwaitRoom("Create game room failed.");
}

engine::Routine NetworkRoom::DoJoiningRandomRoom() {
  _connectedFailed = false;
  failureReason.clear();
  // The empty "Password" restricts the draw to rooms that have none.
  if (!NetworksManager::service().JoinRandomRoom({{"Password", ""}})) _connectedFailed = true;
  co_await DoAwaitRoom("Join random game room failed.");
}

engine::Routine NetworkRoom::DoJoiningRoom(NetworkRoomData target, std::string password) {
  _connectedFailed = false;
  failureReason.clear();
  if (!NetworksManager::service().JoinRoom(target.id, password)) _connectedFailed = true;
  // Overwritten before the wait, because the parameter lives in the coroutine's frame until the
  // routine ends.
  password.assign(password.size(), '\0');
  // The name is text typed by another player, and messages here understand colour codes such as
  // [FF5555], so it is escaped.
  co_await DoAwaitRoom("Join room <" + HexColors::EscapeMarkup(target.name) + "> failed.");
}

void NetworkRoom::OnJoinedRoom() {
  auto& service = NetworksManager::service();
  if (const auto* current = service.CurrentRoom()) {
    // A room without the six properties was not made by this game; it is described as far as it can be.
    room = NetworkRoomData::FromRoom(*current);
    // Name, map and creator stay empty here, and mode and time keep their defaults.
    if (!room) {
      room = NetworkRoomData();
      room->id = current->id;
      room->capacity = current->maxPlayers;
      room->playersCount = static_cast<int>(current->players.size());
    }
  }
  // Held until the game scene is ready for the room's traffic.
  service.PauseDispatch();
}

void NetworkRoom::OnCreateRoomFailed(const std::string& reason) {
  failureReason = reason;
  _connectedFailed = true;
}
void NetworkRoom::OnJoinRoomFailed(const std::string& reason) {
  failureReason = reason;
  _connectedFailed = true;
}
void NetworkRoom::OnRandomJoinFailed(const std::string& reason) {
  failureReason = reason;
  _connectedFailed = true;
}

void NetworkRoom::OnServicePlayerDisconnected(const std::string& name) {
  NetworkFrontEnd::Call(NetworksManager::frontEnd.playerDisconnected, name);
}

void NetworkRoom::Reset() {
  room.reset();
  _connectedFailed = false;
  failureReason.clear();
}
