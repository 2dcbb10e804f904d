#pragma once

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/RoomsMessages.h"

// Many room masters on one thread of their own, so that a test can fill a lobby with a thousand rooms
// cheaply: each connects over TCP, says hello, creates one open and visible room that lists all its
// properties, and then keeps its connection alive with pings until the filler goes.
class RoomFiller {
 public:
  RoomFiller(uint16_t tcpPort, std::string version);
  ~RoomFiller();
  RoomFiller(const RoomFiller&) = delete;
  RoomFiller& operator=(const RoomFiller&) = delete;

  // Starts `count` more masters; master i's room gets properties(i). True once all are in their rooms
  // within `limit`.
  bool Fill(int count, const std::function<engine::rooms::RoomProperties(int)>& properties,
            std::chrono::milliseconds limit);
  // Masters whose connection ended (the server dropped them).
  int Lost() const { return lost.load(); }
  int InRooms() const { return joined.load(); }

 private:
  struct Master;
  void Ping();

  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  asio::steady_timer pinger;
  uint16_t port;
  std::string version;
  std::vector<std::shared_ptr<Master>> masters;
  std::atomic<int> joined{0};
  std::atomic<int> lost{0};
  std::thread thread;
};
