#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/net/RoomsMessages.h"

namespace engine {

enum class RoomsTransport { Tcp, Udp };

// One connection to a rooms server, run on a thread of its own: it connects, keeps the connection alive
// with pings, measures the round trip, and turns what arrives into events that the owner takes on its
// own thread. Sending is safe from any thread.
class RoomsLink {
 public:
  struct Event {
    enum class Kind { Connected, Failed, Closed, Message };
    Kind kind = Kind::Message;
    std::string reason;  // Failed, Closed
    rooms::Message message;
  };

  static constexpr std::chrono::milliseconds PING_INTERVAL{500};
  static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{5000};
  static constexpr std::chrono::milliseconds SILENCE_TIMEOUT{6000};  // the server answers every ping

  static std::unique_ptr<RoomsLink> Create(RoomsTransport transport);
  virtual ~RoomsLink() = default;

  // Starts connecting; the outcome comes as a Connected or Failed event. Only once per link.
  virtual void Start(const std::string& host, uint16_t port) = 0;
  void Send(const rooms::Message& message) { SendBody(rooms::EncodeBody(message)); }
  // A body as it is, well formed or not (tools and tests).
  virtual void SendBody(std::vector<uint8_t> body) = 0;
  // Ends the connection after what was sent; no event follows. Blocks until the thread has ended.
  virtual void Close() = 0;

  std::deque<Event> TakeEvents();
  // How long connecting may take, and how long the server may stay silent before the link gives up.
  // Only before Start.
  void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds silence) {
    connectTimeout = connect;
    silenceTimeout = silence;
  }

  // Milliseconds of the last ping's round trip, -1 before the first answer.
  int RoundTripMs() const { return roundTrip.load(); }

 protected:
  using Clock = std::chrono::steady_clock;
  void Push(Event event);
  // The link thread hands every received body here: pongs are taken, the rest become events.
  void Received(std::span<const uint8_t> body);
  // True when a ping is due now; the caller then sends PingBody().
  bool PingDue(Clock::time_point now);
  std::vector<uint8_t> PingBody() const;
  bool Silent(Clock::time_point now) const { return now - lastReceive.load() > silenceTimeout; }
  std::chrono::milliseconds connectTimeout = CONNECT_TIMEOUT;
  void Heard() { lastReceive = Clock::now(); }

 private:
  std::mutex mutex;
  std::deque<Event> events;
  std::atomic<int> roundTrip{-1};
  std::atomic<Clock::time_point> lastReceive{Clock::now()};
  Clock::time_point nextPing{};
  std::chrono::milliseconds silenceTimeout = SILENCE_TIMEOUT;
};

}  // namespace engine
