#include "authoring/LightComputerUtils.h"

#include <algorithm>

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
  CellTypes() {
    for (int id = 0; id < 256; ++id) {
      const DataBlock cell(static_cast<uint8_t>(id), 0);
      alpha[id] = cell.IsAlpha();
      step[id] = static_cast<uint8_t>(cell.GetLightStep());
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
// comparison test walks both.
class GlowCells {
 public:
  struct Cell {
    bool inWorld = false;
    int chunkIndex = 0, localIndex = 0;
    Chunk* chunk = nullptr;
    DataBlock block = DataBlock::blank;
  };

  GlowCells(MapData& map, const GlowSourceLightmap& glow)
      : grid(map.grid), levels(glow.glowMap().lightmap), sources(glow.sourceLevels()) {}

  Cell At(Vector3i p) const {
    Cell c;
    c.inWorld = WorldPosition::Check(p);
    if (c.inWorld) {
      WorldPosition::ToChunkAndLocalIndex(p, c.chunkIndex, c.localIndex);
      c.chunk = grid.Get(c.chunkIndex);
      if (c.chunk != nullptr) c.block = c.chunk->blocks[c.localIndex];
    }
    return c;
  }
  int Light(const Cell& c) const {
    return c.inWorld ? levels.GetLight(c.chunkIndex, c.localIndex) : GlowLightmap::FULL_LIGHT;
  }
  int Source(const Cell& c) const { return sources[c.block.blockId]; }
  // What the cell passes on: its level inside the world, its source level (that of the empty cell) out.
  int Emitted(const Cell& c) const {
    return c.inWorld ? levels.GetLight(c.chunkIndex, c.localIndex) : sources[0];
  }
  bool SetMaxLight(int level, const Cell& c) {
    return c.inWorld && levels.SetMaxLight(level, c.chunkIndex, c.localIndex);
  }
  void SetLight(int level, const Cell& c) {
    if (c.inWorld) levels.SetLight(level, c.chunkIndex, c.localIndex);
  }
  static void MarkLightDirty(const Cell& c) {
    if (c.chunk != nullptr && c.chunk->chunkRenderer != nullptr) c.chunk->chunkRenderer->isLightDirty = true;
  }
  int ComputeLight(Vector3i pos, const Cell& c) const {
    const int s = c.block.GetLightStep();
    int best = Source(c);
    for (const Vector3i& dir : Vector3i::directions) best = std::max(best, Emitted(At(pos + dir)) - s);
    return best;
  }

 private:
  const ChunkGrid& grid;
  CommonLightmap& levels;
  const std::array<uint8_t, 256>& sources;
};

void ScatterGlow(MapData& map, GlowSourceLightmap& glow, PackedCellList& list) {
  const CellTypes types;
  GlowCells cells(map, glow);
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const Vector3i e = list[i];
    if (e.y < 0) continue;
    const int d = cells.Light(cells.At(e));
    if (d < 2) continue;
    for (const Vector3i& dir : Vector3i::directions) {
      const Vector3i n = e + dir;
      const GlowCells::Cell c = cells.At(n);
      const int s = types.step[c.block.blockId];
      if (d - s >= 1 && types.alpha[c.block.blockId] && cells.SetMaxLight(d - s, c)) list.Add(n);
      if (!c.block.IsEmpty()) GlowCells::MarkLightDirty(c);
    }
  }
}

void RemoveGlow(MapData& map, GlowSourceLightmap& glow, PackedCellList& list) {
  PackedCellList& scatterList = LightComputerUtils::scatterList;
  const CellTypes types;
  GlowCells cells(map, glow);
  scatterList.Clear();
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const Vector3i e = list[i];
    for (const Vector3i& dir : Vector3i::directions) {
      const Vector3i n = e + dir;
      const GlowCells::Cell c = cells.At(n);
      const int src = cells.Source(c);
      if (!c.block.IsEmpty()) GlowCells::MarkLightDirty(c);
      if (src >= 2) scatterList.Add(n);
      if (!c.inWorld) continue;  // the rim keeps its light, as in the general walk
      const int m = cells.Light(c);
      if (m >= 2 && types.alpha[c.block.blockId]) {
        if (cells.ComputeLight(n, c) < m) {
          cells.SetLight(LightComputerUtils::MIN_LIGHT, c);
          if (m >= 3) list.Add(n);
        } else {
          scatterList.Add(n);
        }
      }
    }
  }
  for (std::size_t i = 0; i < scatterList.Count(); ++i) {
    const GlowCells::Cell c = cells.At(scatterList[i]);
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
