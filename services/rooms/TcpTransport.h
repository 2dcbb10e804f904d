#pragma once

#include <asio.hpp>
#include <cstdint>
#include <functional>

#include "services/rooms/RoomsServer.h"

namespace rooms_server {

// Accepts TCP connections and feeds their length-prefixed frames to the server.
class TcpTransport {
 public:
  using Clock = std::function<double()>;
  TcpTransport(asio::io_context& io, RoomsServer& server, Clock clock);
  // False with the reason logged when the address cannot be bound.
  bool Listen(const std::string& host, uint16_t port);
  uint16_t Port() const;
  void Stop();

 private:
  class Connection;
  void Accept();

  asio::io_context& io;
  RoomsServer& server;
  Clock clock;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer retry;
};

}  // namespace rooms_server
