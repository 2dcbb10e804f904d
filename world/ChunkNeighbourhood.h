#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "world/CubeSide.h"
#include "world/DataBlock.h"
#include "world/LocalPosition.h"

class Chunk;
class MapData;

// Which cells of a chunk and of the one-cell layer around it (from its six neighbours) are see-through,
// gathered once per chunk build. Face tests then read one plain array instead of crossing into
// neighbouring chunks and asking a block type per side, which is what meshing spent most of its time on. The
// twelve edges and eight corners of the layer are not gathered: no face test looks there.
class ChunkNeighbourhood {
 public:
  static constexpr int SIDE = 18;
  static constexpr int DX = 1, DY = SIDE, DZ = SIDE * SIDE;
  static constexpr int SIZE = SIDE * SIDE * SIDE;
  // The step to the neighbour on each side, in CubeSide order (Front +z, Back -z, Right +x, Left -x,
  // Top +y, Bottom -y).
  static constexpr std::array<int, 6> SIDE_STEP = {DZ, -DZ, DX, -DX, DY, -DY};

  ChunkNeighbourhood(const MapData& map, const Chunk& chunk);

  // Padded index of a local cell; -1 and 16 reach the layer around the chunk.
  static constexpr int Index(int x, int y, int z) { return (x + 1) * DX + (y + 1) * DY + (z + 1) * DZ; }
  static constexpr int Index(LocalPosition p) { return Index(p.x, p.y, p.z); }

  bool IsSeeThrough(int paddedIndex) const { return see[paddedIndex]; }
  // Bit s (CubeSide order) set when the neighbour on side s of the local cell is see-through.
  int SeeThroughSides(LocalPosition p) const {
    const bool* at = &see[Index(p)];
    return at[DZ] | at[-DZ] << 1 | at[DX] << 2 | at[-DX] << 3 | at[DY] << 4 | at[-DY] << 5;
  }

  // Whether any neighbour of the cell at this local index is see-through (SeeThroughSides is not 0): one
  // load for the chunk build's test of every enclosed cell, most of a solid mass.
  bool HasSeeThroughSide(int localIndex) const { return exposed[localIndex] != 0; }
  // HasSeeThroughSide is false for all 16 cells of the x row starting at this local index (x 0).
  bool NoneExposedInRow(int rowIndex) const {
    uint64_t words[2];
    std::memcpy(words, &exposed[rowIndex], sizeof(words));
    return (words[0] | words[1]) == 0;
  }

  // The sides of the chunk's solid cells that face a see-through cell: the faces a chunk of cubes draws,
  // from which the chunk build reserves its vertex lists (growing them face by face copied each list
  // a dozen times per chunk).
  int SolidSidesFacingSeeThrough() const { return solidSides; }

  // Whether each block id is see-through, as DataBlock::IsAlpha answers (the empty cell and ids without
  // a registered type are).
  static void FillSeeThrough(std::array<bool, 256>& table);
  // The see-through flags of a row of 16 cells by table. A chunk's rows are mostly all one block (air
  // above the ground, stone below it), and those take one test and one fill, not 16 look-ups.
  static void SeeThroughRow(const DataBlock* row, const std::array<bool, 256>& table, bool* out) {
    if (IsOneIdRow(row)) {
      std::memset(out, table[row[0].blockId], 16);
      return;
    }
    for (int x = 0; x < 16; ++x) out[x] = table[row[x].blockId];
  }
  // Whether the 16 cells of a row all have the same block id (their data may differ): one test.
  static bool IsOneIdRow(const DataBlock* row) {
    static_assert(sizeof(DataBlock) == 2 && std::endian::native == std::endian::little);
    // Four cells a word, the id in the low byte of each cell.
    constexpr uint64_t IDS = 0x00FF00FF00FF00FFull, EACH = 0x0001000100010001ull;
    uint64_t words[4];
    std::memcpy(words, row, sizeof(words));
    const uint64_t same = (words[0] & 0xFF) * EACH;
    return (((words[0] & IDS) ^ same) | ((words[1] & IDS) ^ same) | ((words[2] & IDS) ^ same) |
            ((words[3] & IDS) ^ same)) == 0;
  }

 private:
  // Fills exposed and solidSides from see.
  void Summarise();

  // The layer's edges and corners read as solid, which no face test asks for.
  std::array<bool, SIZE> see{};
  // By local index: 1 when a neighbour is see-through.
  std::array<uint8_t, 4096> exposed;
  int solidSides = 0;
};
