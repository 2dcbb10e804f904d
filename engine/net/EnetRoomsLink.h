#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/net/RoomsLink.h"

namespace engine {

// A rooms connection over UDP through ENet: one reliable ordered channel, one packet per message body.
class EnetRoomsLink : public RoomsLink {
 public:
  ~EnetRoomsLink() override;
  void Start(const std::string& host, uint16_t port) override;
  void SendBody(std::vector<uint8_t> body) override;
  void Close() override;

 private:
  void Run(std::string host, uint16_t port);

  std::thread thread;
  std::mutex outboxMutex;
  std::vector<std::vector<uint8_t>> outbox;
  std::atomic<bool> stopping{false};
};

}  // namespace engine
