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
#include "services/rooms/TcpTransport.h"

using namespace rooms_server;

namespace {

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
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.config) {
    std::fprintf(parsed.isHelp ? stdout : stderr, "%s%s", parsed.text.c_str(), parsed.isHelp ? "" : "\n");
    return parsed.isHelp ? 0 : 2;
  }
  const RoomsConfig config = *parsed.config;
  const auto start = std::chrono::steady_clock::now();
  const std::function<double()> clock = [start]() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };

  asio::io_context io(1);
  RoomsServer server(config, CallTable::Game());
  TcpTransport tcp(io, server, clock);
  EnetTransport udp(io, server, clock);
  if (!tcp.Listen(config.host, config.tcpPort)) return 1;
  const uint16_t udpWanted = config.udpPort.value_or(config.tcpPort);
  if (!udp.Listen(config.host, udpWanted)) return 1;

  std::printf("listening tcp %u udp %u\n", static_cast<unsigned>(tcp.Port()),
              static_cast<unsigned>(udp.Port()));
  std::fflush(stdout);
  engine::Log::Info(
      "RoomsServer",
      std::string(config.directoryOnly ? "directory" : "region " + config.region) + " on " + config.host);

  asio::steady_timer ticker(io);
  ScheduleTick(ticker, server, clock);
  asio::signal_set signals(io, SIGINT, SIGTERM);
  signals.async_wait([&](asio::error_code, int) {
    engine::Log::Info("RoomsServer", "stopping");
    ticker.cancel();
    tcp.Stop();
    udp.Stop();
    io.stop();
  });
  io.run();
  return 0;
}
