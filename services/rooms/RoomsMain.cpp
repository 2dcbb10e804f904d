// cubewar-rooms: the realtime rooms server. Prints "listening tcp PORT udp PORT" once it is ready.
#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/rooms/CallTable.h"
#include "services/rooms/EnetTransport.h"
#include "services/rooms/RoomsConfig.h"
#include "services/rooms/RoomsServer.h"
#include "services/rooms/SendBudget.h"
#include "services/rooms/TcpTransport.h"

using namespace rooms_server;

namespace {

constexpr const char* PROGRAM = "cubewar-rooms";

void ScheduleTick(asio::steady_timer& timer, RoomsServer& server, const std::function<double()>& clock) {
  timer.expires_after(std::chrono::milliseconds(20));
  timer.async_wait([&timer, &server, &clock](asio::error_code ec) {
    if (ec) return;
    server.Tick(clock());
    ScheduleTick(timer, server, clock);
  });
}

}  // namespace

int main(int argc, char** argv) {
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

  asio::io_context io(1);
  RoomsServer server(config, CallTable::Game());
  SendBudget budget(config.maxBacklogTotal);
  TcpTransport tcp(io, server, budget, clock);
  EnetTransport udp(io, server, budget, clock);
  std::string error;
  if (!tcp.Listen(config.host, config.tcpPort, error)) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
    return 1;
  }
  const uint16_t udpWanted = config.udpPort.value_or(config.tcpPort);
  if (!udp.Listen(config.host, udpWanted, EnetTransport::HostsFor(config.maxConnections), true, error)) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, error.c_str());
    return 1;
  }

  // The stop signals are caught before anyone is told that the server listens.
  asio::steady_timer ticker(io);
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](asio::error_code, int) {
    engine::Log::Info("RoomsServer", "stopping");
    ticker.cancel();
    tcp.Stop();
    udp.Stop();
    io.stop();
  });
  ScheduleTick(ticker, server, clock);

  std::printf("listening tcp %u udp %u\n", static_cast<unsigned>(tcp.Port()),
              static_cast<unsigned>(udp.Port()));
  std::fflush(stdout);
  engine::Log::Info(
      "RoomsServer",
      std::string(config.directoryOnly ? "directory" : "region " + config.region) + " on " + config.host);
  io.run();
  return 0;
}
