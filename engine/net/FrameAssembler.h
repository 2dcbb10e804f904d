#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/net/RoomsMessages.h"

namespace engine::rooms {

// Cuts a byte stream into frame bodies. A length above the cap poisons the stream for good.
class FrameAssembler {
 public:
  explicit FrameAssembler(size_t maxBody = MAX_FRAME_BODY) : maxBody(maxBody) {}
  // Appends received bytes; false once the stream announced an oversize frame.
  bool Append(std::span<const uint8_t> bytes);
  // The next complete body, if any.
  std::optional<std::vector<uint8_t>> Next();
  bool IsBroken() const { return broken; }
  // The bytes received but not handed out yet, for another assembler to go on with; empties this one.
  std::vector<uint8_t> TakeRest();

 private:
  std::optional<uint32_t> CheckHeader();

  size_t maxBody;
  std::vector<uint8_t> buffer;
  size_t readOffset = 0;
  bool broken = false;
};

}  // namespace engine::rooms
