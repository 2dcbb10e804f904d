#include "services/rooms/RoomsServer.h"

#include <sodium.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "services/rooms/RoomPassword.h"

namespace rooms_server {

using namespace engine::rooms;
using engine::Log;

namespace {

constexpr const char* SUBJECT = "RoomsServer";
// Why a room cannot be made now, for the player to try again later.
constexpr const char* BUSY = "server busy";
// Guessing room passwords costs this many message tokens per wrong guess.
constexpr double WRONG_PASSWORD_COST = 50;
// Asking for a page of the lobby list costs this many message tokens: a page is large.
constexpr double LIST_COST = 4;
// Pages made between two changes of a lobby are kept for other clients up to this many views.
constexpr size_t MAX_CACHED_PAGES = 256;
// Sessions are looked at for time-outs this often: the time-outs are seconds long, and a look at every
// session 20 times a second was 2 % of a loaded loop.
constexpr double SCAN_SECONDS = 0.25;
// A reconnect offered to a UDP client holds its sends this long at most.
constexpr double MOVE_SECONDS = 3;
// Each loop of several logs what it holds this often.
constexpr double REPORT_SECONDS = 2;

bool IsPrintable(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The records of the buffers between loops: kind, a number (a time or a session), length, bytes.
struct Record {
  uint8_t kind = 0;
  uint64_t number = 0;
  std::span<const uint8_t> body;
};

void AppendRecord(std::vector<uint8_t>& out, uint8_t kind, uint64_t number, std::span<const uint8_t> body) {
  const size_t at = out.size();
  const uint32_t length = static_cast<uint32_t>(body.size());
  out.resize(at + 1 + sizeof number + sizeof length + body.size());
  out[at] = kind;
  std::memcpy(out.data() + at + 1, &number, sizeof number);
  std::memcpy(out.data() + at + 1 + sizeof number, &length, sizeof length);
  if (!body.empty())
    std::memcpy(out.data() + at + 1 + sizeof number + sizeof length, body.data(), body.size());
}

Record ReadRecord(const std::vector<uint8_t>& in, size_t& at) {
  Record r;
  uint32_t length = 0;
  r.kind = in[at];
  std::memcpy(&r.number, in.data() + at + 1, sizeof r.number);
  std::memcpy(&length, in.data() + at + 1 + sizeof r.number, sizeof length);
  const size_t start = at + 1 + sizeof r.number + sizeof length;
  r.body = std::span<const uint8_t>(in.data() + start, length);
  at = start + length;
  return r;
}

template <typename T>
constexpr size_t IndexOf() {
  return Message(T{}).index();
}

}  // namespace

RoomsServer::RoomsServer(RoomsConfig config, CallTable calls)
    : config(std::move(config)),
      calls(std::move(calls)),
      ownHub(std::make_unique<RoomsHub>(this->config.maxConnections, this->config.maxPerAddress,
                                        this->config.guessesPerAddress, this->config.guessWindowSeconds)),
      hub(*ownHub),
      roomGuesses(this->config.guessesPerRoom, this->config.guessWindowSeconds) {
  if (sodium_init() < 0) Log::Error(SUBJECT, "libsodium failed to start");
  hub.AddLoop(nullptr, *this);
  hub.SetLoadLimits(this->config.shedCpu, this->config.shedLagMs / 1000);
}

RoomsServer::RoomsServer(RoomsConfig config, CallTable calls, RoomsHub& hub, int loop)
    : config(std::move(config)),
      calls(std::move(calls)),
      hub(hub),
      loop(loop),
      roomGuesses(this->config.guessesPerRoom, this->config.guessWindowSeconds) {
  if (sodium_init() < 0) Log::Error(SUBJECT, "libsodium failed to start");
}

uint64_t RoomsServer::Open(Link link, const std::string& address, double now, std::vector<uint8_t>* refusal,
                           MoveTo moveTo) {
  std::string reason;
  if (!hub.Admit(address, reason)) {
    if (refusal != nullptr) *refusal = EncodeBody(OperationFailed{Operation::Hello, reason});
    return 0;
  }
  const bool mayReconnect = link.mayReconnect;
  auto s = std::make_unique<Session>(std::move(link), config, now);
  s->id = hub.NewSessionId();
  s->mayReconnect = mayReconnect;
  s->address = address;
  s->homeLink = s->link;
  s->moveTo = std::move(moveTo);
  s->home = loop;
  const uint64_t id = s->id;
  sessions.emplace(id, std::move(s));
  return id;
}

void RoomsServer::Receive(uint64_t id, std::span<const uint8_t> body, double now) {
  if (auto r = resumed.find(id); r != resumed.end()) id = r->second;
  if (auto a = away.find(id); a != away.end()) return Deliver(a->second, Kind::Body, body, now);
  ReceiveHere(id, body, now);
}

void RoomsServer::ReceiveHere(uint64_t id, std::span<const uint8_t> body, double now) {
  lastNow = now;
  auto it = sessions.find(id);
  if (it == sessions.end() || it->second->closing) return;
  Session& s = *it->second;
  s.lastReceive = now;
  if (body.size() > config.maxMessage) return Kick(s, "message too large");
  if (!s.messages.Take(1, now) || !s.bytes.Take(static_cast<double>(body.size()), now)) {
    return Kick(s, "sending too fast");
  }
  std::optional<Message> message = DecodeBody(body);
  if (!message) return Kick(s, "malformed message");
  Handle(s, std::move(*message), now);
}

void RoomsServer::Oversize(uint64_t id) {
  if (auto r = resumed.find(id); r != resumed.end()) id = r->second;
  if (auto a = away.find(id); a != away.end()) return Deliver(a->second, Kind::Oversize, {}, 0);
  auto it = sessions.find(id);
  if (it != sessions.end() && !it->second->closing) Kick(*it->second, "message too large");
}

void RoomsServer::Closed(uint64_t id) {
  if (auto r = resumed.find(id); r != resumed.end()) {
    id = r->second;
    resumed.erase(r);
  }
  if (auto a = away.find(id); a != away.end()) {
    Deliver(a->second, Kind::Closed, {}, 0);
    away.erase(a);
    return;
  }
  Forget(id);
}

// The connection's loop queues what arrives for a session held elsewhere; the holder takes it.
void RoomsServer::Deliver(const std::shared_ptr<Inbox>& inbox, Kind kind, std::span<const uint8_t> body,
                          double now) {
  int holder = 0;
  {
    std::lock_guard lock(inbox->mutex);
    if (inbox->detached) return;
    AppendRecord(inbox->records, static_cast<uint8_t>(kind), std::bit_cast<uint64_t>(now), body);
    ++passedOn;
    if (inbox->scheduled) return;
    inbox->scheduled = true;
    holder = inbox->holder;
  }
  RoomsServer& target = hub.Server(holder);
  hub.Post(holder, [&target, inbox]() { target.Drain(inbox); });
}

// A record that hands the session on leaves the records after it to the next holder: they go back to
// the front of the inbox before that holder is told to take the session.
void RoomsServer::Drain(const std::shared_ptr<Inbox>& inbox) {
  for (;;) {
    std::vector<uint8_t> batch;
    {
      std::lock_guard lock(inbox->mutex);
      if (inbox->holder != loop) return;  // the next holder drains it
      if (inbox->records.empty()) {
        inbox->scheduled = false;
        return;
      }
      batch.swap(inbox->records);
    }
    size_t at = 0;
    while (at < batch.size()) {
      Record r = ReadRecord(batch, at);
      draining = inbox.get();
      switch (static_cast<Kind>(r.kind)) {
        case Kind::Body:
          ReceiveHere(inbox->id, r.body, std::bit_cast<double>(r.number));
          break;
        case Kind::Oversize:
          if (auto it = sessions.find(inbox->id); it != sessions.end() && !it->second->closing) {
            Kick(*it->second, "message too large");
          }
          break;
        case Kind::Closed:
          Forget(inbox->id);
          break;
      }
      draining = nullptr;
      if (deferredAdopt) {
        {
          std::lock_guard lock(inbox->mutex);
          inbox->records.insert(inbox->records.begin(), batch.begin() + static_cast<std::ptrdiff_t>(at),
                                batch.end());
        }
        std::function<void()> adopt = std::move(deferredAdopt);
        deferredAdopt = nullptr;
        hub.Post(inbox->holder, std::move(adopt));
        return;
      }
    }
  }
}

RoomsServer::Link RoomsServer::RemoteLink(int home, uint64_t id) {
  RoomsServer* target = &hub.Server(home);
  Link link;
  link.send = [target, id](const std::vector<uint8_t>& body) { target->Outgoing(id, body, false); };
  link.close = [target, id]() { target->Outgoing(id, {}, true); };
  return link;
}

void RoomsServer::Outgoing(uint64_t id, std::span<const uint8_t> body, bool close) {
  {
    std::lock_guard lock(sends.mutex);
    AppendRecord(sends.records, close ? 1 : 0, id, body);
    if (sends.scheduled) return;
    sends.scheduled = true;
  }
  hub.Post(loop, [this]() { DrainSends(); });
}

// The sends of every other loop to this loop's connections, in the order each loop made them.
void RoomsServer::DrainSends() {
  std::vector<uint8_t> batch;
  {
    std::lock_guard lock(sends.mutex);
    batch.swap(sends.records);
    sends.scheduled = false;
  }
  ++batches;
  size_t at = 0;
  while (at < batch.size()) {
    Record r = ReadRecord(batch, at);
    auto it = away.find(r.number);
    if (it == away.end()) continue;  // the connection is gone
    const Link& link = it->second->homeLink;
    ++sentFor;
    if (r.kind == 1) {
      link.close();
    } else {
      link.send(std::vector<uint8_t>(r.body.begin(), r.body.end()));
    }
  }
}

// The session leaves this loop for the one that has the room; the join is tried there.
void RoomsServer::Handover(Session& s, int to, Message m, Operation op, double now) {
  EndMove(s);
  auto it = sessions.find(s.id);
  auto moving = std::make_shared<std::unique_ptr<Session>>(std::move(it->second));
  sessions.erase(it);
  Session& session = **moving;
  lobbies[session.version].members.erase(&session);
  // A connection that can move goes along: the session is at home on its new loop, nothing relayed.
  if (session.home == loop && !session.inbox && session.moveTo && session.moveTo(to)) {
    RoomsServer& target = hub.Server(to);
    hub.Post(to,
             [&target, moving, m, op, now]() mutable { target.Adopt(std::move(*moving), m, op, now, true); });
    return;
  }
  if (!session.inbox) {  // first move: this is its home
    session.inbox = std::make_shared<Inbox>();
    session.inbox->id = session.id;
    session.inbox->homeLink = session.homeLink;
    away[session.id] = session.inbox;
  }
  const bool fromDrain = draining == session.inbox.get();
  {
    std::lock_guard lock(session.inbox->mutex);
    session.inbox->holder = to;
    session.inbox->scheduled = true;  // the adoption drains what waits
  }
  RoomsServer& target = hub.Server(to);
  std::function<void()> adopt = [&target, moving, m, op, now]() mutable {
    target.Adopt(std::move(*moving), m, op, now, false);
  };
  if (fromDrain) {
    deferredAdopt = std::move(adopt);
  } else {
    hub.Post(to, std::move(adopt));
  }
}

void RoomsServer::Adopt(std::unique_ptr<Session> s, Message& m, Operation op, double now,
                        bool connectionFollows) {
  Session& session = *s;
  if (connectionFollows) {
    // Until the connection is here, what the session is sent waits.
    session.home = loop;
    session.held = std::make_shared<Held>();
    std::shared_ptr<Held> held = session.held;
    session.link.send = [held](const std::vector<uint8_t>& body) { held->bodies.push_back(body); };
    session.link.close = [held]() { held->close = true; };
    session.moveTo = nullptr;
    session.homeLink = session.link;
  } else {
    session.link = session.home == loop ? session.homeLink : RemoteLink(session.home, session.id);
  }
  const std::shared_ptr<Inbox> inbox = session.inbox;
  sessions.emplace(session.id, std::move(s));
  lobbies[session.version].members.insert(&session);
  if (auto* join = std::get_if<JoinRoom>(&m)) {
    JoinById(session, *join, now, op, false);
  } else if (auto* create = std::get_if<CreateRoom>(&m)) {
    Create(session, *create, true);
  }
  if (inbox) Drain(inbox);
}

bool RoomsServer::Relink(uint64_t id, Link link, MoveTo moveTo) {
  auto it = sessions.find(id);
  if (it == sessions.end() || !it->second->held) return false;
  Session& s = *it->second;
  std::shared_ptr<Held> held = std::move(s.held);
  s.link = link;
  s.homeLink = std::move(link);
  s.moveTo = std::move(moveTo);
  for (const auto& body : held->bodies) s.link.send(body);
  if (held->close) s.link.close();
  return true;
}

void RoomsServer::Tick(double now) {
  lastNow = now;
  // Time-outs are seconds long: every session is looked at a few times a second, not on every tick.
  if (now - lastScan >= SCAN_SECONDS) {
    lastScan = now;
    Scan(now);
  }
  PushPages(now);
}

void RoomsServer::Scan(double now) {
  // With several loops, each says now and then what it holds, so that an uneven spread shows.
  if (hub.LoopCount() > 1 && now - lastReport >= REPORT_SECONDS) {
    lastReport = now;
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const double cpuNow = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
    const int busy = static_cast<int>((cpuNow - lastReportCpu) * 100 / REPORT_SECONDS);
    lastReportCpu = cpuNow;
    Log::Info(SUBJECT, "loop " + std::to_string(loop) + ": " + std::to_string(sessions.size()) +
                           " sessions, " + std::to_string(away.size()) + " elsewhere, " +
                           std::to_string(rooms.size()) + " rooms, " + std::to_string(busy) + "% busy, " +
                           std::to_string(passedOn) + " messages passed on, " + std::to_string(sentFor) +
                           " sends made for other loops, " + std::to_string(batches) + " batches");
    passedOn = sentFor = batches = 0;
  }
  for (auto& [id, s] : sessions) {
    if (s->closing) continue;
    if (s->move && now > s->move->expires) EndMove(*s);
    if (now - s->lastReceive > config.idleTimeoutSeconds) {
      Kick(*s, "timed out");
    } else if (!s->welcomed && now - s->opened > config.helloTimeoutSeconds) {
      // Pings and region look-ups come without a hello, but only for a moment.
      Kick(*s, "no hello in time");
    }
  }
}

void RoomsServer::PushPages(double now) {
  if (now - lastPush < config.lobbyPushSeconds) return;
  lastPush = now;
  // Lobbies of versions nobody uses any more go, so made-up version texts cannot pile up.
  std::erase_if(lobbies,
                [](const auto& entry) { return entry.second.members.empty() && entry.second.rooms.empty(); });
  for (auto& [version, lobby] : lobbies) {
    if (lobby.members.empty()) continue;
    // Rooms of the other loops change the page too.
    if (hub.Generation(version) != lobby.seen) lobby.changed = lobby.stale = true;
    if (!lobby.changed) continue;
    lobby.changed = false;
    // Each view's page is made once and shared; a member gets it only when it differs from its last.
    // Members of one view share both pages, so each pair is compared once.
    std::map<std::pair<const void*, const void*>, bool> same;
    std::vector<Body> replaced;  // kept to the end, so that no address in `same` is used again
    for (Session* member : lobby.members) {
      Body page = PageOf(version, lobby, member->view);
      if (member->lastPage == page) continue;
      if (member->lastPage) {
        replaced.push_back(member->lastPage);
        auto [it, fresh] = same.try_emplace({member->lastPage.get(), page.get()}, false);
        if (fresh) it->second = *member->lastPage == *page;
        if (it->second) {
          member->lastPage = std::move(page);
          continue;
        }
      }
      SendBody(*member, *page);
      member->lastPage = std::move(page);
    }
  }
}

void RoomsServer::Handle(Session& s, Message&& message, double now) {
  const size_t type = message.index();
  if (type == IndexOf<Ping>()) return Send(s, Pong{std::get<Ping>(message).stamp});
  if (type == IndexOf<RegionsRequest>()) return Send(s, Regions{config.regions});
  if (type == IndexOf<Hello>()) return OnHello(s, std::get<Hello>(message));
  if (type == IndexOf<Resume>()) return OnResume(s, std::get<Resume>(message), now);
  if (!s.welcomed) return Kick(s, "hello first");
  if (auto* m = std::get_if<CreateRoom>(&message)) return OnCreate(s, *m);
  if (auto* m = std::get_if<JoinRoom>(&message)) return OnJoin(s, *m, now);
  if (auto* m = std::get_if<JoinRandom>(&message)) return OnJoinRandom(s, *m);
  if (std::holds_alternative<LeaveRoom>(message)) return OnLeave(s);
  if (auto* m = std::get_if<SetRoomFlags>(&message)) return OnSetFlags(s, *m);
  if (auto* m = std::get_if<SetRoomProperties>(&message)) return OnSetProperties(s, *m);
  if (auto* m = std::get_if<SendCall>(&message)) return OnCall(s, *m);
  if (auto* m = std::get_if<ListRooms>(&message)) return OnListRooms(s, *m, now);
  Kick(s, "unexpected message");  // a server-to-client record
}

void RoomsServer::OnHello(Session& s, Hello& m) {
  if (s.welcomed) return Kick(s, "hello twice");
  if (config.directoryOnly) {
    Fail(s, Operation::Hello, "this server only lists regions");
    s.closing = true;
    s.link.close();
    return;
  }
  if (m.revision != PROTOCOL_REVISION || m.version.empty() || m.name.empty() || !IsPrintable(m.name) ||
      !IsPrintable(m.version)) {
    Fail(s, Operation::Hello,
         m.revision != PROTOCOL_REVISION ? "protocol revision not supported" : "bad name or version");
    s.closing = true;
    s.link.close();
    return;
  }
  s.welcomed = true;
  s.name = std::move(m.name);
  s.version = std::move(m.version);
  Send(s, Welcome{config.region});
  lobbies[s.version].members.insert(&s);
  SendPage(s);
}

void RoomsServer::OnListRooms(Session& s, const ListRooms& m, double now) {
  if (!s.messages.Take(LIST_COST, now)) return Kick(s, "sending too fast");
  s.view = View{m.filterKey, m.filter, m.offset, m.count == 0 ? DEFAULT_PAGE : m.count};
  if (s.room == nullptr) SendPage(s);  // otherwise the page comes on leaving the room
}

bool RoomsServer::PropertiesFit(const RoomProperties& properties) const {
  // The server's own password entry does not count against the creator's share.
  if (properties.size() - properties.count(PASSWORD_KEY) > config.maxProperties) return false;
  return std::all_of(properties.begin(), properties.end(), [&](const auto& p) {
    return !p.first.empty() && p.second.size() <= config.maxPropertyValue;
  });
}

void RoomsServer::OnCreate(Session& s, CreateRoom& m) {
  Create(s, m, false);
}

// `placed`: another loop chose this one for the room and checked the request.
void RoomsServer::Create(Session& s, CreateRoom& m, bool placed) {
  Lobby& lobby = lobbies[s.version];
  if (placed) return Make(s, m, lobby);
  if (s.room != nullptr) return Fail(s, Operation::CreateRoom, "already in a room");
  if (m.maxPlayers < 1 || m.maxPlayers > config.maxPlayersPerRoom)
    return Fail(s, Operation::CreateRoom, "bad size");
  m.properties.erase(PASSWORD_KEY);  // the server alone writes it
  if (!PropertiesFit(m.properties)) {
    return Fail(s, Operation::CreateRoom, "properties too large");
  }
  if (hub.RoomsOf(s.version) >= config.maxRoomsPerVersion)
    return Fail(s, Operation::CreateRoom, "too many rooms");
  // A new room goes to the loop with the fewest when its creator's connection can follow it there; a
  // UDP creator keeps it on its own loop (the kernel spreads UDP clients over the loops already).
  // Loops over their load limit take no new rooms: the players already there keep their share.
  const int to = s.moveTo ? hub.PlaceRoom(loop) : hub.PlaceRoom(loop, true);
  if (to < 0) return Fail(s, Operation::CreateRoom, BUSY);
  if (to != loop) {
    Handover(s, to, Message(m), Operation::CreateRoom, 0);
    sodium_memzero(m.password.data(), m.password.size());
    return;
  }
  Make(s, m, lobby);
}

void RoomsServer::Make(Session& s, CreateRoom& m, Lobby& lobby) {
  auto room = std::make_unique<Room>();
  room->id = NewRoomId();
  room->version = s.version;
  if (!hub.RegisterRoom(room->id, s.version, loop, config.maxRoomsPerVersion)) {
    hub.Unplace(loop);
    return Fail(s, Operation::CreateRoom, "too many rooms");  // the others took the last ones meanwhile
  }
  room->sequence = hub.NewRoomSequence();
  room->maxPlayers = m.maxPlayers;
  room->isOpen = m.isOpen;
  room->isVisible = m.isVisible;
  room->properties = std::move(m.properties);
  room->lobbyKeys.insert(m.lobbyKeys.begin(), m.lobbyKeys.end());
  if (!m.password.empty()) {
    room->passwordHash = RoomPassword::Hash(m.password);
    if (room->passwordHash.empty()) {
      hub.UnregisterRoom(room->id);
      return Fail(s, Operation::CreateRoom, BUSY);
    }
  }
  room->properties[PASSWORD_KEY] = m.password.empty() ? "" : PASSWORD_MARKER;
  sodium_memzero(m.password.data(), m.password.size());
  Room& r = *room;
  rooms[r.id] = &r;
  lobby.rooms[r.id] = std::move(room);
  r.master = &s;
  Log::Info(SUBJECT, "room " + r.id + " created by " + s.name +
                         (hub.LoopCount() > 1 ? " on loop " + std::to_string(loop) : std::string()));
  Enter(s, r);
}

void RoomsServer::OnJoin(Session& s, const JoinRoom& m, double now) {
  JoinById(s, m, now, Operation::JoinRoom, true);
}

void RoomsServer::JoinById(Session& s, const JoinRoom& m, double now, Operation op, bool mayMove) {
  const bool random = op == Operation::JoinRandom;
  auto refuse = [&](const char* reason) { Fail(s, op, random ? "no matching room" : reason); };
  if (s.room != nullptr) return Fail(s, op, "already in a room");
  auto it = rooms.find(m.roomId);
  if (it == rooms.end()) {
    // It may live on another loop; the session goes there and asks again.
    std::optional<RoomsHub::Place> place;
    if (mayMove && hub.LoopCount() > 1) place = hub.FindRoom(m.roomId);
    if (place && place->loop != loop && place->version == s.version)
      return Handover(s, place->loop, Message(m), op, now);
    return refuse("no such room");
  }
  if (it->second->version != s.version) return refuse("no such room");
  Room& room = *it->second;
  if (!room.isOpen) return refuse("room closed");
  if (room.players.size() >= room.maxPlayers) return refuse("room full");
  for (Session* p : room.players) {
    if (p->name == s.name) return refuse("name taken in room");
  }
  if (!room.passwordHash.empty()) {
    // Counted by address and by room, so neither reconnecting nor many addresses buy more guesses.
    if (hub.GuessesBlocked(s.address, now) || roomGuesses.Blocked(room.id, now)) {
      if (s.refusals++ < 3) Log::Warning(SUBJECT, "password guesses held back for room " + room.id);
      return Fail(s, Operation::JoinRoom, "too many wrong passwords, try again later");
    }
    if (!RoomPassword::Verify(room.passwordHash, m.password)) {
      hub.RecordGuess(s.address, now);
      roomGuesses.Record(room.id, now);
      if (!s.messages.Take(WRONG_PASSWORD_COST, now)) return Kick(s, "too many wrong passwords");
      return Fail(s, Operation::JoinRoom, "wrong password");
    }
  }
  Enter(s, room);
}

void RoomsServer::OnJoinRandom(Session& s, const JoinRandom& m) {
  if (s.room != nullptr) return Fail(s, Operation::JoinRandom, "already in a room");
  std::vector<Room*> candidates;
  for (auto& [id, room] : lobbies[s.version].rooms) {
    // A random join carries no password, so it never lands in a room that has one.
    if (!room->isOpen || !room->isVisible || !room->passwordHash.empty() ||
        room->players.size() >= room->maxPlayers) {
      continue;
    }
    bool fits = std::none_of(room->players.begin(), room->players.end(),
                             [&](Session* p) { return p->name == s.name; });
    for (const auto& [key, value] : m.expected) {
      auto p = room->properties.find(key);
      if (p == room->properties.end() ? !value.empty() : p->second != value) fits = false;
    }
    if (fits) candidates.push_back(room.get());
  }
  // The rooms of the other loops, as listed; the loop that has the one picked checks it again.
  std::vector<std::string> elsewhere;
  if (hub.LoopCount() > 1) {
    uint64_t generation = 0;
    for (const RoomsHub::ListingPtr& r : hub.Listings(s.version, generation)) {
      if (r->loop == loop || !r->isOpen || r->hasPassword || r->players >= r->maxPlayers) continue;
      const bool fits = std::all_of(m.expected.begin(), m.expected.end(), [&](const auto& e) {
        auto p = r->properties.find(e.first);
        return p == r->properties.end() ? e.second.empty() : p->second == e.second;
      });
      if (fits) elsewhere.push_back(r->id);
    }
  }
  const size_t total = candidates.size() + elsewhere.size();
  if (total == 0) return Fail(s, Operation::JoinRandom, "no matching room");
  const size_t pick = randombytes_uniform(static_cast<uint32_t>(total));
  if (pick < candidates.size()) return Enter(s, *candidates[pick]);
  JoinById(s, JoinRoom{elsewhere[pick - candidates.size()], ""}, 0, Operation::JoinRandom, true);
}

void RoomsServer::OnLeave(Session& s) {
  if (s.room == nullptr) return;
  RemoveFromRoom(s);
  Send(s, LeftRoom{});
  lobbies[s.version].members.insert(&s);
  SendPage(s);
}

void RoomsServer::OnSetFlags(Session& s, const SetRoomFlags& m) {
  if (s.room == nullptr || s.room->master != &s) return Fail(s, Operation::SetRoom, "only the master may");
  Room& room = *s.room;
  room.isOpen = m.isOpen;
  room.isVisible = m.isVisible;
  const std::vector<uint8_t> body = EncodeBody(RoomChanged{room.isOpen, room.isVisible, room.properties});
  for (Session* p : room.players) SendBody(*p, body);
  MarkDirty(room);
}

void RoomsServer::OnSetProperties(Session& s, const SetRoomProperties& m) {
  if (s.room == nullptr || s.room->master != &s) return Fail(s, Operation::SetRoom, "only the master may");
  Room& room = *s.room;
  RoomProperties merged = room.properties;
  for (const auto& [key, value] : m.properties) {
    if (key == PASSWORD_KEY) continue;
    if (value.empty()) {
      merged.erase(key);
    } else {
      merged[key] = value;
    }
  }
  if (!PropertiesFit(merged)) return Fail(s, Operation::SetRoom, "properties too large");
  room.properties = std::move(merged);
  const std::vector<uint8_t> body = EncodeBody(RoomChanged{room.isOpen, room.isVisible, room.properties});
  for (Session* p : room.players) SendBody(*p, body);
  MarkDirty(room);
}

void RoomsServer::OnCall(Session& s, SendCall& m) {
  if (s.room == nullptr) return;
  const CallTable::Entry* entry = nullptr;
  if (!calls.Fits(m, entry)) {
    Log::Debug(SUBJECT, "dropped call " + m.name + " from " + s.name);
    return;
  }
  Room& room = *s.room;
  const bool fromMaster = room.master == &s;
  if (entry->masterOnly && !fromMaster) {
    if (s.refusals++ < 3) Log::Warning(SUBJECT, "refused master call " + m.name + " from " + s.name);
    return;
  }
  // The sender runs its own share of the call at once, so it never gets it back.
  std::vector<Session*> targets;
  switch (m.target) {
    case CallTarget::All:
    case CallTarget::Others:
      for (Session* p : room.players) {
        if (p != &s) targets.push_back(p);
      }
      break;
    case CallTarget::Master:
      if (!fromMaster) targets.push_back(room.master);
      break;
    case CallTarget::Player:
      for (Session* p : room.players) {
        if (p != &s && p->name == m.targetPlayer) targets.push_back(p);
      }
      break;
  }
  if (targets.empty()) return;
  const std::vector<uint8_t> body =
      EncodeBody(CallDelivered{s.name, fromMaster, m.name, std::move(m.argument)});
  for (Session* p : targets) SendBody(*p, body);
}

void RoomsServer::Enter(Session& s, Room& room) {
  lobbies[s.version].members.erase(&s);
  room.players.push_back(&s);
  s.room = &room;
  Joined joined{room.id,           room.isOpen, room.isVisible, room.maxPlayers, room.properties,
                room.master->name, {}};
  for (Session* p : room.players) joined.players.push_back(p->name);
  Send(s, joined);
  const std::vector<uint8_t> body = EncodeBody(PlayerJoined{s.name});
  for (Session* p : room.players) {
    if (p != &s) SendBody(*p, body);
  }
  MarkDirty(room);
  OfferMove(s);
}

void RoomsServer::RemoveFromRoom(Session& s) {
  EndMove(s);
  Room& room = *s.room;
  s.room = nullptr;
  auto at = std::find(room.players.begin(), room.players.end(), &s);
  const size_t index = static_cast<size_t>(at - room.players.begin());
  room.players.erase(at);
  MarkDirty(room);
  if (room.players.empty()) {
    Log::Info(SUBJECT, "room " + room.id + " removed");
    const std::string id = room.id;
    hub.UnregisterRoom(id);
    rooms.erase(id);
    lobbies[room.version].rooms.erase(id);  // destroys room
    return;
  }
  const std::vector<uint8_t> left = EncodeBody(PlayerLeft{s.name});
  for (Session* p : room.players) SendBody(*p, left);
  if (room.master == &s) {
    // The next player in joining order takes over, announced before anything it relays later.
    room.master = room.players[index % room.players.size()];
    const std::vector<uint8_t> changed = EncodeBody(MasterChanged{room.master->name});
    for (Session* p : room.players) SendBody(*p, changed);
  }
}

void RoomsServer::SendPage(Session& s) {
  Lobby& lobby = lobbies[s.version];
  if (hub.Generation(s.version) != lobby.seen) lobby.stale = true;
  Body page = PageOf(s.version, lobby, s.view);
  SendBody(s, *page);
  s.lastPage = std::move(page);
}

void RoomsServer::MarkDirty(Room& room) {
  Publish(room);
  Lobby& lobby = lobbies[room.version];
  lobby.changed = true;
  lobby.stale = true;
}

// On every change of a room, its lobby summary is encoded once and published for every loop.
void RoomsServer::Publish(Room& room) {
  if (!room.isVisible) return hub.Publish(room.version, room.id, nullptr);
  auto listing = std::make_shared<RoomsHub::Listing>();
  listing->id = room.id;
  listing->loop = loop;
  listing->sequence = room.sequence;
  listing->players = static_cast<uint16_t>(room.players.size());
  listing->maxPlayers = room.maxPlayers;
  listing->isOpen = room.isOpen;
  listing->hasPassword = !room.passwordHash.empty();
  listing->properties = room.properties;
  RoomSummary summary{room.id, room.isOpen, room.maxPlayers, listing->players, {}};
  for (const auto& [key, value] : room.properties) {
    if (room.lobbyKeys.count(key) != 0) summary.properties.emplace(key, value);
  }
  listing->listed = summary.properties;
  listing->summary = EncodeSummary(summary);
  hub.Publish(room.version, room.id, std::move(listing));
}

// Once per change of a lobby: the visible rooms of every loop in list order.
void RoomsServer::Rebuild(const std::string& version, Lobby& lobby) {
  lobby.stale = false;
  lobby.pages.clear();
  lobby.listed = hub.Listings(version, lobby.seen);
  std::sort(lobby.listed.begin(), lobby.listed.end(),
            [](const RoomsHub::ListingPtr& a, const RoomsHub::ListingPtr& b) {
              if (a->players != b->players) return a->players > b->players;
              return a->sequence < b->sequence;
            });
}

RoomsServer::Body RoomsServer::PageOf(const std::string& version, Lobby& lobby, const View& view) {
  if (lobby.stale) Rebuild(version, lobby);
  if (auto it = lobby.pages.find(view); it != lobby.pages.end()) return it->second;
  RoomPage header{view.filterKey, view.filter, view.offset, 0, {}};
  std::vector<const std::vector<uint8_t>*> summaries;
  // The header and the room count's bytes come on top of the summaries.
  size_t bytes = 16 + view.filterKey.size() + view.filter.size();
  bool full = false;
  for (const RoomsHub::ListingPtr& room : lobby.listed) {
    if (!view.filterKey.empty()) {
      auto p = room->listed.find(view.filterKey);
      if (p == room->listed.end() || p->second.find(view.filter) == std::string::npos) continue;
    }
    const uint32_t index = header.total++;
    if (full || index < view.offset || summaries.size() >= view.count) continue;
    if (bytes + room->summary.size() > config.maxPageBytes) {
      full = true;  // the rest of this page stays out; the client asks on from where it ends
      continue;
    }
    bytes += room->summary.size();
    summaries.push_back(&room->summary);
  }
  auto page = std::make_shared<const std::vector<uint8_t>>(EncodePage(header, summaries));
  if (lobby.pages.size() < MAX_CACHED_PAGES) lobby.pages.emplace(view, page);
  return page;
}

// Relayed through the loop that has its connection, a member's every message and every send to it
// crosses loops; its client reconnects here instead when asked. Until it has, or the offer has run
// out, what it is sent waits, so nothing it gets on the new connection overtakes the old one.
void RoomsServer::OfferMove(Session& s) {
  if (!s.mayReconnect || s.move || s.room == nullptr || s.home == loop || !s.inbox || s.closing) return;
  const uint16_t port = hub.DirectPort(loop);
  if (port == 0) return;
  auto move = std::make_shared<Move>();
  move->token.resize(32);
  do {
    randombytes_buf(move->token.data(), move->token.size());
  } while (moveTokens.count(move->token) != 0);
  move->room = s.room->id;
  move->expires = lastNow + MOVE_SECONDS;
  move->remote = s.link;
  Send(s, MoveLink{port, std::vector<uint8_t>(move->token.begin(), move->token.end())});
  moveTokens[move->token] = s.id;
  s.link.send = [move](const std::vector<uint8_t>& body) { move->held.push_back(body); };
  s.link.close = [held = move]() {
    // Closing is never held back: what waited goes the old way first.
    std::vector<std::vector<uint8_t>> bodies = std::move(held->held);
    held->held.clear();
    for (const auto& body : bodies) held->remote.send(body);
    held->remote.close();
  };
  s.move = std::move(move);
}

void RoomsServer::EndMove(Session& s) {
  if (!s.move) return;
  std::shared_ptr<Move> move = std::move(s.move);
  moveTokens.erase(move->token);
  sodium_memzero(move->token.data(), move->token.size());
  s.link = move->remote;
  for (const auto& body : move->held) s.link.send(body);
  move->held.clear();
}

// `t` is a new connection of this loop; its token names a session held here whose connection is on
// another loop. The token binds the session and the room it was offered for, from the same address,
// once and for a few seconds.
void RoomsServer::OnResume(Session& t, const Resume& m, double now) {
  if (t.welcomed) return Kick(t, "unexpected resume");
  const std::string token(m.token.begin(), m.token.end());
  auto found = moveTokens.find(token);
  if (found == moveTokens.end()) return Kick(t, "cannot resume");
  const uint64_t id = found->second;
  auto it = sessions.find(id);
  Session* s = it == sessions.end() ? nullptr : it->second.get();
  if (s == nullptr || !s->move || s->move->token != token || s->room == nullptr ||
      s->room->id != s->move->room || s->address != t.address || now > s->move->expires || s->closing) {
    if (s != nullptr) EndMove(*s);
    return Kick(t, "cannot resume");
  }
  // The client stopped sending on the old connection when it was asked to move, and sends this once
  // that connection has nothing unacknowledged: what it carried is all in the inbox, and comes first.
  Drain(s->inbox);
  it = sessions.find(id);
  if (it == sessions.end() || !it->second->move || it->second->move->token != token) {
    return Kick(t, "cannot resume");  // what came first took the session elsewhere or ended it
  }
  s = it->second.get();
  std::shared_ptr<Move> move = std::move(s->move);
  moveTokens.erase(token);
  sodium_memzero(move->token.data(), move->token.size());
  {
    std::lock_guard lock(s->inbox->mutex);
    s->inbox->detached = true;
  }
  s->inbox.reset();
  // The new connection is the session's from now on, and carries the admission; the old one goes.
  const uint64_t connection = t.id;
  s->link = t.link;
  s->homeLink = t.link;
  s->home = loop;
  s->lastReceive = now;
  resumed[connection] = id;
  hub.Release(s->address);
  move->remote.close();
  Log::Info(SUBJECT, s->name + " reconnected to loop " + std::to_string(loop));
  Send(*s, Resumed{});
  for (const auto& body : move->held) SendBody(*s, body);
  sessions.erase(connection);  // `t`; nothing touches it after this
}

void RoomsServer::Fail(Session& s, Operation op, const std::string& reason) {
  Send(s, OperationFailed{op, reason});
}

void RoomsServer::Send(Session& s, const Message& message) {
  SendBody(s, EncodeBody(message));
}

void RoomsServer::SendBody(Session& s, const std::vector<uint8_t>& body) {
  if (!s.closing) s.link.send(body);
}

void RoomsServer::Kick(Session& s, const std::string& reason) {
  if (s.closing) return;
  EndMove(s);
  Log::Info(SUBJECT, "dropping " + (s.name.empty() ? std::string("a connection") : s.name) + ": " + reason);
  Send(s, Kicked{reason});
  s.closing = true;
  if (s.room != nullptr) RemoveFromRoom(s);
  if (s.welcomed) lobbies[s.version].members.erase(&s);
  s.link.close();
}

void RoomsServer::Forget(uint64_t id) {
  auto it = sessions.find(id);
  if (it == sessions.end()) return;
  Session& s = *it->second;
  EndMove(s);
  if (s.room != nullptr) RemoveFromRoom(s);
  if (s.welcomed) lobbies[s.version].members.erase(&s);
  hub.Release(s.address);
  sessions.erase(it);
}

std::string RoomsServer::NewRoomId() const {
  for (;;) {
    unsigned char raw[6];
    randombytes_buf(raw, sizeof raw);
    char hex[sizeof raw * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    if (!hub.RoomIdTaken(hex)) return hex;
  }
}

}  // namespace rooms_server
