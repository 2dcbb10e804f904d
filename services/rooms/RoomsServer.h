#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/net/RoomsMessages.h"
#include "services/rooms/CallTable.h"
#include "services/rooms/RateLimiter.h"
#include "services/rooms/RoomsConfig.h"

namespace rooms_server {

// The rooms service itself, apart from any transport: sessions, one lobby per game version, rooms,
// the master client, and the relay of remote calls. Single-threaded: the transports call it from the
// one event loop. Times are seconds on a steady clock.
class RoomsServer {
 public:
  // What a transport gives for one connection.
  struct Link {
    std::function<void(const std::vector<uint8_t>& body)> send;
    std::function<void()> close;  // after what was sent so far has gone out
  };

  RoomsServer(RoomsConfig config, CallTable calls);

  // 0 when the server is full; the transport then closes the connection.
  uint64_t Open(Link link, double now);
  void Receive(uint64_t session, std::span<const uint8_t> body, double now);
  // The transport saw a frame above the size cap.
  void Oversize(uint64_t session);
  // The connection is gone (closed by either side or lost).
  void Closed(uint64_t session);
  // Drops silent connections and pushes changed room lists.
  void Tick(double now);

  size_t SessionCount() const { return sessions.size(); }
  size_t RoomCount() const { return rooms.size(); }
  const RoomsConfig& Config() const { return config; }

  // The lobby value of the password property of a room that has a password.
  static constexpr const char* PASSWORD_KEY = "Password";
  static constexpr const char* PASSWORD_MARKER = "*";

 private:
  struct Room;
  struct Session {
    Session(Link link, const RoomsConfig& config, double now)
        : link(std::move(link)),
          messages(config.messagesPerSecond, config.messageBurst, now),
          bytes(config.bytesPerSecond, config.byteBurst, now),
          lastReceive(now) {}
    uint64_t id = 0;
    Link link;
    bool welcomed = false;
    std::string name;
    std::string version;
    Room* room = nullptr;
    RateLimiter messages;
    RateLimiter bytes;
    double lastReceive = 0;
    bool closing = false;
    int refusals = 0;  // logged only for the first few, so a hostile client cannot flood the log
  };
  struct Room {
    std::string id;
    std::string version;
    uint16_t maxPlayers = 0;
    bool isOpen = false;
    bool isVisible = false;
    engine::rooms::RoomProperties properties;
    std::set<std::string> lobbyKeys;
    std::string passwordHash;       // empty: no password
    std::vector<Session*> players;  // joining order
    Session* master = nullptr;
  };
  struct Lobby {
    std::set<Session*> members;  // welcomed sessions not in a room
    std::map<std::string, std::unique_ptr<Room>> rooms;
    bool dirty = false;
  };

  void Handle(Session& s, engine::rooms::Message&& message, double now);
  void OnHello(Session& s, engine::rooms::Hello& m);
  void OnCreate(Session& s, engine::rooms::CreateRoom& m);
  void OnJoin(Session& s, const engine::rooms::JoinRoom& m, double now);
  void OnJoinRandom(Session& s, const engine::rooms::JoinRandom& m);
  void OnLeave(Session& s);
  void OnSetFlags(Session& s, const engine::rooms::SetRoomFlags& m);
  void OnSetProperties(Session& s, const engine::rooms::SetRoomProperties& m);
  void OnCall(Session& s, engine::rooms::SendCall& m);

  bool PropertiesFit(const engine::rooms::RoomProperties& properties) const;
  void Enter(Session& s, Room& room);
  void RemoveFromRoom(Session& s);
  void SendRoomList(Session& s);
  void MarkDirty(const std::string& version);
  void Fail(Session& s, engine::rooms::Operation op, const std::string& reason);
  void Send(Session& s, const engine::rooms::Message& message);
  void SendBody(Session& s, const std::vector<uint8_t>& body);
  void Kick(Session& s, const std::string& reason);
  void Forget(uint64_t id);
  std::string NewRoomId() const;
  engine::rooms::RoomList ListOf(const Lobby& lobby) const;

  RoomsConfig config;
  CallTable calls;
  uint64_t nextSession = 1;
  std::map<uint64_t, std::unique_ptr<Session>> sessions;
  std::map<std::string, Lobby> lobbies;  // by game version
  std::map<std::string, Room*> rooms;    // every room by id, for join by id across versions
  double lastPush = 0;
};

}  // namespace rooms_server
