// Load on one rooms server process over loopback TCP: R rooms of 16 clients. Every client sends a 300-byte
// state call to its master every 0.2 s; every master relays what it collected to all every 0.2 s.
// Reports the p99 of the server hop (send to arrival) for both legs, the server's CPU share of one
// core, and its resident memory per client.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/FrameAssembler.h"
#include "engine/net/RoomsMessages.h"

extern char** environ;

namespace {

namespace rooms = engine::rooms;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

constexpr int ROOM_SIZE = 16;
constexpr auto PERIOD = std::chrono::milliseconds(200);
constexpr auto MEASURE = std::chrono::seconds(4);
constexpr int THREADS = 4;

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

// The server executable, built next to this benchmark.
struct Server {
  pid_t pid = -1;
  uint16_t port = 0;

  Server() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return;
    self[n] = 0;
    std::string path(self);
    path = path.substr(0, path.rfind('/')) + "/../services/rooms/cubewar-rooms";
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {path,    "--port",      "0",   "--udp-port", "0", "--max-connections",
                                     "16000", "--max-rooms", "4096"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    char c;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    unsigned tcp = 0, udp = 0;
    if (std::sscanf(line.c_str(), "listening tcp %u udp %u", &tcp, &udp) == 2)
      port = static_cast<uint16_t>(tcp);
  }
  ~Server() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stod(f);
      if (i == 15) stime = std::stod(f);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  double RssKb() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
  }
};

struct Room;

// A minimal client: one socket on a shared event loop, the protocol codec, nothing else.
struct Client {
  Client(asio::io_context& io, Room& room, int index) : socket(io), room(room), index(index) {}
  asio::ip::tcp::socket socket;
  Room& room;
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
  void Read();
};

struct Samples {
  std::mutex mutex;
  std::vector<double> state, relay;
  std::atomic<bool> recording{false};
};

struct Room {
  Room(asio::io_context& io, int id, Samples& samples) : io(io), timer(io), id(id), samples(samples) {}
  asio::io_context& io;
  asio::steady_timer timer;
  int id;
  Samples& samples;
  std::string roomId;
  std::vector<std::unique_ptr<Client>> clients;
  std::atomic<int>* welcomed = nullptr;
  std::atomic<int>* joined = nullptr;
  std::vector<double> state, relay;

  void OnMessage(Client& c, rooms::Message& m) {
    if (std::holds_alternative<rooms::Welcome>(m)) {
      ++*welcomed;
    } else if (auto* j = std::get_if<rooms::Joined>(&m)) {
      ++*joined;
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

  void Tick() {
    timer.expires_after(PERIOD);
    timer.async_wait([this](asio::error_code ec) {
      if (ec) return;
      for (size_t i = 1; i < clients.size(); ++i) {
        clients[i]->Send(rooms::SendCall{"OnMsgUpdatePlayer", rooms::CallTarget::Master, "", Stamped(300)});
      }
      Client& master = *clients[0];
      // The batch as the game sends it: every collected state, here behind a fresh time stamp.
      Bytes batch = Stamped(8);
      for (const auto& a : master.collected) {
        const Bytes& b = std::get<Bytes>(a);
        batch.insert(batch.end(), b.begin(), b.end());
      }
      master.collected.clear();
      master.Send(rooms::SendCall{"OnMsgUpdatePlayers", rooms::CallTarget::All, "", std::move(batch)});
      Tick();
    });
  }
};

void Client::Read() {
  socket.async_read_some(asio::buffer(buffer), [this](asio::error_code ec, size_t n) {
    if (ec) return;
    assembler.Append(std::span<const uint8_t>(buffer.data(), n));
    while (auto body = assembler.Next()) {
      if (auto m = rooms::DecodeBody(*body)) room.OnMessage(*this, *m);
    }
    Read();
  });
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return -1;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

bool WaitFor(const std::atomic<int>& counter, int target, std::chrono::seconds limit) {
  const auto end = Clock::now() + limit;
  while (counter.load() < target && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return counter.load() >= target;
}

void BM_RoomsLoad(benchmark::State& state) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  const int roomCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Server server;
    if (server.port == 0) {
      state.SkipWithError("the rooms server did not start");
      return;
    }
    const double rssBefore = server.RssKb();
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (int i = 0; i < THREADS; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    Samples samples;
    std::atomic<int> welcomed{0}, joined{0};
    std::vector<std::unique_ptr<Room>> rooms;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.port);
    for (int r = 0; r < roomCount; ++r) {
      auto& io = *contexts[static_cast<size_t>(r % THREADS)];
      auto room = std::make_unique<Room>(io, r, samples);
      room->welcomed = &welcomed;
      room->joined = &joined;
      for (int i = 0; i < ROOM_SIZE; ++i) {
        auto client = std::make_unique<Client>(io, *room, i);
        asio::error_code ec;
        client->socket.connect(endpoint, ec);
        if (ec) {
          state.SkipWithError("connect failed (file limit?)");
          return;
        }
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
    const int clients = roomCount * ROOM_SIZE;
    bool ready = WaitFor(welcomed, clients, std::chrono::seconds(30));
    for (auto& room : rooms) {
      asio::post(room->io, [&room]() {
        room->clients[0]->Send(
            rooms::CreateRoom{ROOM_SIZE, true, true, {{"MapName", "SandStorm"}}, {"MapName"}, ""});
      });
    }
    ready = ready && WaitFor(joined, clients, std::chrono::seconds(30));
    if (!ready) {
      for (auto& io : contexts) io->stop();
      for (auto& t : threads) t.join();
      state.SkipWithError("the rooms did not fill");
      return;
    }
    for (auto& room : rooms) {
      // Spread the rooms' beats over the period, as real rooms would be.
      asio::post(room->io, [&room, roomCount]() {
        room->timer.expires_after(PERIOD * room->id / roomCount);
        room->timer.async_wait([&room](asio::error_code ec) {
          if (!ec) room->Tick();
        });
      });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm up
    samples.recording = true;
    const double cpuStart = server.CpuSeconds();
    const auto start = Clock::now();
    std::this_thread::sleep_for(MEASURE);
    const double cpu = server.CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    samples.recording = false;
    const double rss = server.RssKb();
    for (auto& io : contexts) io->stop();
    for (auto& t : threads) t.join();

    std::vector<double> stateLeg, relayLeg, all;
    for (auto& room : rooms) {
      stateLeg.insert(stateLeg.end(), room->state.begin(), room->state.end());
      relayLeg.insert(relayLeg.end(), room->relay.begin(), room->relay.end());
    }
    all = stateLeg;
    all.insert(all.end(), relayLeg.begin(), relayLeg.end());
    state.counters["clients"] = clients;
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["p99_state_ms"] = Percentile(stateLeg, 0.99);
    state.counters["p99_relay_ms"] = Percentile(relayLeg, 0.99);
    state.counters["p50_ms"] = Percentile(all, 0.5);
    state.counters["server_cpu_core"] = cpu / wall;
    state.counters["server_cpu_us_per_client_s"] = cpu / wall / clients * 1e6;
    state.counters["server_kb_per_client"] = (rss - rssBefore) / clients;
    state.counters["samples"] = static_cast<double>(all.size());
  }
}

BENCHMARK(BM_RoomsLoad)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
