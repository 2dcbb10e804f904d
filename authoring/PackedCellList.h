#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/Vector3i.h"

// A list of cells for the light walks, four bytes a cell: x + 1 in bits 0-10, z + 1 in bits 11-21 and
// y + 1 in bits 22-30. That covers the world and the one-cell rim around it (x, z -1..1024, y -1..256),
// which is as far as any walk steps. Cells farther out are not stored.
class PackedCellList {
 public:
  static constexpr bool CanHold(Vector3i p) {
    return p.x >= -1 && p.x <= 1024 && p.z >= -1 && p.z <= 1024 && p.y >= -1 && p.y <= 256;
  }
  static constexpr uint32_t Pack(Vector3i p) {
    return static_cast<uint32_t>(p.x + 1) | static_cast<uint32_t>(p.z + 1) << 11 |
           static_cast<uint32_t>(p.y + 1) << 22;
  }
  static constexpr Vector3i Unpack(uint32_t v) {
    return {static_cast<int>(v & 0x7FF) - 1, static_cast<int>(v >> 22) - 1,
            static_cast<int>((v >> 11) & 0x7FF) - 1};
  }

  void Add(Vector3i p) {
    if (CanHold(p)) cells.push_back(Pack(p));
  }
  // An entry already packed, from a cell the list can hold.
  void AddPacked(uint32_t packed) { cells.push_back(packed); }
  Vector3i operator[](std::size_t i) const { return Unpack(cells[i]); }
  uint32_t Packed(std::size_t i) const { return cells[i]; }
  std::size_t Count() const { return cells.size(); }
  void Clear() { cells.clear(); }
  std::size_t CapacityBytes() const { return cells.capacity() * sizeof(uint32_t); }

 private:
  std::vector<uint32_t> cells;
};
