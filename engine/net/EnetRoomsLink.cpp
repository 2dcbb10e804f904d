#include "engine/net/EnetRoomsLink.h"

#include <enet/enet.h>

#include <chrono>

namespace engine {

namespace {
// How long the thread sleeps in ENet at most: the delay of a send queued while it sleeps.
constexpr enet_uint32 SERVICE_WAIT_MS = 1;
// Once a datagram has come, the thread waits this much more before it reads, so that one datagram
// acknowledges the rest of the burst: a relay's fragments leave a loaded server spread over its sends
// to every other member, and read as they came, each was acknowledged alone, which doubled what the
// server had to read. The game takes what came once a frame, several times this.
constexpr auto GATHER = std::chrono::milliseconds(1);
constexpr auto DISCONNECT_WAIT = std::chrono::milliseconds(300);
// ENet resends after the round trip plus four deviations: over loopback or a LAN a few ms, less than a
// busy server may take to answer. Never reckoned below this.
constexpr enet_uint32 MIN_ROUND_TRIP_MS = 40;
// A reconnect the server asked for is given up after this (the server gives up a little sooner).
constexpr auto MOVE_WAIT = std::chrono::seconds(4);

bool IsA(std::span<const uint8_t> body, const rooms::Message& kind) {
  return !body.empty() && body[0] == static_cast<uint8_t>(kind.index() + 1);
}

// Nothing it was sent is unacknowledged or waiting to go.
bool Settled(ENetPeer* peer) {
  return peer->reliableDataInTransit == 0 && enet_list_empty(&peer->sentReliableCommands) &&
         enet_list_empty(&peer->outgoingCommands);
}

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
  // Two peers: the connection and, while the server moves it to another port, the new one.
  ENetHost* host = enet_host_create(nullptr, 2, 1, 0, 0);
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
  // A server with several event loops may ask the client to reconnect to the one that has its room:
  // the new connection resumes the session with a token once the old one has nothing unacknowledged,
  // and what the client sends meanwhile waits, so that the server gets everything in order.
  ENetPeer* moving = nullptr;   // the new connection, until the server says the session lives on it
  ENetPeer* retired = nullptr;  // the old one, closing
  bool movingConnected = false;
  bool resumeSent = false;
  bool oldGone = false;  // the server closed the old connection once the new one resumed
  std::vector<uint8_t> token;
  auto movedAt = Clock::now();
  auto endMove = [&]() {
    if (moving != nullptr) enet_peer_reset(moving);
    moving = nullptr;
    movingConnected = resumeSent = false;
    std::fill(token.begin(), token.end(), 0);
    token.clear();
    if (oldGone) {
      ended = true;
      Push({Event::Kind::Closed, "closed by server", {}});
    }
  };
  while (!ended && !stopping) {
    ENetEvent event;
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE | ENET_SOCKET_WAIT_INTERRUPT;
    if (enet_socket_wait(host->socket, &condition, SERVICE_WAIT_MS) == 0 &&
        (condition & ENET_SOCKET_WAIT_RECEIVE) != 0)
      std::this_thread::sleep_for(GATHER);
    int got = enet_host_service(host, &event, 0);
    while (got > 0 && !ended) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          if (event.peer == moving) {
            movingConnected = true;
            break;
          }
          connected = true;
          Heard();
          Push({Event::Kind::Connected, {}, {}});
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          const std::span<const uint8_t> body(event.packet->data, event.packet->dataLength);
          if (event.peer == moving) {
            // Only the word that the session lives on here counts; a refusal ends the move.
            if (IsA(body, rooms::Resumed{})) {
              retired = oldGone ? nullptr : peer;
              peer = moving;
              moving = nullptr;
              oldGone = false;
              endMove();
              if (retired != nullptr) enet_peer_disconnect_later(retired, 0);
              Heard();
            } else {
              endMove();
            }
          } else if (event.peer == peer && moving == nullptr && IsA(body, rooms::MoveLink{})) {
            auto m = rooms::DecodeBody(body);
            if (auto* move = m ? std::get_if<rooms::MoveLink>(&*m) : nullptr) {
              ENetAddress to = peer->address;
              to.port = move->port;
              moving = enet_host_connect(host, &to, 1, 0);
              token = std::move(move->token);
              movedAt = Clock::now();
            }
          } else if (event.peer == peer) {
            Received(body);
          }
          enet_packet_destroy(event.packet);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          if (event.peer == moving) {
            endMove();  // the old connection goes on
            break;
          }
          if (event.peer == retired) {
            retired = nullptr;
            break;
          }
          if (event.peer == peer && moving != nullptr && resumeSent) {
            oldGone = true;  // the word that the new one took over is on its way
            break;
          }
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
    if (moving != nullptr) {
      if (now - movedAt > MOVE_WAIT) {
        endMove();
      } else {
        if (movingConnected && !resumeSent && Settled(peer)) {
          const std::vector<uint8_t> body = rooms::EncodeBody(rooms::Resume{token});
          ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
          if (packet != nullptr && enet_peer_send(moving, 0, packet) != 0) enet_packet_destroy(packet);
          enet_host_flush(host);
          resumeSent = true;
        }
        continue;  // what the game sends waits for the move
      }
    }
    {
      std::lock_guard lock(outboxMutex);
      sending.swap(outbox);
    }
    for (const std::vector<uint8_t>& body : sending) {
      ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
      if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    }
    if (!sending.empty()) {
      // As the server does: a server a few ms late must not get everything again.
      if (peer->roundTripTime < MIN_ROUND_TRIP_MS) peer->roundTripTime = MIN_ROUND_TRIP_MS;
      enet_host_flush(host);
    }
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
    if (moving != nullptr) enet_peer_reset(moving);
    while (!gone && Clock::now() < deadline) {
      if (enet_host_service(host, &event, 10) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == peer) gone = true;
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
