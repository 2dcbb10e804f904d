/*
 * Shared half of a link, on top of which the transports work: Received runs on the link thread and
 * queues events under the mutex, and the owner drains them with TakeEvents. Pongs stop here and
 * only update the round trip.
 */
#include "engine/net/RoomsLink.h"

#include <utility>

#include "engine/net/EnetRoomsLink.h"
#include "engine/net/TcpRoomsLink.h"

namespace engine {

std::unique_ptr<RoomsLink> RoomsLink::Create(RoomsTransport transport) {
  if (transport == RoomsTransport::Udp) return std::make_unique<EnetRoomsLink>();
  return std::make_unique<TcpRoomsLink>();
}

std::deque<RoomsLink::Event> RoomsLink::TakeEvents() {
  std::lock_guard lock(mutex);
  return std::exchange(events, {});
}

void RoomsLink::Push(Event event) {
  std::lock_guard lock(mutex);
  events.push_back(std::move(event));
}

void RoomsLink::Received(std::span<const uint8_t> body) {
  Heard();
  std::optional<rooms::Message> message = rooms::DecodeBody(body);
  if (!message) {
    // An undecodable body reaches the owner as a Kicked message, in order with the other events.
    Push({Event::Kind::Message, {}, rooms::Kicked{"malformed message from server"}});
    return;
  }
  if (const auto* pong = std::get_if<rooms::Pong>(&*message)) {
    const auto sent = std::chrono::microseconds(pong->stamp);
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
    // Microseconds to whole milliseconds, rounded down: 42,700 gives 42. A stamp later than now is
    // ignored.
    if (now >= sent) roundTrip = static_cast<int>((now - sent).count() / 1000);
    return;
  }
  Push({Event::Kind::Message, {}, std::move(*message)});
}

bool RoomsLink::PingDue(Clock::time_point now) {
  if (now < nextPing) return false;
  // Counted from now, so a late check brings one ping, not a burst.
  nextPing = now + PING_INTERVAL;
  return true;
}

std::vector<uint8_t> RoomsLink::PingBody() const {
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
  return rooms::EncodeBody(rooms::Ping{static_cast<uint64_t>(now.count())});
}

}  // namespace engine
