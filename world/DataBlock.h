#pragma once

#include <cstdint>

#include "engine/geometry/AABB.h"
#include "world/BlockDirection.h"
#include "world/Vector3i.h"

class Block;

// The two-byte cell of the world, passed by value.
// blockData bits: 0-1 direction (0-2 as three-bit data), 2 blockData1, 3 blockData2, 4-7 category.
struct DataBlock {
  uint8_t blockId = 0;
  uint8_t blockData = 0;

  constexpr DataBlock() = default;
  constexpr DataBlock(uint8_t id, uint8_t data) : blockId(id), blockData(data) {}
  // The cell of a block type with data 0; no block type gives the empty cell.
  explicit DataBlock(const Block* type);

  static const DataBlock blank;

  constexpr bool IsEmpty() const { return blockId == 0; }

  constexpr BlockDirection direction() const { return static_cast<BlockDirection>(blockData & 0x03); }
  constexpr void direction(BlockDirection d) { SetBits(0x03, 0, static_cast<int>(d)); }
  constexpr int towBitsData() const { return blockData & 0x03; }
  constexpr void towBitsData(int v) { SetBits(0x03, 0, v); }
  constexpr int threeBitsData() const { return blockData & 0x07; }
  constexpr void threeBitsData(int v) { SetBits(0x07, 0, v); }
  constexpr int blockData1() const { return (blockData >> 2) & 1; }
  constexpr void blockData1(int v) { SetBits(0x01, 2, v); }
  constexpr int blockData2() const { return (blockData >> 3) & 1; }
  constexpr void blockData2(int v) { SetBits(0x01, 3, v); }
  constexpr int category() const { return blockData >> 4; }
  constexpr void category(int v) { SetBits(0x0F, 4, v); }

  // The registered block type of blockId, or null for the empty cell and unregistered ids.
  const Block* block() const;
  // Writes the id of the type (0 for none) and keeps blockData.
  void block(const Block* type);

  // Type queries: an empty cell or an unregistered id answers as air.
  bool IsAlpha() const;
  bool IsSolid() const;
  int GetLightStep() const;
  bool IsFluid() const;
  // No cell is a glow source: 1 is the lowest light level.
  constexpr int GetGlow() const { return 1; }
  constexpr bool IsUnSupported() const { return false; }
  // The cell's frame relative to the cell at gridPos: the unit box.
  engine::AABB FrameBox(Vector3i /*gridPos*/) const { return {glm::vec3(0.0f), glm::vec3(1.0f)}; }

  constexpr bool operator==(const DataBlock&) const = default;

 private:
  // Replaces exactly the field's bits; the value is reduced to the field's width.
  constexpr void SetBits(int mask, int shift, int value) {
    blockData = static_cast<uint8_t>((blockData & ~(mask << shift)) | ((value & mask) << shift));
  }
};

static_assert(sizeof(DataBlock) == 2);

inline constexpr DataBlock DataBlock::blank{0, 0};
