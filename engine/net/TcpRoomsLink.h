#pragma once

#include <memory>

#include "engine/net/RoomsLink.h"

namespace engine {

// A rooms connection over TCP: length-prefixed frames on one stream.
class TcpRoomsLink : public RoomsLink {
 public:
  TcpRoomsLink();
  ~TcpRoomsLink() override;
  void Start(const std::string& host, uint16_t port) override;
  void SendBody(std::vector<uint8_t> body) override;
  void Close() override;

 private:
  class Worker;
  std::unique_ptr<Worker> worker;
};

}  // namespace engine
