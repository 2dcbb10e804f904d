#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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
    if (CanHold(p)) AddPacked(Pack(p));
  }
  // An entry already packed, from a cell the list can hold. The walks append several times per visited
  // cell: std::vector's push_back was compiled as a call there, and the call made the walk save and
  // reload its live values around each append. This one is a test and a store, growing out of line.
  void AddPacked(uint32_t packed) {
    if (count == capacity) Grow();
    cells[count++] = packed;
  }
  Vector3i operator[](std::size_t i) const { return Unpack(cells[i]); }
  uint32_t Packed(std::size_t i) const { return cells[i]; }
  std::size_t Count() const { return count; }
  // Keeps the room for the next walk.
  void Clear() { count = 0; }
  std::size_t CapacityBytes() const { return capacity * sizeof(uint32_t); }

 private:
  [[gnu::noinline]] void Grow() {
    const std::size_t more = capacity == 0 ? 1024 : capacity * 2;
    auto bigger = std::make_unique_for_overwrite<uint32_t[]>(more);
    if (count > 0) std::memcpy(bigger.get(), cells.get(), count * sizeof(uint32_t));
    cells = std::move(bigger);
    capacity = more;
  }

  std::unique_ptr<uint32_t[]> cells;
  std::size_t count = 0, capacity = 0;
};
