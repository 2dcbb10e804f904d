#include "engine/net/EnetRoomsLink.h"

#include <enet/enet.h>

namespace engine {

namespace {
// How long the thread sleeps in ENet at most: the delay of a send queued while it sleeps.
constexpr enet_uint32 SERVICE_WAIT_MS = 1;
constexpr auto DISCONNECT_WAIT = std::chrono::milliseconds(300);

bool EnetReady() {
  static const bool ready = enet_initialize() == 0;
  return ready;
}
}  // namespace

EnetRoomsLink::~EnetRoomsLink() {
  Close();
}

void EnetRoomsLink::Start(const std::string& host, uint16_t port) {
  if (thread.joinable()) return;
  thread = std::thread([this, host, port]() { Run(host, port); });
}

void EnetRoomsLink::SendBody(std::vector<uint8_t> body) {
  std::lock_guard lock(outboxMutex);
  outbox.push_back(std::move(body));
}

void EnetRoomsLink::Close() {
  stopping = true;
  if (thread.joinable()) thread.join();
}

void EnetRoomsLink::Run(std::string hostName, uint16_t port) {
  if (!EnetReady()) return Push({Event::Kind::Failed, "ENet failed to start", {}});
  ENetAddress address{};
  if (enet_address_set_host(&address, hostName.c_str()) != 0) {
    return Push({Event::Kind::Failed, "cannot resolve " + hostName, {}});
  }
  address.port = port;
  ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
  if (host == nullptr) return Push({Event::Kind::Failed, "cannot open a UDP socket", {}});
  host->maximumPacketSize = rooms::MAX_FRAME_BODY;
  ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
  if (peer == nullptr) {
    enet_host_destroy(host);
    return Push({Event::Kind::Failed, "cannot connect", {}});
  }

  const auto started = Clock::now();
  bool connected = false;
  bool ended = false;
  std::vector<std::vector<uint8_t>> sending;
  while (!ended && !stopping) {
    ENetEvent event;
    int got = enet_host_service(host, &event, SERVICE_WAIT_MS);
    while (got > 0 && !ended) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          connected = true;
          Heard();
          Push({Event::Kind::Connected, {}, {}});
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          Received(std::span<const uint8_t>(event.packet->data, event.packet->dataLength));
          enet_packet_destroy(event.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          ended = true;
          Push({connected ? Event::Kind::Closed : Event::Kind::Failed,
                connected ? "closed by server" : "cannot connect",
                {}});
          break;
        case ENET_EVENT_TYPE_NONE:
          break;
      }
      if (!ended) got = enet_host_check_events(host, &event);
    }
    if (ended) break;
    const auto now = Clock::now();
    if (!connected) {
      if (now - started > connectTimeout) {
        ended = true;
        Push({Event::Kind::Failed, "connect timed out", {}});
      }
      continue;
    }
    if (Silent(now)) {
      ended = true;
      Push({Event::Kind::Closed, "connection timed out", {}});
      break;
    }
    if (PingDue(now)) SendBody(PingBody());
    {
      std::lock_guard lock(outboxMutex);
      sending.swap(outbox);
    }
    for (const std::vector<uint8_t>& body : sending) {
      ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
      if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    }
    if (!sending.empty()) enet_host_flush(host);
    sending.clear();
  }

  if (!ended && connected) {
    // Asked to close: send what is queued, then say goodbye and wait briefly for the answer.
    {
      std::lock_guard lock(outboxMutex);
      for (const std::vector<uint8_t>& body : outbox) {
        ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
        if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
      }
      outbox.clear();
    }
    enet_peer_disconnect_later(peer, 0);
    const auto deadline = Clock::now() + DISCONNECT_WAIT;
    ENetEvent event;
    bool gone = false;
    while (!gone && Clock::now() < deadline) {
      if (enet_host_service(host, &event, 10) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) gone = true;
      }
    }
    if (!gone) {
      enet_peer_disconnect_now(peer, 0);  // one unacknowledged goodbye
      enet_host_flush(host);
    }
  }
  enet_host_destroy(host);
}

}  // namespace engine
