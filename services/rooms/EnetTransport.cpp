#include "services/rooms/EnetTransport.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace rooms_server {

namespace {
constexpr const char* SUBJECT = "RoomsUdp";
constexpr auto HOUSEKEEPING = std::chrono::milliseconds(5);  // ENet's resends and acks
constexpr auto MIN_SERVICE_GAP = std::chrono::microseconds(1000);

uint64_t IdOf(ENetPeer* peer) {
  return reinterpret_cast<uintptr_t>(peer->data);
}
}  // namespace

EnetTransport::EnetTransport(asio::io_context& io, RoomsServer& server, Clock clock)
    : io(io), server(server), clock(std::move(clock)), socketWatch(io), housekeeping(io), soon(io) {}

EnetTransport::~EnetTransport() {
  Stop();
  if (host != nullptr) enet_host_destroy(host);
}

bool EnetTransport::Listen(const std::string& hostName, uint16_t port) {
  static const bool ready = enet_initialize() == 0;
  if (!ready) {
    engine::Log::Error(SUBJECT, "ENet failed to start");
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, hostName.c_str()) != 0) {
    engine::Log::Error(SUBJECT, "bad address " + hostName);
    return false;
  }
  address.port = port;
  const size_t peerCount = std::min<size_t>(server.Config().maxConnections, ENET_PROTOCOL_MAXIMUM_PEER_ID);
  host = enet_host_create(&address, peerCount, 1, 0, 0);
  if (host == nullptr) {
    engine::Log::Error(SUBJECT, "cannot listen on " + hostName + ":" + std::to_string(port));
    return false;
  }
  // Let ENet reassemble somewhat larger packets so that we, not ENet, see and punish oversize ones.
  host->maximumPacketSize = server.Config().maxMessage * 4;
  host->maximumWaitingData = server.Config().maxMessage * 8;
  socketWatch.assign(::dup(host->socket));
  Watch();
  housekeeping.expires_after(HOUSEKEEPING);
  housekeeping.async_wait([this](asio::error_code ec) {
    if (!ec) Service();
  });
  return true;
}

uint16_t EnetTransport::Port() const {
  ENetAddress bound{};
  if (host == nullptr || enet_socket_get_address(host->socket, &bound) != 0) return 0;
  return bound.port;
}

void EnetTransport::Stop() {
  if (stopped) return;
  stopped = true;
  asio::error_code ec;
  socketWatch.cancel(ec);
  socketWatch.close(ec);
  housekeeping.cancel();
  soon.cancel();
}

// Every ENet service walks all peers, so under load it must take many datagrams per call: a datagram
// that finds the last service less than MIN_SERVICE_GAP ago waits for the rest of that gap.
void EnetTransport::Watch() {
  socketWatch.async_wait(asio::posix::stream_descriptor::wait_read, [this](asio::error_code ec) {
    if (ec || stopped) return;
    const auto wait = lastService + MIN_SERVICE_GAP - std::chrono::steady_clock::now();
    if (wait <= std::chrono::steady_clock::duration::zero()) {
      Service();
      return Watch();
    }
    soon.expires_after(wait);
    soon.async_wait([this](asio::error_code e) {
      if (e || stopped) return;
      Service();
      Watch();
    });
  });
}

void EnetTransport::Handle(ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      ENetPeer* peer = event.peer;
      RoomsServer::Link link;
      link.send = [this, peer](const std::vector<uint8_t>& body) {
        ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
        if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
        ScheduleFlush();
      };
      link.close = [this, peer]() {
        enet_peer_disconnect_later(peer, 0);
        ScheduleFlush();
      };
      const uint64_t id = server.Open(std::move(link), clock());
      if (id == 0) {
        enet_peer_disconnect_now(peer, 0);
        break;
      }
      peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
      peers[id] = peer;
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const uint64_t id = IdOf(event.peer);
      if (id != 0) {
        if (event.packet->dataLength > server.Config().maxMessage) {
          server.Oversize(id);
        } else {
          server.Receive(id, std::span<const uint8_t>(event.packet->data, event.packet->dataLength), clock());
        }
      }
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const uint64_t id = IdOf(event.peer);
      event.peer->data = nullptr;
      if (id != 0) {
        peers.erase(id);
        server.Closed(id);
      }
      break;
    }
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

void EnetTransport::Service() {
  if (stopped) return;
  lastService = std::chrono::steady_clock::now();
  // Drain the events of one batch of datagrams with the cheap check before servicing again.
  ENetEvent event;
  while (enet_host_service(host, &event, 0) > 0) {
    Handle(event);
    while (enet_host_check_events(host, &event) > 0) Handle(event);
  }
  enet_host_flush(host);
  housekeeping.expires_after(HOUSEKEEPING);
  housekeeping.async_wait([this](asio::error_code ec) {
    if (!ec) Service();
  });
}

void EnetTransport::ScheduleFlush() {
  if (flushPending) return;
  flushPending = true;
  asio::post(io, [this]() {
    flushPending = false;
    if (!stopped) enet_host_flush(host);
  });
}

}  // namespace rooms_server
