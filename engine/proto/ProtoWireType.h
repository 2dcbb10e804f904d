#pragma once

#include <cstdint>

namespace engine {

// The wire types of a protocol-buffers field header.
enum class ProtoWireType : uint8_t {
  Varint = 0,
  Fixed64 = 1,
  LengthDelimited = 2,
  StartGroup = 3,
  EndGroup = 4,
  Fixed32 = 5,
};

}  // namespace engine
