#pragma once

#include <enet/enet.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/RoomsMessages.h"

// One ENet connection that speaks the rooms protocol message by message, with nothing done for it:
// for tests that must send what the game's client never would, or not do what it would.
class RawUdpClient {
 public:
  // `from`: the local address to send from (any loopback address).
  explicit RawUdpClient(const std::string& from = "127.0.0.1") {
    static const bool ready = enet_initialize() == 0;
    if (!ready) return;
    ENetAddress local{};
    enet_address_set_host_ip(&local, from.c_str());
    local.port = 0;
    host = enet_host_create(&local, 1, 1, 0, 0);
  }
  ~RawUdpClient() {
    if (host != nullptr) enet_host_destroy(host);
  }
  RawUdpClient(const RawUdpClient&) = delete;
  RawUdpClient& operator=(const RawUdpClient&) = delete;

  bool Connect(uint16_t port) {
    if (host == nullptr) return false;
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    peer = enet_host_connect(host, &to, 1, 0);
    return peer != nullptr && Until([&] { return connected; });
  }
  void Send(const engine::rooms::Message& m) {
    const std::vector<uint8_t> body = engine::rooms::EncodeBody(m);
    ENetPacket* packet = enet_packet_create(body.data(), body.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    enet_host_flush(host);
  }
  // Services the connection until `condition` holds; bounded.
  bool Until(const std::function<bool()>& condition, int timeoutMs = 4000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (host != nullptr) {
      Pump();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Pump() {
    ENetEvent e;
    while (enet_host_service(host, &e, 0) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (e.type == ENET_EVENT_TYPE_DISCONNECT) closed = true;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        if (auto m =
                engine::rooms::DecodeBody(std::span<const uint8_t>(e.packet->data, e.packet->dataLength)))
          received.push_back(std::move(*m));
        enet_packet_destroy(e.packet);
      }
    }
  }
  // The first message of type T received so far.
  template <typename T>
  const T* First() const {
    for (const auto& m : received) {
      if (const T* t = std::get_if<T>(&m)) return t;
    }
    return nullptr;
  }
  template <typename T>
  size_t Count() const {
    size_t n = 0;
    for (const auto& m : received) n += std::holds_alternative<T>(m) ? 1 : 0;
    return n;
  }

  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool connected = false;
  bool closed = false;
  std::vector<engine::rooms::Message> received;
};
