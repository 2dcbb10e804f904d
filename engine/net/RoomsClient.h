#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/RoomsLink.h"
#include "engine/net/RoomsMessages.h"

namespace engine {

// The game's side of the rooms service: connects with a version text and a player name, keeps the
// lobby's room list and the current room, creates and joins rooms, and sends and receives remote calls.
// Everything it reports comes through the callbacks, on the thread that calls Pump() (the main thread,
// once a frame), in the order the server sent it.
class RoomsClient {
 public:
  struct Call {
    std::string sender;  // the sender's player name, as the server stamped it
    bool senderIsMaster = false;
    std::string name;
    rooms::CallArgument argument;
  };
  struct Room {
    std::string id;
    bool isOpen = false;
    bool isVisible = false;
    int maxPlayers = 0;
    rooms::RoomProperties properties;
    std::string master;
    std::vector<std::string> players;  // joining order
  };
  struct RoomOptions {
    int maxPlayers = 16;
    bool isOpen = false;
    bool isVisible = false;
    rooms::RoomProperties properties;
    std::vector<std::string> lobbyKeys;
    std::string password;  // sent once to the server, which keeps only a salted hash
  };
  struct Callbacks {
    std::function<void()> onConnected;
    std::function<void(const std::string& reason)> onConnectFailed;
    std::function<void(const std::string& reason)> onDisconnected;
    std::function<void()> onRoomListChanged;
    std::function<void()> onJoinedRoom;
    std::function<void(const std::string& reason)> onCreateRoomFailed;
    std::function<void(const std::string& reason)> onJoinRoomFailed;
    std::function<void(const std::string& reason)> onJoinRandomFailed;
    std::function<void(const std::string& reason)> onRoomChangeFailed;
    std::function<void()> onLeftRoom;
    std::function<void(const std::string& name)> onPlayerJoined;
    std::function<void(const std::string& name)> onPlayerLeft;
    std::function<void(const std::string& name)> onMasterChanged;
    std::function<void()> onRoomChanged;
    std::function<void(const Call& call)> onCall;
    std::function<void(const std::vector<rooms::RegionEntry>& regions)> onRegions;
    // Milliseconds by region code; -1 for a region that did not answer in time.
    std::function<void(const std::map<std::string, int>& pings)> onPings;
  };

  RoomsClient() = default;
  ~RoomsClient();
  RoomsClient(const RoomsClient&) = delete;
  RoomsClient& operator=(const RoomsClient&) = delete;

  void SetCallbacks(Callbacks callbacks) { this->callbacks = std::move(callbacks); }
  // Takes effect at the next Connect.
  void SetTransport(RoomsTransport transport) { this->transport = transport; }
  RoomsTransport Transport() const { return transport; }
  // Takes effect at the next Connect (defaults: RoomsLink's).
  void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds silence) {
    connectTimeout = connect;
    silenceTimeout = silence;
  }

  // False when a connection is already up or under way. `port` is the chosen transport's port.
  bool Connect(const std::string& host, uint16_t port, const std::string& version,
               const std::string& playerName);
  // Ends the connection; onDisconnected follows at the next Pump.
  void Disconnect();
  // Delivers what arrived since the last call. Call once a frame.
  void Pump();

  bool IsConnecting() const { return state == State::Connecting; }
  // Connected and welcomed: ready for room operations.
  bool IsConnected() const { return state == State::Ready; }
  int RoundTripMs() const { return link ? link->RoundTripMs() : -1; }
  const std::string& Region() const { return region; }
  const std::string& PlayerName() const { return playerName; }

  // The lobby list comes a page at a time: the server sends the page asked for (at first the first
  // rooms::DEFAULT_PAGE rooms, unfiltered) and sends it again whenever it changes.
  struct RoomsView {
    std::string filterKey;  // empty: every room
    std::string filter;
    uint32_t offset = 0;
    uint16_t count = rooms::DEFAULT_PAGE;
    bool operator==(const RoomsView&) const = default;
  };
  // The rooms of the page held, most players first (empty while in a room).
  const std::vector<rooms::RoomSummary>& Rooms() const { return lobby; }
  // Asks for another page; Rooms() keeps the old one until it comes (IsRoomsViewAnswered). While in a
  // room the page comes on leaving it. False when not connected or the view is not valid.
  bool RequestRooms(const RoomsView& view);
  const RoomsView& RequestedRooms() const { return view; }
  // The page held answers the last request.
  bool IsRoomsViewAnswered() const { return viewAnswered; }
  // Rooms that match the held page's filter, on every page.
  uint32_t RoomsTotal() const { return lobbyTotal; }

  // Each answers with onJoinedRoom or its failure callback. False when not connected.
  bool CreateRoom(const RoomOptions& options);
  bool JoinRoom(const std::string& roomId, const std::string& password = {});
  bool JoinRandomRoom(const rooms::RoomProperties& expected);
  bool LeaveRoom();
  // Only the master may; others get onRoomChangeFailed.
  bool SetRoomFlags(bool isOpen, bool isVisible);
  bool SetRoomProperties(const rooms::RoomProperties& properties);

  // Asks a server (a region directory) for the region list; onRegions answers. Needs no Connect.
  bool FetchRegions(const std::string& host, uint16_t port);
  // Measures the round trip to every region over the chosen transport; onPings answers once all have
  // answered or PING_TIMEOUT has passed. False while a measurement runs.
  bool MeasurePings(const std::vector<rooms::RegionEntry>& regions);
  static constexpr std::chrono::milliseconds PING_TIMEOUT{3000};

  const Room* CurrentRoom() const { return room ? &*room : nullptr; }
  bool IsMaster() const { return room && room->master == playerName; }

  // A remote call. One addressed to all also runs here at once; one addressed to the master or to a
  // player runs only here when this device is the addressee.
  void SendCall(const std::string& name, rooms::CallTarget target, rooms::CallArgument argument = {},
                const std::string& targetPlayer = {});

  // Holds back room traffic (calls and room events) from the next event on, until resumed; connection
  // events still come. Nothing held is lost or reordered.
  void PauseDispatch() { paused = true; }
  void ResumeDispatch() { paused = false; }
  bool IsDispatchPaused() const { return paused; }

 private:
  enum class State { Idle, Connecting, Ready };

  void Handle(RoomsLink::Event& event);
  void HandleMessage(rooms::Message& message);
  bool IsRoomTraffic(const RoomsLink::Event& event) const;
  void EndConnection(const std::string& reason, bool failed);
  void Reset();
  void PumpDirectory();
  void PumpProbes();
  bool Ready() const { return state == State::Ready && link != nullptr; }

  Callbacks callbacks;
  RoomsTransport transport = RoomsTransport::Tcp;
  std::chrono::milliseconds connectTimeout = RoomsLink::CONNECT_TIMEOUT;
  std::chrono::milliseconds silenceTimeout = RoomsLink::SILENCE_TIMEOUT;
  std::unique_ptr<RoomsLink> link;
  std::unique_ptr<RoomsLink> directoryLink;
  struct Probe {
    std::string code;
    std::unique_ptr<RoomsLink> link;
    int ms = -1;
    bool done = false;
  };
  std::vector<Probe> probes;
  std::chrono::steady_clock::time_point probeDeadline;
  State state = State::Idle;
  std::string version;
  std::string playerName;
  std::string region;
  std::string kickReason;
  std::vector<rooms::RoomSummary> lobby;
  uint32_t lobbyTotal = 0;
  RoomsView view;
  bool viewAnswered = false;
  std::optional<Room> room;
  std::deque<RoomsLink::Event> pending;
  bool paused = false;
};

}  // namespace engine
