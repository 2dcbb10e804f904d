#include "services/rooms/EnetTransport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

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

EnetTransport::EnetTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock)
    : io(io),
      server(server),
      budget(budget),
      clock(std::move(clock)),
      socketWatch(io),
      housekeeping(io),
      soon(io) {
  auto largest = [this]() {
    auto worst = peers.end();
    for (auto it = peers.begin(); it != peers.end(); ++it) {
      if (worst == peers.end() || it->second.backlog > worst->second.backlog) worst = it;
    }
    return worst;
  };
  budget.AddHolder({[this, largest]() {
                      auto it = largest();
                      return it == peers.end() ? size_t{0} : it->second.backlog;
                    },
                    [this, largest]() {
                      auto it = largest();
                      if (it != peers.end()) {
                        Drop(it->first,
                             "dropping the client that holds the most: the send budget is used up");
                      }
                    }});
}

EnetTransport::~EnetTransport() {
  Stop();
  if (host != nullptr) enet_host_destroy(host);
}

bool EnetTransport::Listen(const std::string& hostName, uint16_t port, std::string& error) {
  static const bool ready = enet_initialize() == 0;
  if (!ready) {
    error = "ENet failed to start";
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, hostName.c_str()) != 0) {
    error = "bad address " + hostName;
    return false;
  }
  address.port = port;
  const size_t peerCount = std::min<size_t>(server.Config().maxConnections, ENET_PROTOCOL_MAXIMUM_PEER_ID);
  errno = 0;
  host = enet_host_create(&address, peerCount, 1, 0, 0);
  if (host == nullptr) {
    error = errno == EADDRINUSE ? "UDP port " + std::to_string(port) + " on " + hostName +
                                      " is already in use (is another server running?)"
                                : "cannot listen on UDP " + hostName + ":" + std::to_string(port) +
                                      (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  // Let ENet reassemble somewhat larger packets so that we, not ENet, see and punish oversize ones.
  host->maximumPacketSize = server.Config().maxMessage * 4;
  host->maximumWaitingData = server.Config().maxMessage * 8;
  // ENet itself ignores connects from an address that has this many peers already.
  host->duplicatePeers = std::min<size_t>(server.Config().maxPerAddress, ENET_PROTOCOL_MAXIMUM_PEER_ID);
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
      // The links know their session by id, never by the peer: a dropped peer's slot may serve a new
      // connection before the server has forgotten the old session.
      auto session = std::make_shared<uint64_t>(0);
      link.send = [this, session](const std::vector<uint8_t>& body) { SendTo(*session, body); };
      link.close = [this, session]() {
        auto it = peers.find(*session);
        if (it == peers.end()) return;  // dropped already
        enet_peer_disconnect_later(it->second.peer, 0);
        ScheduleFlush();
      };
      char text[64] = "?";
      enet_address_get_host_ip(&peer->address, text, sizeof text);
      std::vector<uint8_t> refusal;
      const uint64_t id = server.Open(std::move(link), text, clock(), &refusal);
      if (id == 0) {
        ENetPacket* packet = enet_packet_create(refusal.data(), refusal.size(), ENET_PACKET_FLAG_RELIABLE);
        if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
        enet_peer_disconnect_later(peer, 0);
        ScheduleFlush();
        break;
      }
      *session = id;
      peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
      peers[id] = PeerState{peer, 0};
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

void EnetTransport::SendTo(uint64_t id, const std::vector<uint8_t>& body) {
  auto it = peers.find(id);
  if (it == peers.end()) return;
  const size_t size = body.size();
  if (it->second.backlog + size > server.Config().maxBacklog)
    return Drop(id, "dropping a client that does not read");
  if (!budget.MakeRoom(size)) return;
  it = peers.find(id);  // making room may have dropped this very peer
  if (it == peers.end()) return;
  ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet == nullptr) return;
  packet->userData = new PacketNote{this, id, size};
  packet->freeCallback = &EnetTransport::PacketFreed;
  it->second.backlog += size;
  budget.Take(size);
  if (enet_peer_send(it->second.peer, 0, packet) != 0) enet_packet_destroy(packet);
  ScheduleFlush();
}

// ENet frees a reliable packet once the peer has acknowledged all of it, or when the peer is reset.
void EnetTransport::PacketFreed(ENetPacket* packet) {
  auto* note = static_cast<PacketNote*>(packet->userData);
  packet->userData = nullptr;
  if (note == nullptr) return;
  note->transport->Released(note->id, note->bytes);
  delete note;
}

void EnetTransport::Released(uint64_t id, size_t bytes) {
  budget.Give(bytes);
  auto it = peers.find(id);
  if (it != peers.end()) it->second.backlog -= std::min(bytes, it->second.backlog);
}

void EnetTransport::Drop(uint64_t id, const std::string& why) {
  auto it = peers.find(id);
  if (it == peers.end()) return;
  engine::Log::Info(SUBJECT, why);
  ENetPeer* peer = it->second.peer;
  peers.erase(it);
  peer->data = nullptr;
  enet_peer_disconnect_now(peer, 0);  // frees its queued packets, which gives their bytes back
  // Never tell the server from inside its own call.
  asio::post(io, [this, id]() { server.Closed(id); });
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
