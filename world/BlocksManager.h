#pragma once

#include <array>
#include <cstdint>

class Block;

// The registry of block types by byte id: a flat table, so a cell lookup is one indexed read.
class BlocksManager {
 public:
  static constexpr int MAX_BLOCKS = 256;

  // The type registered under id, or null (id 0, an id without a type, or outside 0..255).
  static const Block* GetBlock(int id) {
    return static_cast<unsigned>(id) < static_cast<unsigned>(MAX_BLOCKS) ? _blocks[id] : nullptr;
  }
  // Files a type under its own id, replacing what was there; the type must outlive its registration.
  // Id 0 is the empty cell and never has a type: a type with id 0 is refused (returns false).
  static bool SetBlock(const Block* block);
  // Empties the table (tests and teardown).
  static void Reset() { _blocks.fill(nullptr); }

 private:
  static inline std::array<const Block*, MAX_BLOCKS> _blocks{};
};
