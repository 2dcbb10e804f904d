#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/net/RoomsMessages.h"
#include "services/rooms/AttemptLimiter.h"
#include "services/rooms/CallTable.h"
#include "services/rooms/RateLimiter.h"
#include "services/rooms/RoomsConfig.h"
#include "services/rooms/RoomsHub.h"

namespace rooms_server {

// The rooms service itself, apart from any transport: sessions, one lobby per game version, rooms,
// the master client, and the relay of remote calls. One per event loop, called only from its loop;
// the loops of a process share a `RoomsHub`. A room lives on one loop with all its members: a client
// that joins a room of another loop is handed over there (its session and its later messages), while
// its connection stays with the transport that has it. Times are seconds on a steady clock.
class RoomsServer {
 public:
  // What a transport gives for one connection.
  struct Link {
    std::function<void(const std::vector<uint8_t>& body)> send;
    std::function<void()> close;  // after what was sent so far has gone out
    // An ENet connection: it cannot move between loops, but its client can reconnect to the loop
    // that has its room.
    bool mayReconnect = false;
  };
  // Hands the connection to loop `loop`'s transport, which then relinks the session there; false when
  // it cannot. Empty: never (ENet peers stay with their host).
  using MoveTo = std::function<bool(int loop)>;

  // A server alone, with a hub of its own.
  RoomsServer(RoomsConfig config, CallTable calls);
  // Loop `loop` of the loops that share `hub`.
  RoomsServer(RoomsConfig config, CallTable calls, RoomsHub& hub, int loop);

  // 0 when the server is full or `address` has all its connections; the transport then sends `refusal`
  // (an encoded body) if it can and closes the connection.
  uint64_t Open(Link link, const std::string& address, double now, std::vector<uint8_t>* refusal = nullptr,
                MoveTo moveTo = {});
  void Receive(uint64_t session, std::span<const uint8_t> body, double now);
  // A connection handed over from another loop arrived for `session`, which this loop holds: sends go
  // to `link` from now on. False when the session is gone meanwhile (the transport then closes).
  bool Relink(uint64_t session, Link link, MoveTo moveTo);
  // The transport saw a frame above the size cap.
  void Oversize(uint64_t session);
  // The connection is gone (closed by either side or lost).
  void Closed(uint64_t session);
  // Drops silent connections and those without a hello in time, and pushes changed pages of room lists.
  void Tick(double now);

  size_t SessionCount() const { return sessions.size() + away.size(); }
  size_t RoomCount() const { return rooms.size(); }
  const RoomsConfig& Config() const { return config; }

  // The lobby value of the password property of a room that has a password.
  static constexpr const char* PASSWORD_KEY = "Password";
  static constexpr const char* PASSWORD_MARKER = "*";

 private:
  struct Room;
  // The messages of a session handed over to another loop, in arrival order, for whichever loop
  // holds the session now: records of kind, time, length and body in one buffer, so that a batch costs
  // one allocation. Shared by the loop whose transport has the connection and the holder.
  enum class Kind : uint8_t { Body, Oversize, Closed };
  struct Inbox {
    uint64_t id = 0;
    std::mutex mutex;
    std::vector<uint8_t> records;
    int holder = 0;
    bool scheduled = false;  // a drain is under way or posted to the holder
    bool detached = false;   // its client reconnected to the holder: what still comes here is dropped
    Link homeLink;           // the transport's link, used on the home loop only
  };
  // What holders on other loops send to this loop's connections: records of session, length, body.
  struct SendBox {
    std::mutex mutex;
    std::vector<uint8_t> records;
    bool scheduled = false;
  };
  using Body = std::shared_ptr<const std::vector<uint8_t>>;
  // The page of the lobby list a client looks at.
  struct View {
    std::string filterKey;
    std::string filter;
    uint32_t offset = 0;
    uint16_t count = engine::rooms::DEFAULT_PAGE;
    auto operator<=>(const View&) const = default;
  };
  // What a session is sent while its connection moves to its loop.
  struct Held {
    std::vector<std::vector<uint8_t>> bodies;
    bool close = false;
  };
  // A UDP client asked to reconnect to this loop: what it is sent meanwhile waits here.
  struct Move {
    std::string token;  // one-time, random; never logged
    std::string room;   // the room it was offered for
    double expires = 0;
    Link remote;  // the way back through the loop that has its connection
    std::vector<std::vector<uint8_t>> held;
  };
  struct Session {
    Session(Link link, const RoomsConfig& config, double now)
        : link(std::move(link)),
          messages(config.messagesPerSecond, config.messageBurst, now),
          bytes(config.bytesPerSecond, config.byteBurst, now),
          lastReceive(now),
          opened(now) {}
    uint64_t id = 0;
    Link link;                     // callable on this loop
    Link homeLink;                 // the transport's own, callable on the home loop only
    int home = 0;                  // the loop whose transport has the connection
    std::shared_ptr<Inbox> inbox;  // once handed over
    MoveTo moveTo;                 // of the home link
    std::shared_ptr<Held> held;    // sends made while its connection is on the way here
    std::shared_ptr<Move> move;    // offered a reconnect to this loop, not taken yet
    bool mayReconnect = false;     // of the home link
    bool welcomed = false;
    std::string name;
    std::string version;
    Room* room = nullptr;
    RateLimiter messages;
    RateLimiter bytes;
    double lastReceive = 0;
    double opened = 0;
    std::string address;
    View view;
    Body lastPage;  // what it was last sent of its view
    bool closing = false;
    int refusals = 0;  // logged only for the first few, so a hostile client cannot flood the log
  };
  struct Room {
    std::string id;
    std::string version;
    uint64_t sequence = 0;  // creation order: the order of rooms with as many players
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
    bool changed = false;                      // members may need a new page
    bool stale = true;                         // `listed` must be rebuilt before a page is made
    uint64_t seen = 0;                         // the hub's generation `listed` was built from
    std::vector<RoomsHub::ListingPtr> listed;  // the visible rooms of every loop, most players first
    std::map<View, Body> pages;                // pages made since the last rebuild, shared by every client
  };

  void Scan(double now);
  void PushPages(double now);
  void Handle(Session& s, engine::rooms::Message&& message, double now);
  void OnHello(Session& s, engine::rooms::Hello& m);
  void OnCreate(Session& s, engine::rooms::CreateRoom& m);
  void OnJoin(Session& s, const engine::rooms::JoinRoom& m, double now);
  // `op` JoinRandom: the room was picked at random, and any refusal reads "no matching room".
  void JoinById(Session& s, const engine::rooms::JoinRoom& m, double now, engine::rooms::Operation op,
                bool mayMove);
  void OnJoinRandom(Session& s, const engine::rooms::JoinRandom& m);
  void OnLeave(Session& s);
  void OnSetFlags(Session& s, const engine::rooms::SetRoomFlags& m);
  void OnSetProperties(Session& s, const engine::rooms::SetRoomProperties& m);
  void OnCall(Session& s, engine::rooms::SendCall& m);
  void OnListRooms(Session& s, const engine::rooms::ListRooms& m, double now);

  bool PropertiesFit(const engine::rooms::RoomProperties& properties) const;
  void Enter(Session& s, Room& room);
  void RemoveFromRoom(Session& s);
  void SendPage(Session& s);
  void MarkDirty(Room& room);
  void Publish(Room& room);
  void Rebuild(const std::string& version, Lobby& lobby);
  Body PageOf(const std::string& version, Lobby& lobby, const View& view);
  // The session goes to loop `loop`, which then handles `m` (a join or a create) for it.
  void Handover(Session& s, int loop, engine::rooms::Message m, engine::rooms::Operation op, double now);
  void Adopt(std::unique_ptr<Session> s, engine::rooms::Message& m, engine::rooms::Operation op, double now,
             bool connectionFollows);
  void Create(Session& s, engine::rooms::CreateRoom& m, bool placed);
  void Make(Session& s, engine::rooms::CreateRoom& m, Lobby& lobby);
  Link RemoteLink(int home, uint64_t id);
  void Deliver(const std::shared_ptr<Inbox>& inbox, Kind kind, std::span<const uint8_t> body, double now);
  void Drain(const std::shared_ptr<Inbox>& inbox);
  // Called from other loops: a send or close for a connection of this loop.
  void Outgoing(uint64_t id, std::span<const uint8_t> body, bool close);
  void DrainSends();
  void ReceiveHere(uint64_t session, std::span<const uint8_t> body, double now);
  // A UDP member whose connection is on another loop is asked to reconnect here.
  void OfferMove(Session& s);
  // The offer ends untaken: what waited goes the old way.
  void EndMove(Session& s);
  void OnResume(Session& t, const engine::rooms::Resume& m, double now);
  void Fail(Session& s, engine::rooms::Operation op, const std::string& reason);
  void Send(Session& s, const engine::rooms::Message& message);
  void SendBody(Session& s, const std::vector<uint8_t>& body);
  void Kick(Session& s, const std::string& reason);
  void Forget(uint64_t id);
  std::string NewRoomId() const;

  RoomsConfig config;
  CallTable calls;
  std::unique_ptr<RoomsHub> ownHub;  // when alone
  RoomsHub& hub;
  int loop = 0;
  std::map<uint64_t, std::unique_ptr<Session>> sessions;  // held here
  std::map<uint64_t, std::shared_ptr<Inbox>> away;        // connections here, sessions held elsewhere
  std::map<std::string, uint64_t> moveTokens;             // offered reconnects by token: the session
  std::map<uint64_t, uint64_t> resumed;  // a reconnected client's new connection id: its session's
  double lastNow = 0;
  SendBox sends;
  Inbox* draining = nullptr;             // the inbox whose record is being handled
  std::function<void()> deferredAdopt;   // a hand-over made by that record, posted once the rest is back
  std::map<std::string, Lobby> lobbies;  // by game version
  std::map<std::string, Room*> rooms;    // every room by id, for join by id across versions
  double lastPush = 0;
  double lastScan = 0;
  double lastReport = 0;
  // What the loop did since its last report (with several loops).
  double lastReportCpu = 0;
  uint64_t passedOn = 0;       // messages of its connections for sessions held elsewhere
  uint64_t sentFor = 0;        // sends of other loops to its connections
  uint64_t batches = 0;        // of those sends
  AttemptLimiter roomGuesses;  // wrong room passwords by room id; by address in the hub
};

}  // namespace rooms_server
