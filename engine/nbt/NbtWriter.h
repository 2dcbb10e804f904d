#pragma once

#include <cstdint>
#include <vector>

#include "engine/nbt/NbtTag.h"

namespace engine {

// Writes a tag tree in the big-endian binary form NbtReader reads: the root as a named tag, every list
// with its item type and count. Used to make chunk files for tools and tests.
class NbtWriter {
 public:
  static std::vector<uint8_t> Write(const NbtTag& root);
};

}  // namespace engine
