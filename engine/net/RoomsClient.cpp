/*
 * Turns what a RoomsLink receives into room state and callbacks, and the game's requests into
 * messages. Connect queues the hello and starts the link; after that Pump has to be called
 * regularly, since it collects arrived events in pending and passes them to Handle, which updates
 * the state before it fires a callback. Requests only queue a message, so the server's answer
 * shows up in a later Pump. The region directory and the ping probes use links of their own, also
 * driven by Pump, and work without the main connection.
 */
#include "engine/net/RoomsClient.h"

#include <algorithm>

namespace engine {

using namespace rooms;

namespace {

// Callbacks are optional: an unset one is skipped.
template <typename F, typename... A>
void Invoke(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

// A kick comes as a message but counts as an end, so that it gets past a pause with its reason.
bool EndsConnection(const RoomsLink::Event& e) {
  return e.kind == RoomsLink::Event::Kind::Closed || e.kind == RoomsLink::Event::Kind::Failed ||
         (e.kind == RoomsLink::Event::Kind::Message && std::holds_alternative<Kicked>(e.message));
}

}  // namespace

RoomsClient::~RoomsClient() {
  if (link) link->Close();
  if (directoryLink) directoryLink->Close();
  for (Probe& p : probes) p.link->Close();
}

// Works only from Idle. Clearing pending also drops the Closed event of a Disconnect not pumped
// yet, which would otherwise be taken for the end of the new connection.
bool RoomsClient::Connect(const std::string& host, uint16_t port, const std::string& version,
                          const std::string& name) {
  if (state != State::Idle) return false;
  this->version = version;
  playerName = name;
  region.clear();
  kickReason.clear();
  pending.clear();
  paused = false;
  view = RoomsView{};
  viewAnswered = false;
  link = RoomsLink::Create(transport);
  // Set before Start, because the link's thread works with these limits once it runs.
  link->SetTimeouts(connectTimeout, silenceTimeout);
  link->Send(Hello{PROTOCOL_REVISION, version, name});  // goes out as soon as the link is up
  link->Start(host, port);
  state = State::Connecting;
  return true;
}

// The event is queued after Reset, which empties pending. The game thus hears of its own
// disconnect from Pump and not from inside this call.
void RoomsClient::Disconnect() {
  if (state == State::Idle) return;
  Reset();
  pending.push_back({RoomsLink::Event::Kind::Closed, "disconnected by the player", {}});
}

void RoomsClient::Pump() {
  if (directoryLink) PumpDirectory();
  if (!probes.empty()) PumpProbes();
  if (link) {
    std::deque<RoomsLink::Event> arrived = link->TakeEvents();
    for (auto& e : arrived) pending.push_back(std::move(e));
  }
  while (!pending.empty()) {
    // Order is kept while paused: a RoomPage ahead of a CallDelivered is handled, but one behind
    // it waits too.
    if (paused && IsRoomTraffic(pending.front())) {
      // Held traffic waits, but an end of the connection behind it is still reported.
      auto end = std::find_if(pending.begin(), pending.end(), EndsConnection);
      if (end == pending.end()) break;
      // Moved out before the queue is cleared; the held traffic is dropped, as its room ends with
      // the connection.
      RoomsLink::Event e = std::move(*end);
      pending.clear();
      Handle(e);
      continue;
    }
    // Taken off the queue first, since handling it may clear pending through Reset.
    RoomsLink::Event e = std::move(pending.front());
    pending.pop_front();
    Handle(e);
  }
}

// Joined is not in this list, so entering a room is reported even while paused, and the traffic
// that follows it waits.
bool RoomsClient::IsRoomTraffic(const RoomsLink::Event& e) const {
  if (e.kind != RoomsLink::Event::Kind::Message) return false;
  const Message& m = e.message;
  return std::holds_alternative<CallDelivered>(m) || std::holds_alternative<PlayerJoined>(m) ||
         std::holds_alternative<PlayerLeft>(m) || std::holds_alternative<MasterChanged>(m) ||
         std::holds_alternative<RoomChanged>(m);
}

void RoomsClient::Handle(RoomsLink::Event& e) {
  switch (e.kind) {
    case RoomsLink::Event::Kind::Connected:
      return;  // ready once welcomed
    case RoomsLink::Event::Kind::Failed:
      return EndConnection(e.reason, true);
    case RoomsLink::Event::Kind::Closed:
      // Disconnect has already reset everything, so only the callback is left to do.
      if (!link && state == State::Idle) return Invoke(callbacks.onDisconnected, e.reason);  // asked for
      return EndConnection(kickReason.empty() ? e.reason : kickReason, state == State::Connecting);
    case RoomsLink::Event::Kind::Message:
      return HandleMessage(e.message);
  }
}

// Leaves the directory link and the probes running, and keeps kickReason, which EndConnection may
// still hold by reference as its reason.
void RoomsClient::Reset() {
  if (link) link->Close();
  link.reset();
  state = State::Idle;
  room.reset();
  lobby.clear();
  lobbyTotal = 0;
  viewAnswered = false;
  pending.clear();
  paused = false;
}

// Resets before the callback, so the callback finds an idle client and may call Connect at once.
void RoomsClient::EndConnection(const std::string& reason, bool failed) {
  Reset();
  if (failed) {
    Invoke(callbacks.onConnectFailed, reason);
  } else {
    Invoke(callbacks.onDisconnected, reason);
  }
}

// Connection and lobby messages come first; the check for a room further down then guards all the
// handlers that change it.
void RoomsClient::HandleMessage(Message& message) {
  if (auto* m = std::get_if<Welcome>(&message)) {
    state = State::Ready;
    region = m->region;
    return Invoke(callbacks.onConnected);
  }
  if (auto* m = std::get_if<RoomPage>(&message)) {
    if (room) return;  // a page sent just before we entered a room
    // Pages of an earlier view may still arrive after a new request: only the one asked for counts.
    if (m->filterKey != view.filterKey || m->filter != view.filter || m->offset != view.offset) return;
    // If the game asked for offset 0 and then 20, the page for 0 has been dropped above and only
    // the one for 20 gets here.
    lobby = std::move(m->rooms);
    lobbyTotal = m->total;
    viewAnswered = true;
    return Invoke(callbacks.onRoomListChanged);
  }
  if (auto* m = std::get_if<Joined>(&message)) {
    room = Room{m->roomId,
                m->isOpen,
                m->isVisible,
                m->maxPlayers,
                std::move(m->properties),
                m->master,
                std::move(m->players)};
    // Pages are ignored inside a room, so the old list would only go stale.
    lobby.clear();
    lobbyTotal = 0;
    viewAnswered = false;
    return Invoke(callbacks.onJoinedRoom);
  }
  if (auto* m = std::get_if<OperationFailed>(&message)) {
    switch (m->operation) {
      case Operation::Hello:
        // A refused hello ends the connection; the other failures leave the state and the room as
        // they are.
        return EndConnection(m->reason, true);
      case Operation::CreateRoom:
        return Invoke(callbacks.onCreateRoomFailed, m->reason);
      case Operation::JoinRoom:
        return Invoke(callbacks.onJoinRoomFailed, m->reason);
      case Operation::JoinRandom:
        return Invoke(callbacks.onJoinRandomFailed, m->reason);
      case Operation::SetRoom:
      case Operation::Call:
        return Invoke(callbacks.onRoomChangeFailed, m->reason);
    }
    return;
  }
  if (auto* m = std::get_if<Kicked>(&message)) {
    kickReason = m->reason;
    return EndConnection(m->reason, state == State::Connecting);
  }
  if (auto* m = std::get_if<Regions>(&message)) return Invoke(callbacks.onRegions, m->regions);
  // The room is given up here and not in LeaveRoom, so it stays current until the server confirms.
  if (std::holds_alternative<LeftRoom>(message)) {
    room.reset();
    return Invoke(callbacks.onLeftRoom);
  }
  if (!room) return;  // room traffic that raced our leaving
  if (auto* m = std::get_if<PlayerJoined>(&message)) {
    room->players.push_back(m->name);
    return Invoke(callbacks.onPlayerJoined, m->name);
  }
  if (auto* m = std::get_if<PlayerLeft>(&message)) {
    // Players are told apart by name alone.
    std::erase(room->players, m->name);
    return Invoke(callbacks.onPlayerLeft, m->name);
  }
  if (auto* m = std::get_if<MasterChanged>(&message)) {
    room->master = m->name;
    return Invoke(callbacks.onMasterChanged, m->name);
  }
  if (auto* m = std::get_if<RoomChanged>(&message)) {
    room->isOpen = m->isOpen;
    room->isVisible = m->isVisible;
    room->properties = std::move(m->properties);
    return Invoke(callbacks.onRoomChanged);
  }
  if (auto* m = std::get_if<CallDelivered>(&message)) {
    return Invoke(callbacks.onCall,
                  Call{std::move(m->sender), m->senderIsMaster, std::move(m->name), std::move(m->argument)});
  }
}

bool RoomsClient::CreateRoom(const RoomOptions& options) {
  if (!Ready()) return false;
  rooms::CreateRoom m;
  // Clamped before narrowing: 70000 becomes 65535 instead of wrapping to 4464, and -1 becomes 0.
  m.maxPlayers = static_cast<uint16_t>(std::clamp(options.maxPlayers, 0, 65535));
  m.isOpen = options.isOpen;
  m.isVisible = options.isVisible;
  m.properties = options.properties;
  m.lobbyKeys = options.lobbyKeys;
  m.password = options.password;
  link->Send(m);
  return true;
}

// True means the request was queued; a view outside the limits is refused and leaves the current
// one in place.
bool RoomsClient::RequestRooms(const RoomsView& wanted) {
  if (!Ready() || wanted.count == 0 || wanted.count > MAX_PAGE_ROOMS || wanted.filter.size() > MAX_FILTER ||
      wanted.filterKey.size() > MAX_PROPERTY_KEY) {
    return false;
  }
  // Stored before sending, because HandleMessage compares each arriving page with it.
  view = wanted;
  viewAnswered = false;
  link->Send(ListRooms{view.filterKey, view.filter, view.offset, view.count});
  return true;
}

bool RoomsClient::JoinRoom(const std::string& roomId, const std::string& password) {
  if (!Ready()) return false;
  link->Send(rooms::JoinRoom{roomId, password});
  return true;
}

bool RoomsClient::JoinRandomRoom(const RoomProperties& expected) {
  if (!Ready()) return false;
  link->Send(JoinRandom{expected});
  return true;
}

bool RoomsClient::LeaveRoom() {
  if (!Ready() || !room) return false;
  link->Send(rooms::LeaveRoom{});
  return true;
}

// The local room keeps its old flags until RoomChanged arrives; SetRoomProperties works the same
// way.
bool RoomsClient::SetRoomFlags(bool isOpen, bool isVisible) {
  if (!Ready() || !room) return false;
  link->Send(rooms::SetRoomFlags{isOpen, isVisible});
  return true;
}

bool RoomsClient::SetRoomProperties(const RoomProperties& properties) {
  if (!Ready() || !room) return false;
  link->Send(rooms::SetRoomProperties{properties});
  return true;
}

// One query at a time, in any connection state. The request is queued before Start and goes out
// once the link is up.
bool RoomsClient::FetchRegions(const std::string& host, uint16_t port) {
  if (directoryLink) return false;
  directoryLink = RoomsLink::Create(transport);
  directoryLink->Send(RegionsRequest{});
  directoryLink->Start(host, port);
  return true;
}

void RoomsClient::PumpDirectory() {
  for (RoomsLink::Event& e : directoryLink->TakeEvents()) {
    if (e.kind == RoomsLink::Event::Kind::Connected) continue;
    std::vector<RegionEntry> regions;
    // Events of other kinds have a message member too, so the kind must match as well.
    if (auto* m = std::get_if<Regions>(&e.message); m && e.kind == RoomsLink::Event::Kind::Message) {
      regions = std::move(m->regions);
    }
    // The link is gone before the callback runs, so the callback may call FetchRegions again.
    directoryLink->Close();
    directoryLink.reset();
    return Invoke(callbacks.onRegions, regions);  // empty when the directory could not be asked
  }
}

// Splits a call into a remote and a local part. All does both; Master is local only if we are the
// master; Player is local only if it names us. The local part runs onCall right here, without
// passing through pending, so a pause does not hold it.
void RoomsClient::SendCall(const std::string& name, CallTarget target, CallArgument argument,
                           const std::string& targetPlayer) {
  if (!Ready() || !room) return;
  bool remote = true;
  bool local = false;
  switch (target) {
    case CallTarget::All:
      local = true;
      break;
    case CallTarget::Others:
      break;
    case CallTarget::Master:
      remote = !IsMaster();
      local = !remote;
      break;
    case CallTarget::Player:
      local = targetPlayer == playerName;
      remote = !local;
      break;
  }
  // The argument is copied only when the local call below still needs it.
  if (remote) link->Send(rooms::SendCall{name, target, targetPlayer, local ? argument : std::move(argument)});
  if (local) Invoke(callbacks.onCall, Call{playerName, IsMaster(), name, std::move(argument)});
}

}  // namespace engine

namespace engine {

// Starts one link per region; a time of -1 stands until a round trip is measured. False while an
// earlier measurement is running.
bool RoomsClient::MeasurePings(const std::vector<RegionEntry>& regions) {
  if (!probes.empty()) return false;
  for (const RegionEntry& r : regions) {
    Probe p{r.code, RoomsLink::Create(transport), -1, false};
    // The link pings by itself once connected; the server answers pings without a hello.
    p.link->Start(r.host, transport == RoomsTransport::Udp ? r.udpPort : r.tcpPort);
    probes.push_back(std::move(p));
  }
  probeDeadline = std::chrono::steady_clock::now() + PING_TIMEOUT;
  // Pump skips PumpProbes when there are no probes, so an empty list has to be answered here.
  if (probes.empty()) Invoke(callbacks.onPings, std::map<std::string, int>{});
  return true;
}

// Reports once, when every probe has finished or the deadline has passed.
void RoomsClient::PumpProbes() {
  const bool late = std::chrono::steady_clock::now() >= probeDeadline;
  bool all = true;
  for (Probe& p : probes) {
    if (p.done) continue;
    for (const RoomsLink::Event& e : p.link->TakeEvents()) {
      if (e.kind == RoomsLink::Event::Kind::Failed || e.kind == RoomsLink::Event::Kind::Closed) p.done = true;
    }
    // Checked after the events, so a link that measured a time and then closed still counts with
    // that time.
    if (p.link->RoundTripMs() >= 0) {
      p.ms = p.link->RoundTripMs();
      p.done = true;
    }
    // A probe cut off here without an answer is reported as -1.
    if (late) p.done = true;
    if (p.done) p.link->Close();
    all = all && p.done;
  }
  if (!all) return;
  std::map<std::string, int> pings;
  for (const Probe& p : probes) pings[p.code] = p.ms;
  // Cleared before the callback, so that it may start a new measurement.
  probes.clear();
  Invoke(callbacks.onPings, pings);
}

}  // namespace engine
