// cubewar-rooms: the realtime rooms server. Prints "listening tcp PORT udp PORT" once it is ready.
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "services/rooms/CallTable.h"
#include "services/rooms/EnetTransport.h"
#include "services/rooms/LoopLoad.h"
#include "services/rooms/RoomsConfig.h"
#include "services/rooms/RoomsHub.h"
#include "services/rooms/RoomsServer.h"
#include "services/rooms/SendBudget.h"
#include "services/rooms/SmallBlockCache.h"
#include "services/rooms/TcpTransport.h"

using namespace rooms_server;

namespace {

constexpr const char* PROGRAM = "cubewar-rooms";

// One event loop: its server, its transports and its ticks. Runs on one thread.
struct Loop {
  Loop(const RoomsConfig& config, RoomsHub& hub, int index, int count, const std::function<double()>& clock)
      : server(config, CallTable::Game(), hub, index),
        budget(config.maxBacklogTotal / static_cast<size_t>(count)),
        tcp(io, server, budget, clock),
        udp(io, server, budget, clock),
        clock(clock),
        hub(hub),
        index(index) {}

  void Start() { Tick(); }
  // The tick also measures the loop's load: how late it fires, and the thread's CPU time.
  void Tick() {
    ticker.expires_after(std::chrono::milliseconds(20));
    ticker.async_wait([this](asio::error_code ec) {
      if (ec) return;
      const double late =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - ticker.expiry()).count();
      const double now = clock();
      if (load.Tick(now, LoopLoad::ThreadCpuSeconds(), late)) hub.SetLoad(index, load.Cpu(), load.Lag());
      server.Tick(now);
      Tick();
    });
  }
  void Stop() {
    ticker.cancel();
    tcp.Stop();
    udp.Stop();
    io.stop();
  }

  asio::io_context io{1};
  RoomsServer server;
  SendBudget budget;
  TcpTransport tcp;
  EnetTransport udp;
  asio::steady_timer ticker{io};
  std::function<double()> clock;
  RoomsHub& hub;
  int index;
  LoopLoad load;
};

}  // namespace

int main(int argc, char** argv) {
  // Before anything makes an ENet object (see SmallBlockCache).
  if (!SmallBlockCache::UseForEnet()) {
    std::fprintf(stderr, "%s: ENet failed to start\n", PROGRAM);
    return 1;
  }
  // Every line this process writes names it, so that its log can share a terminal or a file.
  engine::Log::SetSink([](engine::LogLevel level, std::string_view subject, std::string_view message) {
    static const char* const names[] = {"debug", "info", "warning", "error"};
    std::fprintf(stderr, "%s: [%s] %.*s: %.*s\n", PROGRAM, names[static_cast<int>(level)],
                 static_cast<int>(subject.size()), subject.data(), static_cast<int>(message.size()),
                 message.data());
  });
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.config) {
    if (parsed.isHelp) {
      std::fputs(parsed.text.c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "%s: %s (see %s --help)\n", PROGRAM, parsed.text.c_str(), PROGRAM);
    return 2;
  }
  const RoomsConfig config = *parsed.config;
  const auto start = std::chrono::steady_clock::now();
  const std::function<double()> clock = [start]() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };

  // One event loop per thread, each with its own server, transports and share of the send budget;
  // loop 0 listens for TCP and deals the connections out, every loop has UDP hosts on the one port.
  const int threads = config.directoryOnly ? 1 : config.threads;
  RoomsHub hub(config.maxConnections, config.maxPerAddress, config.guessesPerAddress,
               config.guessWindowSeconds);
  hub.SetLoadLimits(config.shedCpu, config.shedLagMs / 1000);
  std::vector<std::unique_ptr<Loop>> loops;
  for (int i = 0; i < threads; ++i) {
    loops.push_back(std::make_unique<Loop>(config, hub, i, threads, clock));
    hub.AddLoop(&loops.back()->io, loops.back()->server);
  }
  std::vector<TcpTransport*> tcps;
  for (auto& l : loops) tcps.push_back(&l->tcp);
  if (threads > 1) {
    for (auto& l : loops) l->tcp.DealTo(tcps, hub);
  }
  std::string error;
  if (!loops[0]->tcp.Listen(config.host, config.tcpPort, error)) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
    return 1;
  }
  const uint16_t udpWanted = config.udpPort.value_or(config.tcpPort);
  // The kernel spreads the clients' addresses evenly over every host of the port.
  const size_t hostsPerLoop = EnetTransport::HostsFor((config.maxConnections + threads - 1) / threads);
  const size_t peersPerHost =
      EnetTransport::PeersPerHost(config.maxConnections, hostsPerLoop * static_cast<size_t>(threads));
  for (auto& l : loops) {
    const bool first = l.get() == loops[0].get();
    if (!l->udp.Listen(config.host, first ? udpWanted : loops[0]->udp.Port(), hostsPerLoop, peersPerHost,
                       first, error)) {
      std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
      return 1;
    }
  }

  // With several loops each has a port of its own, where UDP clients of its rooms reconnect: loop i's
  // is the configured first one plus i, or a free one.
  for (size_t i = 0; threads > 1 && i < loops.size(); ++i) {
    const uint16_t port = config.loopUdpPorts ? static_cast<uint16_t>(*config.loopUdpPorts + i) : uint16_t{0};
    if (!loops[i]->udp.ListenDirect(config.host, port, hostsPerLoop, error)) {
      std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
      return 1;
    }
    hub.SetDirectPort(static_cast<int>(i), loops[i]->udp.DirectPort());
  }

  // The stop signals are caught before anyone is told that the server listens.
  asio::io_context& io = loops[0]->io;
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](asio::error_code, int) {
    engine::Log::Info("RoomsServer", "stopping");
    for (auto& l : loops) {
      Loop* loop = l.get();
      asio::post(loop->io, [loop]() { loop->Stop(); });
    }
  });
  for (size_t i = 0; i < loops.size(); ++i) {
    loops[i]->udp.ReportAs(static_cast<int>(i));
    if (threads > 1) loops[i]->udp.PollWhenBusy();
  }
  for (auto& l : loops) l->Start();

  std::printf("listening tcp %u udp %u\n", static_cast<unsigned>(loops[0]->tcp.Port()),
              static_cast<unsigned>(loops[0]->udp.Port()));
  std::fflush(stdout);
  engine::Log::Info("RoomsServer",
                    std::string(config.directoryOnly ? "directory" : "region " + config.region) + " on " +
                        config.host + (threads > 1 ? " with " + std::to_string(threads) + " loops" : ""));
  std::vector<std::thread> others;
  for (size_t i = 1; i < loops.size(); ++i) {
    Loop* loop = loops[i].get();
    others.emplace_back([loop]() { loop->io.run(); });
  }
  io.run();
  for (auto& t : others) t.join();
  return 0;
}
