// A full lobby on one rooms server process over loopback TCP (BM_RoomsLobbyTcp): 1,000 rooms of 16 listed
// properties (about 4 KiB each), then 1,000 clients say hello at once, then the room on the first page
// changes 20 times a second for 2 s while they all watch that page. Reports the p99 from connecting to
// the first page, the bytes one client receives for its hello and per second of changes, and the
// server's CPU for each phase. Options before Google Benchmark's own: --server-cpus=LIST (the server
// runs under taskset -c LIST), --client-cpus=LIST (this process's cores), --server-threads=N (the
// server's --threads), --client-threads=N (default 4).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/LoadTools.h"
#include "bench/RoomsServerRun.h"
#include "engine/net/FrameAssembler.h"
#include "engine/net/RoomsMessages.h"
#include "tests/services/rooms/RoomFiller.h"

namespace {

namespace rooms = engine::rooms;
using namespace load_tools;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// What the command line set for this run.
Placement options;

// A client of the lobby: hello, then it reads and counts what it is sent.
struct LobbyClient {
  explicit LobbyClient(asio::io_context& io) : socket(io) {}
  asio::ip::tcp::socket socket;
  rooms::FrameAssembler assembler;
  std::array<uint8_t, 64 * 1024> buffer{};
  std::deque<std::shared_ptr<Bytes>> queue;
  Clock::time_point started{};
  std::atomic<double> firstPageMs{-1};
  std::atomic<uint64_t> bytes{0};
  std::atomic<bool> lost{false};
  std::atomic<bool> inRoom{false};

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
  // Connects, says hello and sends `then`, if any.
  void Start(const asio::ip::tcp::endpoint& endpoint, const std::string& name,
             std::optional<rooms::Message> then = {}) {
    started = Clock::now();
    socket.async_connect(endpoint, [this, name, then = std::move(then)](asio::error_code ec) {
      if (ec) {
        lost = true;
        return;
      }
      socket.set_option(asio::ip::tcp::no_delay(true));
      Send(rooms::Hello{rooms::PROTOCOL_REVISION, "QDM1.1", name});
      if (then) Send(*then);
      Read();
    });
  }
  void Read() {
    socket.async_read_some(asio::buffer(buffer), [this](asio::error_code ec, size_t n) {
      if (ec) {
        lost = true;
        return;
      }
      bytes += n;
      assembler.Append(std::span<const uint8_t>(buffer.data(), n));
      while (auto body = assembler.Next()) {
        auto m = rooms::DecodeBody(*body);
        if (!m) continue;
        if (std::holds_alternative<rooms::RoomPage>(*m) && firstPageMs < 0) {
          firstPageMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        }
        if (std::holds_alternative<rooms::Joined>(*m)) inRoom = true;
        if (std::holds_alternative<rooms::Kicked>(*m)) lost = true;
      }
      Read();
    });
  }
};

// A numbered text (snprintf keeps GCC's -Wrestrict quiet about string concatenation in Release).
std::string Numbered(const char* prefix, int n) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%d", prefix, n);
  return text;
}

void BM_RoomsLobbyTcp(benchmark::State& state) {
  RaiseFileLimit();
  const int roomCount = static_cast<int>(state.range(0));
  constexpr int WATCHERS = 1000;
  for (auto _ : state) {
    RoomsServerRun server(0, options.serverCpus, options.serverThreads);
    if (server.tcpPort == 0) return state.SkipWithError("the rooms server did not start");
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.tcpPort);
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (int i = 0; i < options.clientThreads; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    std::vector<std::thread> threads;
    for (auto& io : contexts) {
      threads.emplace_back([&io]() {
        auto guard = asio::make_work_guard(*io);
        io->run();
      });
    }
    auto stopAll = [&]() {
      for (auto& io : contexts) io->stop();
      for (auto& t : threads) t.join();
    };
    const auto sixteen = [](int n) {
      rooms::RoomProperties p{{"RoomName", Numbered("Room ", n)}};
      for (int k = 1; k < 16; ++k) p[Numbered("Key", k)] = std::string(250, static_cast<char>('a' + k));
      return p;
    };
    // The room that changes is made first, so it heads the first page.
    LobbyClient churn(*contexts[0]);
    rooms::CreateRoom create{8, true, true, sixteen(-1), {"Password"}, ""};
    for (const auto& [key, value] : create.properties) create.lobbyKeys.push_back(key);
    asio::post(*contexts[0], [&]() { churn.Start(endpoint, "churn", create); });
    auto until = [](const std::function<bool()>& done, std::chrono::seconds limit) {
      const auto end = Clock::now() + limit;
      while (!done() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return done();
    };
    if (!until([&] { return churn.inRoom.load(); }, std::chrono::seconds(10))) {
      stopAll();
      return state.SkipWithError("the changing room was not made");
    }
    RoomFiller filler(server.tcpPort, "QDM1.1");
    if (!filler.Fill(roomCount - 1, sixteen, std::chrono::seconds(60))) {
      stopAll();
      return state.SkipWithError("the lobby did not fill");
    }

    std::vector<std::unique_ptr<LobbyClient>> watchers;
    const double helloCpu = server.CpuSeconds();
    for (int i = 0; i < WATCHERS; ++i) {
      auto& io = *contexts[static_cast<size_t>(i % options.clientThreads)];
      watchers.push_back(std::make_unique<LobbyClient>(io));
      LobbyClient* w = watchers.back().get();
      asio::post(io, [w, endpoint, i]() { w->Start(endpoint, Numbered("w", i)); });
    }
    const bool welcomed = until(
        [&] {
          return std::all_of(watchers.begin(), watchers.end(),
                             [](const auto& w) { return w->firstPageMs >= 0 || w->lost; });
        },
        std::chrono::seconds(60));
    const double helloCpuUsed = server.CpuSeconds() - helloCpu;
    std::vector<double> helloMs;
    uint64_t helloBytes = 0;
    for (const auto& w : watchers) {
      helloMs.push_back(w->firstPageMs);
      helloBytes += w->bytes;
    }

    uint64_t before = 0;
    for (const auto& w : watchers) before += w->bytes;
    const double churnCpu = server.CpuSeconds();
    const auto churnStart = Clock::now();
    for (int beat = 0; beat < 40; ++beat) {
      asio::post(*contexts[0], [&churn, beat]() {
        churn.Send(rooms::SetRoomProperties{{{"Key1", Numbered("changed ", beat)}}});
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last pages arrive
    const double churnSeconds = std::chrono::duration<double>(Clock::now() - churnStart).count();
    const double churnCpuUsed = server.CpuSeconds() - churnCpu;
    uint64_t after = 0;
    int lost = 0;
    for (const auto& w : watchers) {
      after += w->bytes;
      lost += w->lost ? 1 : 0;
    }
    stopAll();
    if (!welcomed) return state.SkipWithError("not every watcher got its first page");
    state.counters["rooms"] = roomCount;
    state.counters["hello_p50_ms"] = Percentile(helloMs, 0.5);
    state.counters["hello_p99_ms"] = Percentile(helloMs, 0.99);
    state.counters["hello_kb_per_client"] = static_cast<double>(helloBytes) / WATCHERS / 1024;
    state.counters["hello_cpu_ms_per_client"] = helloCpuUsed * 1000 / WATCHERS;
    state.counters["churn_kb_per_client_s"] =
        static_cast<double>(after - before) / WATCHERS / 1024 / churnSeconds;
    state.counters["churn_server_cpu_core"] = churnCpuUsed / churnSeconds;
    state.counters["lost_clients"] = lost + filler.Lost();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!options.Take(arg)) rest.push_back(argv[i]);
  }
  if (!options.PinClients()) return 2;
  benchmark::RegisterBenchmark("BM_RoomsLobbyTcp", BM_RoomsLobbyTcp)
      ->Arg(1000)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return RunBenchmarks(std::move(rest));
}
