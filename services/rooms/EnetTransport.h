#pragma once

#include <enet/enet.h>

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "services/rooms/RoomsServer.h"

namespace rooms_server {

// Serves ENet peers on UDP: one reliable ordered channel, one packet per message body. ENet's socket is
// watched by the event loop, so UDP and TCP clients share the server's single thread.
class EnetTransport {
 public:
  using Clock = std::function<double()>;
  EnetTransport(asio::io_context& io, RoomsServer& server, Clock clock);
  ~EnetTransport();
  bool Listen(const std::string& host, uint16_t port);
  uint16_t Port() const;
  void Stop();

 private:
  void Watch();
  void Service();
  void Handle(ENetEvent& event);
  void ScheduleFlush();

  asio::io_context& io;
  RoomsServer& server;
  Clock clock;
  ENetHost* host = nullptr;
  asio::posix::stream_descriptor socketWatch;
  asio::steady_timer housekeeping;
  asio::steady_timer soon;
  std::chrono::steady_clock::time_point lastService{};
  std::map<uint64_t, ENetPeer*> peers;
  bool flushPending = false;
  bool stopped = false;
};

}  // namespace rooms_server
