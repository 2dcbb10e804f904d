#include "authoring/LightComputerUtils.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "authoring/GlowSourceLightmap.h"
#include "authoring/MapBuilder.h"
#include "world/Block.h"
#include "world/Chunk.h"
#include "world/ChunkRenderer.h"
#include "world/MapData.h"
#include "world/WorldPosition.h"

PackedCellList LightComputerUtils::scatterList;
PackedCellList LightComputerUtils::removeList;

namespace {

// The light properties of every block id, asked of the types once per walk instead of per cell.
struct CellTypes {
  bool alpha[256];
  uint8_t step[256];
  // What light loses entering the cell: its step when see-through, else all of it (nothing gets in).
  uint8_t cost[256];
  CellTypes() {
    for (int id = 0; id < 256; ++id) {
      const DataBlock cell(static_cast<uint8_t>(id), 0);
      alpha[id] = cell.IsAlpha();
      step[id] = static_cast<uint8_t>(cell.GetLightStep());
      cost[id] = alpha[id] ? step[id] : static_cast<uint8_t>(LightComputerUtils::MAX_LIGHT);
    }
  }
};

}  // namespace

int LightComputerUtils::GetGlow(DataBlock cell) {
  const Block* type = cell.block();
  return type == nullptr ? MIN_LIGHT : std::clamp(type->Glow(), MIN_LIGHT, MAX_LIGHT);
}

int LightComputerUtils::EmittedLight(const MapData& map, const ILightmap& lightmap, Vector3i pos) {
  return WorldPosition::Check(pos) ? lightmap.GetLight(pos) : lightmap.GetSourceLight(map, pos);
}

namespace {

// The walks below are written once for any light map and run with the concrete one, so that the light
// map's operations, called several times per visited cell, are inlined instead of virtual.
template <class Lightmap>
int Emitted(const MapData& map, const Lightmap& lightmap, Vector3i pos) {
  return WorldPosition::Check(pos) ? lightmap.GetLight(pos) : lightmap.GetSourceLight(map, pos);
}

template <class Lightmap>
int ComputeLightOf(Vector3i pos, const Lightmap& lightmap, const MapData& map) {
  const int s = map.GetBlock(pos).GetLightStep();
  int best = lightmap.GetSourceLight(map, pos);
  for (const Vector3i& dir : Vector3i::directions)
    best = std::max(best, Emitted(map, lightmap, pos + dir) - s);
  return best;
}

template <class Lightmap>
void Scatter(MapData& map, Lightmap& lightmap, PackedCellList& list) {
  const CellTypes types;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const Vector3i e = list[i];
    if (e.y < 0) continue;
    const int d = lightmap.GetLight(e);
    if (d < 2) continue;
    for (const Vector3i& dir : Vector3i::directions) {
      const Vector3i n = e + dir;
      const DataBlock c = map.GetBlock(n);
      const int s = types.step[c.blockId];
      if (d - s >= 1 && types.alpha[c.blockId] && lightmap.SetMaxLight(d - s, n)) list.Add(n);
      if (!c.IsEmpty()) MapBuilder::MarkBlockLightAsDirty(map, n);
    }
  }
}

template <class Lightmap>
void Remove(MapData& map, Lightmap& lightmap, PackedCellList& list) {
  PackedCellList& scatterList = LightComputerUtils::scatterList;
  const CellTypes types;
  scatterList.Clear();
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const Vector3i e = list[i];
    for (const Vector3i& dir : Vector3i::directions) {
      const Vector3i n = e + dir;
      const int src = lightmap.GetSourceLight(map, n);
      const DataBlock c = map.GetBlock(n);
      if (!c.IsEmpty()) MapBuilder::MarkBlockLightAsDirty(map, n);
      if (src >= 2) scatterList.Add(n);
      // The rim outside the world keeps its light: it is never darkened nor walked, which would
      // otherwise run away from the world without end.
      if (!WorldPosition::Check(n)) continue;
      const int m = lightmap.GetLight(n);
      if (m >= 2 && types.alpha[c.blockId]) {
        if (ComputeLightOf(n, lightmap, map) < m) {
          lightmap.SetLight(LightComputerUtils::MIN_LIGHT, n);
          if (m >= 3) list.Add(n);
        } else {
          scatterList.Add(n);
        }
      }
    }
  }
  for (std::size_t i = 0; i < scatterList.Count(); ++i) {
    const Vector3i cell = scatterList[i];
    lightmap.SetMaxLight(lightmap.GetSourceLight(map, cell), cell);
  }
  Scatter(map, lightmap, scatterList);
}

// The glow walks answer every question about a cell from one look-up of its chunk (the cell, its level,
// its renderer), where the general walks ask the grid again for each. Same results, same order: the
// comparison test walks both. A step to a neighbour in the same chunk (most steps) reuses the chunk, its
// light array and its index, moving the local index by one; only steps across a chunk's face look the
// neighbour up, which is what a visit spent its time on (dependent loads of chunk and array pointers).
class GlowCells {
 public:
  struct Cell {
    bool inWorld = false;
    int chunkIndex = 0, localIndex = 0;
    Chunk* chunk = nullptr;
    // The chunk's light array, null while it has none (it reads the missing level then).
    CommonLightmap::ChunkArray* light = nullptr;
    DataBlock block = DataBlock::blank;
  };

  GlowCells(MapData& map, const GlowSourceLightmap& glow)
      : chunkSlots(map.grid.chunks.data()),
        levels(glow.glowMap().lightmap),
        lightSlots(levels.Slots()),
        sources(glow.sourceLevels()) {}

  Cell At(Vector3i p) const {
    Cell c;
    c.inWorld = WorldPosition::Check(p);
    if (c.inWorld) {
      WorldPosition::ToChunkAndLocalIndex(p, c.chunkIndex, c.localIndex);
      c.chunk = ChunkAt(c.chunkIndex);
      c.light = LightAt(c.chunkIndex);
      if (c.chunk != nullptr) c.block = c.chunk->blocks[c.localIndex];
    }
    return c;
  }
  // The neighbour of in-world cell c (at pos) on side d, which FACES says is in the next chunk: that
  // chunk's index is one grid step away and the local index wraps to the far face, so only the world's
  // bounds need checking. At answers the same.
  Cell Across(const Cell& c, Vector3i pos, int d) const {
    if (!WorldPosition::Check(pos + Vector3i::directions[d])) return Cell{};
    Cell s;
    s.inWorld = true;
    s.chunkIndex = c.chunkIndex + CHUNK_STEP[d];
    s.localIndex = c.localIndex - 15 * STEP[d];
    s.chunk = ChunkAt(s.chunkIndex);
    s.light = LightAt(s.chunkIndex);
    if (s.chunk != nullptr) s.block = s.chunk->blocks[s.localIndex];
    return s;
  }
  // The neighbour of c (at pos) on side d (Vector3i::directions order), as At answers it. An array
  // once made is never dropped during a walk, so only a missing one is asked for again.
  Cell Step(const Cell& c, Vector3i pos, int d) const {
    if (!c.inWorld || ((c.localIndex >> SHIFT[d]) & 15) == EDGE[d]) return At(pos + Vector3i::directions[d]);
    Cell s;
    s.inWorld = true;
    s.chunkIndex = c.chunkIndex;
    s.localIndex = c.localIndex + STEP[d];
    s.chunk = c.chunk;
    s.light = c.light != nullptr ? c.light : LightAt(c.chunkIndex);
    if (s.chunk != nullptr) s.block = s.chunk->blocks[s.localIndex];
    return s;
  }
  // Step with the side as a template argument, its tables folded into the code: the spreading walk,
  // the hottest, unrolls its six sides with it.
  template <int D>
  Cell Step(const Cell& c, Vector3i pos) const {
    if (!c.inWorld || ((c.localIndex >> SHIFT[D]) & 15) == EDGE[D]) return At(pos + Vector3i::directions[D]);
    Cell s;
    s.inWorld = true;
    s.chunkIndex = c.chunkIndex;
    s.localIndex = c.localIndex + STEP[D];
    s.chunk = c.chunk;
    s.light = c.light != nullptr ? c.light : LightAt(c.chunkIndex);
    if (s.chunk != nullptr) s.block = s.chunk->blocks[s.localIndex];
    return s;
  }
  // Calls f(side) for the six sides in order, each side a compile-time constant.
  template <class F>
  static void ForEachSide(F&& f) {
    using std::integral_constant;
    f(integral_constant<int, 0>{}), f(integral_constant<int, 1>{}), f(integral_constant<int, 2>{});
    f(integral_constant<int, 3>{}), f(integral_constant<int, 4>{}), f(integral_constant<int, 5>{});
  }
  // The packed list entry of the neighbour on side d of an in-world cell: its fields stay within their
  // bits (the rim is -1..1024 and -1..256), so the neighbour is one addition away.
  static uint32_t PackedStep(uint32_t packed, int d) { return packed + PACKED_STEP[d]; }

  int Light(const Cell& c) const { return c.inWorld ? Level(c) : GlowLightmap::FULL_LIGHT; }
  int Source(const Cell& c) const { return sources[c.block.blockId]; }
  // What the cell passes on: its level inside the world, its source level (that of the empty cell) out.
  int Emitted(const Cell& c) const { return c.inWorld ? Level(c) : sources[0]; }
  // CommonLightmap::SetMaxLight on the cell's array.
  bool SetMaxLight(int level, Cell& c) {
    if (!c.inWorld || level <= CommonLightmap::MISSING_LEVEL || Level(c) >= level) return false;
    if (c.light == nullptr) c.light = &levels.GetChunkInstance(c.chunkIndex);
    CommonLightmap::Set(*c.light, c.localIndex, level);
    return true;
  }
  void SetLight(int level, Cell& c) {
    if (!c.inWorld) return;
    if (c.light == nullptr) c.light = &levels.GetChunkInstance(c.chunkIndex);
    CommonLightmap::Set(*c.light, c.localIndex, level);
  }
  static void MarkLightDirty(const Cell& c) {
    if (c.chunk != nullptr && c.chunk->chunkRenderer != nullptr) c.chunk->chunkRenderer->isLightDirty = true;
  }
  // Whether the light the cell would get from its source and its neighbours (ComputeLightOf) is below
  // level: the walk asks only that, so the first neighbour giving as much ends the search.
  bool ComputesBelow(Vector3i pos, const Cell& c, int level) const {
    if (Source(c) >= level) return false;
    const int s = types.step[c.block.blockId];
    for (int d = 0; d < 6; ++d)
      if (Emitted(Step(c, pos, d)) - s >= level) return false;
    return true;
  }

  // The walks' visits of a cell in the world with a light array. Its neighbours in the same chunk are at
  // local index +-1, +-16 or +-256 of the same cell and light arrays: they need none of Step's tests and
  // look-ups, which were what a visit spent its instructions on. FACES says which sides leave the chunk
  // (one a cell on a face, none for most); only those look the next chunk up (Across). Same results,
  // same order of list entries: the comparison test walks both.

  // Spreads level d of cell c at pos (entry packed) to its six neighbours.
  void ScatterFrom(const Cell& c, Vector3i pos, int d, uint32_t packed, PackedCellList& list) {
    const auto& blocks = Blocks(c);
    CommonLightmap::ChunkArray& light = *c.light;
    const int faces = FACES[c.localIndex];
    bool solid = false;
    ForEachSide([&](auto side) {
      if ((faces >> side) & 1) return ScatterAcross(Across(c, pos, side), d, PackedStep(packed, side), list);
      const int n = c.localIndex + STEP[side];
      const uint8_t id = blocks[n].blockId;
      // A level below 2 is never written (SetMaxLight), and a blocking cell costs all the light.
      const int level = d - types.cost[id];
      if (level >= 2 && CommonLightmap::Get(light, n) < level) {
        CommonLightmap::Set(light, n, level);
        list.AddPacked(PackedStep(packed, side));
      }
      solid |= id != 0;
    });
    // The neighbours in c's chunk share its renderer: one mark for all the non-empty ones.
    if (solid) MarkLightDirty(c);
  }

  // ScatterFrom's side into another chunk, as the general walk takes it.
  void ScatterAcross(Cell n, int d, uint32_t entry, PackedCellList& list) {
    const int level = d - types.cost[n.block.blockId];
    if (level >= 1 && SetMaxLight(level, n)) list.AddPacked(entry);
    if (!n.block.IsEmpty()) MarkLightDirty(n);
  }

  // One removal visit of cell c at pos (entry packed): darkens the neighbours lit only through it into
  // list, and puts those that keep or give light into relight.
  void RemoveFrom(const Cell& c, Vector3i pos, uint32_t packed, PackedCellList& list,
                  PackedCellList& relight) {
    const auto& blocks = Blocks(c);
    CommonLightmap::ChunkArray& light = *c.light;
    const int faces = FACES[c.localIndex];
    bool solid = false;
    ForEachSide([&](auto side) {
      const uint32_t entry = PackedStep(packed, side);
      if ((faces >> side) & 1) return RemoveAcross(c, pos, side, entry, list, relight);
      const int n = c.localIndex + STEP[side];
      const uint8_t id = blocks[n].blockId;
      const int src = sources[id];
      solid |= id != 0;
      if (src >= 2) relight.AddPacked(entry);
      const int m = CommonLightmap::Get(light, n);
      if (m < 2 || !types.alpha[id]) return;
      if (ComputesBelowInChunk(c, n, pos, side, types.step[id], src, m)) {
        CommonLightmap::Set(light, n, LightComputerUtils::MIN_LIGHT);
        if (m >= 3) list.AddPacked(entry);
      } else {
        relight.AddPacked(entry);
      }
    });
    if (solid) MarkLightDirty(c);
  }
  // RemoveFrom's side of c (at pos) into another chunk (entry packed), as the general walk takes it. Kept
  // out of line: it is the rare side, and inlined six times it crowded the common one (about a tenth more
  // instructions for the removal). It finds the neighbour itself: handed over by value, the neighbour
  // went through the stack in pieces and was read back whole, a stalled store forward on every call
  // (some 8% of the walk's time). The spreading walk's is smaller and inlines well.
  [[gnu::noinline]] void RemoveAcross(const Cell& c, Vector3i pos, int side, uint32_t entry,
                                      PackedCellList& list, PackedCellList& relight) {
    Cell n = Across(c, pos, side);
    const Vector3i at = pos + Vector3i::directions[side];
    const int src = Source(n);
    if (!n.block.IsEmpty()) MarkLightDirty(n);
    if (src >= 2) relight.AddPacked(entry);
    if (!n.inWorld) return;  // the rim keeps its light, as in the general walk
    const int m = Light(n);
    if (m < 2 || !types.alpha[n.block.blockId]) return;
    if (ComputesBelow(at, n, m)) {
      SetLight(LightComputerUtils::MIN_LIGHT, n);
      if (m >= 3) list.AddPacked(entry);
    } else {
      relight.AddPacked(entry);
    }
  }

  const CellTypes types;

 private:
  // The cells of c's chunk; a missing chunk reads as empty cells.
  static const std::array<DataBlock, Chunk::ARRAY_SIZE>& Blocks(const Cell& c) {
    return c.chunk != nullptr ? c.chunk->blocks : EMPTY_CELLS;
  }
  // ComputesBelow for the neighbour on side of c at pos (local index n of c's chunk), with light step s
  // and source level src.
  bool ComputesBelowInChunk(const Cell& c, int n, Vector3i pos, int side, int s, int src, int level) const {
    if (src >= level) return false;
    const int faces = FACES[n];
    if (faces == 0) return NoneReaches(*c.light, n, level + s);
    for (int d = 0; d < 6; ++d) {
      int v;
      if ((faces >> d) & 1) {
        v = EmittedAt(pos + Vector3i::directions[side] + Vector3i::directions[d]);
      } else {
        v = CommonLightmap::Get(*c.light, n + STEP[d]);
      }
      if (v - s >= level) return false;
    }
    return true;
  }
  // Emitted(At(p)), reading only what it needs.
  int EmittedAt(Vector3i p) const {
    if (!WorldPosition::Check(p)) return sources[0];
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(p, ci, li);
    const CommonLightmap::ChunkArray* light = LightAt(ci);
    return light != nullptr ? CommonLightmap::Get(*light, li) : CommonLightmap::MISSING_LEVEL;
  }
  // Whether all six neighbours of local index n (off the chunk's faces) are below level t. The removal
  // asks it of most cells it darkens; instead of six reads and tests, the levels are gathered into the
  // bytes of one word and tested at once, each byte's top bit set by adding 128 - t when its level
  // reaches t (levels are at most 15 and t is 2..15 here, so no byte carries over).
  static bool NoneReaches(const CommonLightmap::ChunkArray& light, int n, int t) {
    static_assert(std::endian::native == std::endian::little);
    if (t > LightComputerUtils::MAX_LIGHT) return true;
    // -256 and +256, -16 and +16 are 128 and 8 bytes away, in the same half of their bytes as n.
    const int b = n >> 1, shift = (n & 1) << 2;
    uint64_t levels =
        (static_cast<uint64_t>(light[b - 128]) | static_cast<uint64_t>(light[b - 8]) << 8 |
         static_cast<uint64_t>(light[b + 8]) << 16 | static_cast<uint64_t>(light[b + 128]) << 24) >>
        shift;
    levels &= 0x0F0F0F0Full;
    // -1 and +1: the two bytes from n - 1's hold n - 1, n and n + 1 in their first three halves.
    uint16_t pair;
    std::memcpy(&pair, &light[(n - 1) >> 1], 2);
    const unsigned around = pair >> (((n - 1) & 1) << 2);
    levels |= static_cast<uint64_t>(around & 0x0F) << 32 | static_cast<uint64_t>(around >> 8 & 0x0F) << 40;
    constexpr uint64_t BYTES = 0x0000010101010101ull, TOPS = 0x0000808080808080ull;
    return ((levels + static_cast<uint64_t>(128 - t) * BYTES) & TOPS) == 0;
  }

  static constexpr std::array<DataBlock, Chunk::ARRAY_SIZE> EMPTY_CELLS{};

  int Level(const Cell& c) const {
    return c.light != nullptr ? CommonLightmap::Get(*c.light, c.localIndex) : CommonLightmap::MISSING_LEVEL;
  }

  // Per side in Vector3i::directions order (-x, +x, -z, +z, -y, +y): where the axis sits in a local index
  // (x | y << 4 | z << 8), the local coordinate on the chunk's face on that side, the index step, and
  // the step of a PackedCellList entry (x in bits 0-10, z in 11-21, y in 22-30).
  static constexpr int SHIFT[6] = {0, 0, 8, 8, 4, 4};
  static constexpr int EDGE[6] = {0, 15, 0, 15, 0, 15};
  static constexpr int STEP[6] = {-1, 1, -256, 256, -16, 16};
  // The chunk index step per side (x | y << 6 | z << 10).
  static constexpr int CHUNK_STEP[6] = {-1, 1, -1024, 1024, -64, 64};
  static constexpr uint32_t PACKED_STEP[6] = {~0u, 1u, ~0u << 11, 1u << 11, ~0u << 22, 1u << 22};
  // Per local index, bit d set when the neighbour on side d lies in another chunk.
  static constexpr std::array<uint8_t, Chunk::ARRAY_SIZE> FACES = [] {
    std::array<uint8_t, Chunk::ARRAY_SIZE> faces{};
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i)
      for (int d = 0; d < 6; ++d)
        if (((i >> SHIFT[d]) & 15) == EDGE[d]) faces[i] |= static_cast<uint8_t>(1 << d);
    return faces;
  }();

  // The chunk and light-array slots by chunk index, held as pointers: the walk's byte stores might alias
  // a vector's own fields, so asking the vectors made two dependent reloads per look-up.
  Chunk* ChunkAt(int chunkIndex) const { return chunkSlots[chunkIndex].get(); }
  CommonLightmap::ChunkArray* LightAt(int chunkIndex) const { return lightSlots[chunkIndex].get(); }

  const std::unique_ptr<Chunk>* chunkSlots;
  CommonLightmap& levels;
  const std::unique_ptr<CommonLightmap::ChunkArray>* lightSlots;
  // A copy, at a fixed place beside the other tables: through a reference, the walk reloaded the
  // reference after every light store before each look-up.
  const std::array<uint8_t, 256> sources;
};

void ScatterGlow(MapData& map, GlowSourceLightmap& glow, PackedCellList& list) {
  GlowCells cells(map, glow);
  const CellTypes& types = cells.types;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const uint32_t packed = list.Packed(i);
    const Vector3i e = PackedCellList::Unpack(packed);
    if (e.y < 0) continue;
    const GlowCells::Cell here = cells.At(e);
    const int d = cells.Light(here);
    if (d < 2) continue;
    if (here.inWorld) {
      cells.ScatterFrom(here, e, d, packed, list);
      continue;
    }
    GlowCells::ForEachSide([&](auto side) {
      GlowCells::Cell c = cells.Step<side>(here, e);
      const int s = types.step[c.block.blockId];
      if (d - s >= 1 && types.alpha[c.block.blockId] && cells.SetMaxLight(d - s, c)) {
        if (here.inWorld)
          list.AddPacked(GlowCells::PackedStep(packed, side));
        else
          list.Add(e + Vector3i::directions[side]);
      }
      if (!c.block.IsEmpty()) GlowCells::MarkLightDirty(c);
    });
  }
}

void RemoveGlow(MapData& map, GlowSourceLightmap& glow, PackedCellList& list) {
  PackedCellList& scatterList = LightComputerUtils::scatterList;
  GlowCells cells(map, glow);
  const CellTypes& types = cells.types;
  scatterList.Clear();
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const uint32_t packed = list.Packed(i);
    const Vector3i e = PackedCellList::Unpack(packed);
    const GlowCells::Cell here = cells.At(e);
    if (here.inWorld && here.light != nullptr) {
      cells.RemoveFrom(here, e, packed, list, scatterList);
      continue;
    }
    // The entry of the neighbour on this side: one addition from an in-world cell.
    const auto add = [&](PackedCellList& to, int side) {
      if (here.inWorld)
        to.AddPacked(GlowCells::PackedStep(packed, side));
      else
        to.Add(e + Vector3i::directions[side]);
    };
    for (int side = 0; side < 6; ++side) {
      GlowCells::Cell c = cells.Step(here, e, side);
      const int src = cells.Source(c);
      if (!c.block.IsEmpty()) GlowCells::MarkLightDirty(c);
      if (src >= 2) add(scatterList, side);
      if (!c.inWorld) continue;  // the rim keeps its light, as in the general walk
      const int m = cells.Light(c);
      if (m >= 2 && types.alpha[c.block.blockId]) {
        if (cells.ComputesBelow(e + Vector3i::directions[side], c, m)) {
          cells.SetLight(LightComputerUtils::MIN_LIGHT, c);
          if (m >= 3) add(list, side);
        } else {
          add(scatterList, side);
        }
      }
    }
  }
  for (std::size_t i = 0; i < scatterList.Count(); ++i) {
    GlowCells::Cell c = cells.At(scatterList[i]);
    cells.SetMaxLight(cells.Source(c), c);
  }
  ScatterGlow(map, glow, scatterList);
}

// Calls walk with the light map as its concrete type when it is one of the three the game has.
template <class Walk>
void AsConcrete(ILightmap& lightmap, Walk walk) {
  if (auto* glow = dynamic_cast<GlowSourceLightmap*>(&lightmap))
    walk(*glow);
  else if (auto* sun = dynamic_cast<SunLightmap*>(&lightmap))
    walk(*sun);
  else if (auto* plain = dynamic_cast<GlowLightmap*>(&lightmap))
    walk(*plain);
  else
    walk(lightmap);
}

}  // namespace

void LightComputerUtils::ScatterLight(MapData& map, ILightmap& lightmap, PackedCellList& list) {
  if (auto* glow = dynamic_cast<GlowSourceLightmap*>(&lightmap); glow != nullptr && generalWalksOnly == false)
    return ScatterGlow(map, *glow, list);
  AsConcrete(lightmap, [&](auto& concrete) { Scatter(map, concrete, list); });
}

void LightComputerUtils::ScatterLight(MapData& map, ILightmap& lightmap, int light, Vector3i pos) {
  scatterList.Clear();
  scatterList.Add(pos);
  lightmap.SetMaxLight(light, pos);
  ScatterLight(map, lightmap, scatterList);
}

void LightComputerUtils::RemoveLight(MapData& map, ILightmap& lightmap, PackedCellList& list) {
  if (auto* glow = dynamic_cast<GlowSourceLightmap*>(&lightmap); glow != nullptr && generalWalksOnly == false)
    return RemoveGlow(map, *glow, list);
  AsConcrete(lightmap, [&](auto& concrete) { Remove(map, concrete, list); });
}

void LightComputerUtils::RemoveLight(MapData& map, ILightmap& lightmap, Vector3i pos) {
  removeList.Clear();
  removeList.Add(pos);
  lightmap.SetLight(MIN_LIGHT, pos);
  RemoveLight(map, lightmap, removeList);
}

int LightComputerUtils::ComputeLight(Vector3i pos, const ILightmap& lightmap, const MapData& map) {
  return ComputeLightOf(pos, lightmap, map);
}

engine::Color32 LightComputerUtils::GetBlockLight(const MapData& map, Vector3i pos) {
  const int glow = map.glowLightmap.GetLight(pos);
  const int sun = map.sunLightmap.GetLight(pos);
  return {static_cast<uint8_t>(glow * 17), static_cast<uint8_t>(sun * 17), 0, 0};
}
