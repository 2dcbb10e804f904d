// Load on one rooms server process over loopback TCP or UDP: R rooms of 16 clients. Every client sends a
// 300-byte state call to its master every 0.2 s; every master relays what it collected to all every 0.2 s.
// Reports the p99 of the server hop (send to arrival) for both legs, the server's CPU share of one
// core, its CPU per room and its resident memory per client.
// Options before Google Benchmark's own: --rooms=LIST (room counts of the load runs, default 10,50,200),
// --server-cpus=LIST (the server runs under taskset -c LIST), --client-cpus=LIST (this process's
// cores), --server-threads=N (the server's --threads), --client-threads=N (default 4, per process),
// --client-processes=N (the clients in N processes, for more rooms than one process's file limit),
// --disturb-ms=N (a busy thread per server loop on the server's cores for N ms after the rooms start
// beating, before the measurement: the server must come back from it), --gather-us=N (a UDP client
// whose socket woke it is serviced N µs later, default 1000 as the game's client; 0: at once, each
// fragment of a relay then acknowledged alone; only with --poll-us=0), --poll-us=N (the UDP clients'
// threads sleep N µs, default 1000, then service every client with datagrams waiting; 0: they wait on
// their sockets instead). For the
// capacity of one core: --server-cpus=0 --client-cpus=1-7 --rooms=400. The full lobby is bench_rooms_lobby.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/LoadTools.h"
#include "bench/RoomsServerRun.h"
#include "engine/net/FrameAssembler.h"
#include "engine/net/RoomsMessages.h"

extern char** environ;

namespace {

namespace rooms = engine::rooms;
using namespace load_tools;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr int ROOM_SIZE = 16;
constexpr auto PERIOD = std::chrono::milliseconds(200);
constexpr auto MEASURE = std::chrono::seconds(4);

// What the command line set for this run.
struct Options : Placement {
  std::vector<int> rooms{10, 50, 200};
  int clientProcesses = 1;  // one process holds at most about 1,250 rooms of clients (file limit)
  int disturbMs = 0;        // busy work on the server's cores this long, before the measurement
  int gatherUs = 1000;      // a woken UDP client is serviced this long later, as the game's client is
  int pollUs = 1000;        // the UDP clients' threads look at their sockets this often (0: wait on them)
};
Options options;

uint64_t NowNs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

Bytes Stamped(size_t size) {
  Bytes b(size, 0x5a);
  const uint64_t now = NowNs();
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(now >> (8 * i));
  return b;
}

double AgeMs(const Bytes& b) {
  if (b.size() < 8) return -1;
  uint64_t sent = 0;
  for (int i = 0; i < 8; ++i) sent |= static_cast<uint64_t>(b[i]) << (8 * i);
  return static_cast<double>(NowNs() - sent) / 1e6;
}

struct Samples {
  std::atomic<bool> recording{false};
  std::atomic<bool> ticking{false};
  std::atomic<bool> create{false};
  std::atomic<int> welcomed{0};
  std::atomic<int> joined{0};
  std::atomic<int> moving{0};  // UDP clients reconnecting to their room's loop
  std::atomic<int> moved{0};
};

// What every room does, whatever carries its messages. C has Send(Message), index and collected.
template <typename C>
struct RoomLogic {
  RoomLogic(int id, Samples& samples) : id(id), samples(samples) {}
  int id;
  Samples& samples;
  std::string roomId;
  std::vector<std::unique_ptr<C>> clients;
  std::vector<double> state, relay;  // hop latencies, ms

  void OnMessage(C& c, rooms::Message& m) {
    if (std::holds_alternative<rooms::Welcome>(m)) {
      ++samples.welcomed;
    } else if (auto* j = std::get_if<rooms::Joined>(&m)) {
      ++samples.joined;
      if (c.index == 0) {
        roomId = j->roomId;
        for (size_t i = 1; i < clients.size(); ++i) clients[i]->Send(rooms::JoinRoom{roomId, ""});
      }
    } else if (auto* call = std::get_if<rooms::CallDelivered>(&m)) {
      const Bytes* b = std::get_if<Bytes>(&call->argument);
      if (b == nullptr) return;
      const bool record = samples.recording.load(std::memory_order_relaxed);
      if (call->name == "OnMsgUpdatePlayer") {
        if (record) state.push_back(AgeMs(*b));
        c.collected.push_back(std::move(call->argument));
      } else if (record) {
        relay.push_back(AgeMs(*b));
      }
    }
  }

  void Create() {
    clients[0]->Send(rooms::CreateRoom{ROOM_SIZE, true, true, {{"MapName", "SandStorm"}}, {"MapName"}, ""});
  }

  // One beat of the room: every player's state to the master, the master's batch to all.
  void Beat() {
    for (size_t i = 1; i < clients.size(); ++i) {
      clients[i]->Send(rooms::SendCall{"OnMsgUpdatePlayer", rooms::CallTarget::Master, "", Stamped(300)});
    }
    C& master = *clients[0];
    // The batch as the game sends it: every collected state, here behind a fresh time stamp.
    Bytes batch = Stamped(8);
    for (const auto& a : master.collected) {
      const Bytes& b = std::get<Bytes>(a);
      batch.insert(batch.end(), b.begin(), b.end());
    }
    master.collected.clear();
    master.Send(rooms::SendCall{"OnMsgUpdatePlayers", rooms::CallTarget::All, "", std::move(batch)});
  }
};

struct TcpClient;
struct TcpRoom : RoomLogic<TcpClient> {
  TcpRoom(asio::io_context& io, int id, Samples& samples) : RoomLogic(id, samples), io(io), timer(io) {}
  asio::io_context& io;
  asio::steady_timer timer;
  void Tick() {
    timer.expires_after(PERIOD);
    timer.async_wait([this](asio::error_code ec) {
      if (ec) return;
      Beat();
      Tick();
    });
  }
};

// A minimal TCP client: one socket on a shared event loop and the protocol codec.
struct TcpClient {
  TcpClient(asio::io_context& io, TcpRoom& room, int index) : socket(io), room(room), index(index) {}
  asio::ip::tcp::socket socket;
  TcpRoom& room;
  int index;
  rooms::FrameAssembler assembler;
  std::array<uint8_t, 64 * 1024> buffer{};
  std::deque<std::shared_ptr<Bytes>> queue;
  std::vector<rooms::CallArgument> collected;  // the master's batch

  void Send(const rooms::Message& m) {
    queue.push_back(std::make_shared<Bytes>(rooms::EncodeFrame(m)));
    if (queue.size() == 1) Write();
  }
  void Write() {
    auto frame = queue.front();
    asio::async_write(socket, asio::buffer(*frame), [this, frame](asio::error_code ec, size_t) {
      if (ec) return;
      queue.pop_front();
      if (!queue.empty()) Write();
    });
  }
  void Read() {
    socket.async_read_some(asio::buffer(buffer), [this](asio::error_code ec, size_t n) {
      if (ec) return;
      assembler.Append(std::span<const uint8_t>(buffer.data(), n));
      while (auto body = assembler.Next()) {
        if (auto m = rooms::DecodeBody(*body)) room.OnMessage(*this, *m);
      }
      Read();
    });
  }
};

// A minimal ENet client; its room's thread services it. Like the game's, it reconnects to the port the
// server names (a server with several loops moves it to its room's loop) and holds its sends meanwhile.
struct UdpClient {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  ENetPeer* moving = nullptr;
  bool movingConnected = false;
  bool resumeSent = false;
  Bytes token;
  std::vector<Bytes> waiting;  // sends held while it moves
  int index = 0;
  bool unsent = false;
  std::vector<rooms::CallArgument> collected;

  ~UdpClient() {
    if (host != nullptr) enet_host_destroy(host);
  }
  void Send(const rooms::Message& m) {
    Bytes body = rooms::EncodeBody(m);
    if (moving != nullptr) return waiting.push_back(std::move(body));
    SendBody(peer, body);
  }
  void SendBody(ENetPeer* to, const Bytes& body) {
    ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(to, 0, packet) != 0) enet_packet_destroy(packet);
    unsent = true;
  }
  // False when the message was about the move and is done with.
  bool Moves(ENetPeer* from, std::span<const uint8_t> body, Samples& samples) {
    auto is = [&](const rooms::Message& kind) { return !body.empty() && body[0] == kind.index() + 1; };
    if (from == moving) {
      if (is(rooms::Resumed{})) {
        enet_peer_disconnect_later(peer, 0);
        peer = moving;
        ++samples.moved;
      } else {
        enet_peer_reset(moving);  // refused: the old connection goes on
      }
      for (const Bytes& b : waiting) SendBody(peer, b);
      waiting.clear();
      moving = nullptr;
      --samples.moving;
      movingConnected = resumeSent = false;
      return false;
    }
    if (from != peer) return false;
    if (moving == nullptr && is(rooms::MoveLink{})) {
      auto m = rooms::DecodeBody(body);
      if (auto* move = m ? std::get_if<rooms::MoveLink>(&*m) : nullptr) {
        ENetAddress to = peer->address;
        to.port = move->port;
        moving = enet_host_connect(host, &to, 1, 0);
        if (moving != nullptr) ++samples.moving;
        token = move->token;
      }
      return false;
    }
    return true;
  }
  void Step() {
    if (moving == nullptr || !movingConnected || resumeSent) return;
    if (peer->reliableDataInTransit != 0 || !enet_list_empty(&peer->sentReliableCommands) ||
        !enet_list_empty(&peer->outgoingCommands))
      return;
    SendBody(moving, rooms::EncodeBody(rooms::Resume{token}));
    resumeSent = true;
  }
};

struct UdpRoom : RoomLogic<UdpClient> {
  using RoomLogic::RoomLogic;
  ENetAddress server{};
  Clock::time_point connectAt{};  // connects are spread out, as players arrive in a real region
  Clock::time_point nextBeat{};
  bool created = false;
};

// Services one UDP client: its connect once its room's time has come, what ENet has for it, its move.
void ServiceUdpClient(UdpRoom& room, UdpClient& c, Samples& samples) {
  if (c.peer == nullptr && Clock::now() >= room.connectAt) {
    c.peer = enet_host_connect(c.host, &room.server, 1, 0);
  }
  ENetEvent e;
  while (enet_host_service(c.host, &e, 0) > 0) {
    if (e.type == ENET_EVENT_TYPE_CONNECT && e.peer == c.moving) {
      c.movingConnected = true;
    } else if (e.type == ENET_EVENT_TYPE_CONNECT) {
      char name[32];
      std::snprintf(name, sizeof name, "r%dp%d", room.id, c.index);
      c.Send(rooms::Hello{rooms::PROTOCOL_REVISION, "QDM1.1", name});
    } else if (e.type == ENET_EVENT_TYPE_RECEIVE) {
      const std::span<const uint8_t> body(e.packet->data, e.packet->dataLength);
      if (c.Moves(e.peer, body, samples)) {
        auto m = rooms::DecodeBody(body);
        if (m) room.OnMessage(c, *m);
      }
      enet_packet_destroy(e.packet);
    } else if (e.type == ENET_EVENT_TYPE_DISCONNECT && e.peer == c.moving) {
      c.moving = nullptr;  // the old connection goes on
      --samples.moving;
      c.movingConnected = c.resumeSent = false;
      for (const Bytes& b : c.waiting) c.SendBody(c.peer, b);
      c.waiting.clear();
    }
  }
  c.Step();
}

// Services one share of the UDP rooms until told to stop. The threads poll: they sleep for the poll time,
// then service every client whose socket holds datagrams, so that a burst is acknowledged in one datagram
// as the game's client does. A thread that waited on its sockets instead would be woken by the server's
// sends, and over loopback the server's core pays for those wake-ups, which a server whose clients are
// on other machines never pays (--poll-us=0 waits, with the gather time of the game's client). Every
// client is also serviced every HOUSEKEEPING for ENet's connects, resends and pings: servicing every idle
// socket in turn made the clients cost more than the server they load, and a client process that falls
// behind holds back acknowledgements, which the server pays for in resends.
void RunUdpRooms(std::vector<UdpRoom*> share, Samples& samples, const std::atomic<bool>& stop,
                 int roomCount) {
  constexpr auto HOUSEKEEPING = std::chrono::milliseconds(10);
  const int poller = epoll_create1(0);
  const bool polling = options.pollUs > 0;
  const bool gathering = !polling && options.gatherUs > 0;
  std::map<UdpClient*, UdpRoom*> roomOf;
  for (UdpRoom* room : share) {
    for (auto& c : room->clients) {
      epoll_event watch{};
      watch.events = EPOLLIN;
      watch.data.ptr = c.get();
      epoll_ctl(poller, EPOLL_CTL_ADD, c->host->socket, &watch);
      roomOf[c.get()] = room;
    }
  }
  std::vector<epoll_event> ready(512);
  auto nextHousekeeping = Clock::now();
  auto nextPoll = Clock::now();
  const auto gather = std::chrono::microseconds(options.gatherUs);
  const auto poll = std::chrono::microseconds(options.pollUs);
  std::deque<std::pair<Clock::time_point, UdpClient*>> due;  // woken clients, in the order they woke
  auto rearm = [poller](UdpClient& c) {
    epoll_event watch{};
    watch.events = EPOLLIN | EPOLLONESHOT;
    watch.data.ptr = &c;
    epoll_ctl(poller, EPOLL_CTL_MOD, c.host->socket, &watch);
  };
  if (gathering) {
    for (auto& [c, room] : roomOf) rearm(*c);
  }
  while (!stop) {
    if (Clock::now() >= nextHousekeeping) {
      nextHousekeeping = Clock::now() + HOUSEKEEPING;
      for (UdpRoom* room : share) {
        for (auto& c : room->clients) ServiceUdpClient(*room, *c, samples);
      }
    } else if (polling) {
      nextPoll = std::max(nextPoll + poll, Clock::now());
      std::this_thread::sleep_until(nextPoll);
      // A few rounds at most, so that beats and housekeeping never wait long behind busy sockets.
      for (int n = static_cast<int>(ready.size()), rounds = 0;
           n == static_cast<int>(ready.size()) && rounds < 4; ++rounds) {
        n = epoll_wait(poller, ready.data(), static_cast<int>(ready.size()), 0);
        for (int i = 0; i < n; ++i) {
          auto* c = static_cast<UdpClient*>(ready[static_cast<size_t>(i)].data.ptr);
          ServiceUdpClient(*roomOf[c], *c, samples);
        }
      }
    } else {
      const int n = epoll_wait(poller, ready.data(), static_cast<int>(ready.size()), 1);
      for (int i = 0; i < n; ++i) {
        auto* c = static_cast<UdpClient*>(ready[static_cast<size_t>(i)].data.ptr);
        if (gathering) {
          due.emplace_back(Clock::now() + gather, c);
        } else {
          ServiceUdpClient(*roomOf[c], *c, samples);
        }
      }
      for (const auto now = Clock::now(); !due.empty() && due.front().first <= now; due.pop_front()) {
        UdpClient& c = *due.front().second;
        ServiceUdpClient(*roomOf[&c], c, samples);
        rearm(c);
      }
    }
    const auto now = Clock::now();
    for (UdpRoom* room : share) {
      if (samples.create && !room->created) {
        room->created = true;
        room->Create();
      }
      if (samples.ticking) {
        if (room->nextBeat == Clock::time_point{}) room->nextBeat = now + PERIOD * room->id / roomCount;
        if (now >= room->nextBeat) {
          room->nextBeat += PERIOD;
          room->Beat();
        }
      }
      for (auto& c : room->clients) {
        if (c->unsent) {
          // As the game's client does: a server a few ms late does not get everything again.
          if (c->peer->roundTripTime < 40) c->peer->roundTripTime = 40;
          enet_host_flush(c->host);
        }
        c->unsent = false;
      }
    }
  }
  close(poller);
}

bool WaitFor(const std::atomic<int>& counter, int target, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (counter.load() < target && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return counter.load() >= target;
}

// The client processes of one run: this one (index 0, which reports) and the others it forked, each with
// every `count`-th room. They fill their rooms, wait for each other, then beat and record together.
struct Party {
  int count = 1;
  int index = 0;
  std::vector<int> up, down;  // index 0: one pipe pair per other process; the others: their own pair
  std::vector<pid_t> others;  // index 0: the processes it forked

  void Reap() {
    for (pid_t pid : others) waitpid(pid, nullptr, 0);
    others.clear();
  }

  bool Mine(int room) const { return room % count == index; }
  static Party Fork(int count) {
    Party p;
    p.count = count;
    for (int k = 1; k < count; ++k) {
      int toParent[2], toChild[2];
      if (pipe(toParent) != 0 || pipe(toChild) != 0) break;
      const pid_t pid = fork();
      if (pid == 0) {
        // Only its own ends, so that it sees the first process's ends close.
        for (int fd : p.up) close(fd);
        for (int fd : p.down) close(fd);
        close(toParent[0]);
        close(toChild[1]);
        Party child;
        child.count = count;
        child.index = k;
        child.up = {toParent[1]};
        child.down = {toChild[0]};
        return child;
      }
      close(toParent[1]);
      close(toChild[0]);
      p.others.push_back(pid);
      p.up.push_back(toParent[0]);
      p.down.push_back(toChild[1]);
    }
    return p;
  }
  // Every process is filled (true) or gave up; then all go on.
  bool Meet(bool ready) {
    char c = ready ? 'r' : 'f';
    if (index != 0) {
      if (write(up[0], &c, 1) != 1 || read(down[0], &c, 1) != 1) return false;
      return c == 'g';
    }
    for (int fd : up) {
      if (read(fd, &c, 1) != 1 || c != 'r') ready = false;
    }
    c = ready ? 'g' : 's';
    for (int fd : down) {
      if (write(fd, &c, 1) != 1) ready = false;
    }
    return ready;
  }
  static void Put(int fd, const std::vector<double>& v) {
    const uint64_t n = v.size();
    if (write(fd, &n, sizeof n) != sizeof n) return;
    const char* at = reinterpret_cast<const char*>(v.data());
    for (size_t left = n * sizeof(double); left > 0;) {
      const ssize_t w = write(fd, at, left);
      if (w <= 0) return;
      at += w;
      left -= static_cast<size_t>(w);
    }
  }
  static void Get(int fd, std::vector<double>& into) {
    uint64_t n = 0;
    if (read(fd, &n, sizeof n) != sizeof n) return;
    std::vector<double> v(n);
    char* at = reinterpret_cast<char*>(v.data());
    for (size_t left = n * sizeof(double); left > 0;) {
      const ssize_t r = read(fd, at, left);
      if (r <= 0) return;
      at += r;
      left -= static_cast<size_t>(r);
    }
    into.insert(into.end(), v.begin(), v.end());
  }
};

// Sets up the rooms through `start`, measures for MEASURE, stops through `stop`, reports. In a process
// of a party other than the first, hands its samples to the first and ends the process.
template <typename R>
void Measure(benchmark::State& state, RoomsServerRun& server, Samples& samples,
             std::vector<std::unique_ptr<R>>& rooms, double rssBefore, const std::function<void()>& stop,
             Party& party) {
  const int clients = static_cast<int>(rooms.size()) * ROOM_SIZE;
  bool ready = WaitFor(samples.welcomed, clients, std::chrono::seconds(30));
  samples.create = true;
  ready = ready && WaitFor(samples.joined, clients, std::chrono::seconds(30));
  // Clients that reconnect to their room's loop do so right after joining, before the game starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (auto end = Clock::now() + std::chrono::seconds(10); samples.moving > 0 && Clock::now() < end;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!ready && party.index != 0) {
    std::fprintf(stderr, "client process %d: %d welcomed, %d joined of %d\n", party.index,
                 samples.welcomed.load(), samples.joined.load(), clients);
  }
  ready = party.Meet(ready);
  if (party.index != 0) {
    if (ready) {
      samples.ticking = true;
      std::this_thread::sleep_for(std::chrono::seconds(1));
      samples.recording = true;
      std::this_thread::sleep_for(MEASURE);
      samples.recording = false;
    }
    stop();
    std::vector<double> stateLeg, relayLeg;
    for (auto& room : rooms) {
      stateLeg.insert(stateLeg.end(), room->state.begin(), room->state.end());
      relayLeg.insert(relayLeg.end(), room->relay.begin(), room->relay.end());
    }
    Party::Put(party.up[0], stateLeg);
    Party::Put(party.up[0], relayLeg);
    _exit(0);  // the server and the benchmark belong to the first process
  }
  if (!ready) {
    stop();
    for (int fd : party.up) close(fd);  // the other processes end when they see the pipes close
    for (int fd : party.down) close(fd);
    party.Reap();
    const std::string why = "the rooms did not fill: " + std::to_string(samples.welcomed.load()) +
                            " welcomed, " + std::to_string(samples.joined.load()) + " joined of " +
                            std::to_string(clients);
    state.SkipWithError(why.c_str());
    return;
  }
  samples.ticking = true;
  // A server whose cores are taken from it for a while (another process, a hypervisor) must come back
  // to its calm figures by the time the measurement starts: one busy thread per loop on its cores.
  std::vector<std::thread> hogs;
  for (int i = 0; options.disturbMs > 0 && !options.serverCpus.empty() && i < options.serverThreads; ++i) {
    hogs.emplace_back([]() {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!PinSelf(options.serverCpus)) return;
      for (const auto end = Clock::now() + std::chrono::milliseconds(options.disturbMs);
           Clock::now() < end;) {
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(1) +
                              std::chrono::milliseconds(options.disturbMs));  // warm up
  for (auto& hog : hogs) hog.join();
  samples.recording = true;
  const double cpuStart = server.CpuSeconds();
  const auto threadsStart = server.ThreadCpuSeconds();
  const auto start = Clock::now();
  std::this_thread::sleep_for(MEASURE);
  const double cpu = server.CpuSeconds() - cpuStart;
  const auto threadsEnd = server.ThreadCpuSeconds();
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  // The busiest and the idlest thread: with several loops, how evenly they share the work.
  double busiest = 0, idlest = -1;
  for (const auto& [tid, seconds] : threadsEnd) {
    auto before = threadsStart.find(tid);
    const double share = (seconds - (before != threadsStart.end() ? before->second : 0)) / wall;
    if (share < 0.01) continue;  // a thread that serves nothing
    busiest = std::max(busiest, share);
    idlest = idlest < 0 ? share : std::min(idlest, share);
  }
  samples.recording = false;
  const double rss = server.RssKb();
  stop();

  std::vector<double> stateLeg, relayLeg, all;
  for (auto& room : rooms) {
    stateLeg.insert(stateLeg.end(), room->state.begin(), room->state.end());
    relayLeg.insert(relayLeg.end(), room->relay.begin(), room->relay.end());
  }
  for (int fd : party.up) {
    Party::Get(fd, stateLeg);
    Party::Get(fd, relayLeg);
  }
  for (int fd : party.up) close(fd);
  for (int fd : party.down) close(fd);
  party.Reap();
  const int allClients = clients * party.count;
  all = stateLeg;
  all.insert(all.end(), relayLeg.begin(), relayLeg.end());
  state.counters["clients"] = allClients;
  state.counters["p99_ms"] = Percentile(all, 0.99);
  state.counters["p99_state_ms"] = Percentile(stateLeg, 0.99);
  state.counters["p99_relay_ms"] = Percentile(relayLeg, 0.99);
  state.counters["p50_ms"] = Percentile(all, 0.5);
  state.counters["server_cpu_core"] = cpu / wall;
  state.counters["busiest_loop_core"] = busiest;
  state.counters["idlest_loop_core"] = std::max(idlest, 0.0);
  // The capacity figure: milliseconds of server CPU per second of one room, and rooms per core.
  const double roomTotal = static_cast<double>(allClients / ROOM_SIZE);
  state.counters["server_cpu_ms_per_room_s"] = cpu / wall * 1000 / roomTotal;
  state.counters["rooms_per_core"] = roomTotal / std::max(cpu / wall, 1e-9);
  state.counters["server_kb_per_client"] = (rss - rssBefore) / allClients;
  state.counters["samples"] = static_cast<double>(all.size());
  state.counters["reconnected"] = samples.moved.load();
}

void BM_RoomsLoadTcp(benchmark::State& state) {
  RaiseFileLimit();
  const int roomCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RoomsServerRun server(roomCount * ROOM_SIZE, options.serverCpus, options.serverThreads);
    if (server.tcpPort == 0) return state.SkipWithError("the rooms server did not start");
    Party party = Party::Fork(options.clientProcesses);
    const double rssBefore = server.RssKb();
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (int i = 0; i < options.clientThreads; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    Samples samples;
    std::vector<std::unique_ptr<TcpRoom>> rooms;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.tcpPort);
    for (int r = 0; r < roomCount; ++r) {
      if (!party.Mine(r)) continue;
      auto& io = *contexts[static_cast<size_t>(r % options.clientThreads)];
      auto room = std::make_unique<TcpRoom>(io, r, samples);
      for (int i = 0; i < ROOM_SIZE; ++i) {
        auto client = std::make_unique<TcpClient>(io, *room, i);
        asio::error_code ec;
        client->socket.connect(endpoint, ec);
        if (ec) return state.SkipWithError("connect failed (file limit?)");
        client->socket.set_option(asio::ip::tcp::no_delay(true));
        char name[32];
        std::snprintf(name, sizeof name, "r%dp%d", r, i);
        client->Send(rooms::Hello{rooms::PROTOCOL_REVISION, "QDM1.1", name});
        client->Read();
        room->clients.push_back(std::move(client));
      }
      rooms.push_back(std::move(room));
    }
    std::vector<std::thread> threads;
    for (auto& io : contexts) {
      threads.emplace_back([&io]() {
        auto guard = asio::make_work_guard(*io);
        io->run();
      });
    }
    // The event loops create the rooms and start the beats once the samples say so.
    std::thread starter([&]() {
      WaitFor(samples.welcomed, static_cast<int>(rooms.size()) * ROOM_SIZE, std::chrono::seconds(30));
      while (!samples.create) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      for (auto& room : rooms) asio::post(room->io, [&room]() { room->Create(); });
      while (!samples.ticking) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      for (auto& room : rooms) {
        // Spread the rooms' beats over the period, as real rooms would be.
        asio::post(room->io, [&room, roomCount]() {
          room->timer.expires_after(PERIOD * room->id / roomCount);
          room->timer.async_wait([&room](asio::error_code ec) {
            if (!ec) room->Tick();
          });
        });
      }
    });
    Measure(
        state, server, samples, rooms, rssBefore,
        [&]() {
          samples.create = samples.ticking = true;  // lets the starter end
          starter.join();
          for (auto& io : contexts) io->stop();
          for (auto& t : threads) t.join();
        },
        party);
  }
}

void BM_RoomsLoadUdp(benchmark::State& state) {
  RaiseFileLimit();
  static const bool enetReady = enet_initialize() == 0;
  const int roomCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RoomsServerRun server(roomCount * ROOM_SIZE, options.serverCpus, options.serverThreads);
    if (server.udpPort == 0 || !enetReady) return state.SkipWithError("the rooms server did not start");
    Party party = Party::Fork(options.clientProcesses);
    const double rssBefore = server.RssKb();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = server.udpPort;
    Samples samples;
    std::vector<std::unique_ptr<UdpRoom>> rooms;
    for (int r = 0; r < roomCount; ++r) {
      if (!party.Mine(r)) continue;
      auto room = std::make_unique<UdpRoom>(r, samples);
      room->server = address;
      room->connectAt = Clock::now() + std::chrono::milliseconds(5 * r);
      for (int i = 0; i < ROOM_SIZE; ++i) {
        auto client = std::make_unique<UdpClient>();
        client->index = i;
        client->host = enet_host_create(nullptr, 2, 1, 0, 0);
        if (client->host == nullptr) return state.SkipWithError("no UDP socket (file limit?)");
        room->clients.push_back(std::move(client));
      }
      rooms.push_back(std::move(room));
    }
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < options.clientThreads; ++t) {
      std::vector<UdpRoom*> share;
      for (size_t r = static_cast<size_t>(t); r < rooms.size(); r += options.clientThreads)
        share.push_back(rooms[r].get());
      threads.emplace_back(RunUdpRooms, share, std::ref(samples), std::cref(stopping), roomCount);
    }
    Measure(
        state, server, samples, rooms, rssBefore,
        [&]() {
          stopping = true;
          for (auto& t : threads) t.join();
        },
        party);
  }
}

void RoomCounts(benchmark::internal::Benchmark* b) {
  for (int r : options.rooms) b->Arg(r);
  b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) { return OptionValue(arg, name); };
    if (auto v = value("--gather-us")) {
      options.gatherUs = std::max(0, std::stoi(*v));
    } else if (auto v = value("--poll-us")) {
      options.pollUs = std::max(0, std::stoi(*v));
    } else if (auto v = value("--disturb-ms")) {
      options.disturbMs = std::max(0, std::stoi(*v));
    } else if (auto v = value("--rooms")) {
      options.rooms = ParseList(*v);
    } else if (auto v = value("--client-processes")) {
      options.clientProcesses = std::max(1, std::stoi(*v));
    } else if (!options.Take(arg)) {
      rest.push_back(argv[i]);
    }
  }
  if (!options.PinClients()) return 2;
  benchmark::RegisterBenchmark("BM_RoomsLoadTcp", BM_RoomsLoadTcp)->Apply(RoomCounts);
  benchmark::RegisterBenchmark("BM_RoomsLoadUdp", BM_RoomsLoadUdp)->Apply(RoomCounts);
  return RunBenchmarks(std::move(rest));
}
