#pragma once

#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "services/rooms/RoomsServer.h"
#include "services/rooms/SendBudget.h"

namespace rooms_server {

// Accepts TCP connections and feeds their length-prefixed frames to the server of its loop. With
// several loops, the one that listens deals the accepted connections out to all of them in turn, and a
// connection whose client joins a room of another loop moves there (its descriptor and unread bytes).
class TcpTransport {
 public:
  using Clock = std::function<double()>;
  TcpTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock);
  // False with the reason in `error` when the address cannot be bound (taken, not ours, ...).
  bool Listen(const std::string& host, uint16_t port, std::string& error);
  // The transports of every loop, this one among them, by loop: accepted connections go to them in
  // turn, and connections move between them through `hub`.
  void DealTo(std::vector<TcpTransport*> transports, RoomsHub& shared) {
    dealt = std::move(transports);
    hub = &shared;
  }
  uint16_t Port() const;
  void Stop();

 private:
  class Connection;
  void Accept();
  void Serve(asio::ip::tcp::socket socket);
  // A connection another loop handed over, for a session this loop's server holds now.
  void Arrive(int fd, asio::ip::tcp protocol, uint64_t session, const std::vector<uint8_t>& rest);
  Connection* Largest() const;

  RoomsServer& server;
  SendBudget& budget;
  std::set<Connection*> live;
  Clock clock;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer retry;
  asio::io_context& io;
  std::vector<TcpTransport*> dealt;
  RoomsHub* hub = nullptr;
  size_t nextDeal = 0;
};

}  // namespace rooms_server
