#pragma once

#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <set>

#include "services/rooms/RoomsServer.h"
#include "services/rooms/SendBudget.h"

namespace rooms_server {

// Accepts TCP connections and feeds their length-prefixed frames to the server.
class TcpTransport {
 public:
  using Clock = std::function<double()>;
  TcpTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock);
  // False with the reason in `error` when the address cannot be bound (taken, not ours, ...).
  bool Listen(const std::string& host, uint16_t port, std::string& error);
  uint16_t Port() const;
  void Stop();

 private:
  class Connection;
  void Accept();
  Connection* Largest() const;

  RoomsServer& server;
  SendBudget& budget;
  std::set<Connection*> live;
  Clock clock;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer retry;
};

}  // namespace rooms_server
