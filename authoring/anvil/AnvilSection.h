#pragma once

#include <cstdint>
#include <span>

// The arrays of one 16-cube section of an imported chunk column, checked for their lengths. They point
// into the parsed column, which must outlive them.
struct AnvilSection {
  static constexpr int CELLS = 4096;
  static constexpr int NIBBLE_BYTES = 2048;

  int y = 0;
  std::span<const uint8_t> blocks;      // CELLS ids
  std::span<const uint8_t> data;        // NIBBLE_BYTES, four bits a cell
  std::span<const uint8_t> blockLight;  // NIBBLE_BYTES
  std::span<const uint8_t> skyLight;    // NIBBLE_BYTES

  // Cell index y * 256 + z * 16 + x; an odd index takes the high four bits.
  static int Nibble(std::span<const uint8_t> array, int index) {
    return (array[index >> 1] >> ((index & 1) << 2)) & 0x0F;
  }
};
