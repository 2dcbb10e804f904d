#pragma once

#include <enet/enet.h>

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "services/rooms/RoomsServer.h"
#include "services/rooms/SendBudget.h"

namespace rooms_server {

// Serves ENet peers on UDP: one reliable ordered channel, one packet per message body. ENet's socket is
// watched by the event loop, so UDP and TCP clients share the server's single thread.
class EnetTransport {
 public:
  using Clock = std::function<double()>;
  EnetTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock);
  ~EnetTransport();
  // False with the reason in `error` when the address cannot be bound.
  bool Listen(const std::string& host, uint16_t port, std::string& error);
  uint16_t Port() const;
  void Stop();

 private:
  void Watch();
  void Service();
  void Handle(ENetEvent& event);
  void ScheduleFlush();
  void SendTo(uint64_t id, const std::vector<uint8_t>& body);
  // Lets a peer go at once, with what it held; the server hears of it from the event loop.
  void Drop(uint64_t id, const std::string& why);
  void Released(uint64_t id, size_t bytes);
  static void PacketFreed(ENetPacket* packet);

  struct PeerState {
    ENetPeer* peer = nullptr;
    size_t backlog = 0;  // bytes sent to it that it has not acknowledged yet
  };
  struct PacketNote {
    EnetTransport* transport;
    uint64_t id;
    size_t bytes;
  };

  asio::io_context& io;
  RoomsServer& server;
  SendBudget& budget;
  Clock clock;
  ENetHost* host = nullptr;
  asio::posix::stream_descriptor socketWatch;
  asio::steady_timer housekeeping;
  asio::steady_timer soon;
  std::chrono::steady_clock::time_point lastService{};
  std::map<uint64_t, PeerState> peers;
  bool flushPending = false;
  bool stopped = false;
};

}  // namespace rooms_server
