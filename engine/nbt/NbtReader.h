#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/nbt/Compression.h"
#include "engine/nbt/NbtLimits.h"
#include "engine/nbt/NbtTag.h"

namespace engine {

// Reads big-endian named binary tags. Every length is checked against the bytes left before anything is
// allocated, nesting and the tag count are bounded, and any fault makes the whole read give nothing.
class NbtReader {
 public:
  // The root compound of an uncompressed buffer. Bytes after the root are ignored.
  static std::optional<NbtTag> Parse(std::span<const uint8_t> bytes, const NbtLimits& limits = {});
  // Inflates (with the limits' cap) and parses.
  static std::optional<NbtTag> Load(std::span<const uint8_t> compressed, Compression::Format format,
                                    const NbtLimits& limits = {});
};

}  // namespace engine
