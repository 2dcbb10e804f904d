#include "authoring/SunBake.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
#include "authoring/PackedCellList.h"
#include "engine/tasks/WorkerTeam.h"
#include "world/ChunkRenderer.h"
#include "world/MapData.h"
#include "world/WorldPosition.h"

namespace {

constexpr int MIN_LIGHT = MapLightComputer::MIN_LIGHT;

// The light properties of every block id, asked of the types once per bake instead of per cell.
struct CellTypes {
  std::array<bool, 256> alpha;
  std::array<uint8_t, 256> step;
  CellTypes() {
    for (int id = 0; id < 256; ++id) {
      const DataBlock cell(static_cast<uint8_t>(id), 0);
      alpha[id] = cell.IsAlpha();
      step[id] = static_cast<uint8_t>(cell.GetLightStep());
    }
  }
};

// Light handed to the next band: the cell, packed, and the level offered.
struct Handoff {
  uint32_t cell;
  int level;
};

struct Band {
  int x0 = 0, x1 = 0;  // the world columns x0..x1-1
  PackedCellList list;
  // Double-buffered by round: a round reads what its neighbours handed over in the round before.
  std::array<std::vector<Handoff>, 2> toLower, toUpper;
  std::vector<uint8_t> dirtyChunks;
  std::size_t spread = 0;
};

// The sun light map's rules, read and written straight from its arrays: the bake calls them for every
// step of the spread, where the virtual light-map calls and repeated range checks cost more than the
// work itself.
class SunCells {
 public:
  SunCells(MapData& map_, const CellTypes& types_) : map(map_), types(types_) {}

  // Every column's ray of the chunk columns cx0..cx1-1: one above its highest cell with light step 2 or
  // more, 0 without one, the most a ray byte holds (255) above an opaque top cell.
  void ComputeRays(int cx0, int cx1) {
    for (int cx = cx0; cx < cx1; ++cx)
      for (int cz = 0; cz < ChunkGrid::Z_SIZE; ++cz) {
        std::array<int, 256> ray;
        ray.fill(-1);
        int open = 256;
        for (int cy = ChunkGrid::Y_MAX; cy >= 0 && open > 0; --cy) {
          const Chunk* chunk = map.grid.Get(cx, cy, cz);
          if (chunk == nullptr) continue;
          for (int column = 0; column < 256; ++column) {
            if (ray[column] >= 0) continue;
            const int lx = column & 15, lz = column >> 4;
            for (int ly = 15; ly >= 0; --ly)
              if (types.step[chunk->GetBlock(lx, ly, lz).blockId] >= 2) {
                ray[column] = cy * 16 + ly + 1;
                --open;
                break;
              }
          }
        }
        for (int column = 0; column < 256; ++column)
          map.sunLightmap.raymap.SetRay(std::max(ray[column], 0), cx * 16 + (column & 15),
                                        cz * 16 + (column >> 4));
      }
  }

  int Level(Vector3i p) const {
    if (!WorldPosition::Check(p)) return SunLightmap::FULL_LIGHT;
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(p, ci, li);
    return LevelAt(p, ci, li);
  }
  // SunLightmap::GetLight for a cell inside the world, with its indexes.
  int LevelAt(Vector3i p, int ci, int li) const {
    if (p.y >= map.sunLightmap.raymap.rays[SunRayMap::ToIndex(p.x, p.z)]) return SunLightmap::FULL_LIGHT;
    return map.sunLightmap.lightmap.GetLight(ci, li);
  }
  // SunLightmap::SetMaxLight for a cell inside the world.
  bool Raise(int level, Vector3i p) {
    if (p.y >= map.sunLightmap.raymap.rays[SunRayMap::ToIndex(p.x, p.z)]) return false;
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(p, ci, li);
    return map.sunLightmap.lightmap.SetMaxLight(level, ci, li);
  }

  // The seeds of the columns x0..x1-1 (x -1 and 1024 are the rim outside the world), as the
  // single-thread bake lists them.
  void Seed(int x0, int x1, PackedCellList& list) const {
    const SunRayMap& rays = map.sunLightmap.raymap;
    for (int x = x0; x < x1; ++x)
      for (int z = -1; z <= MapData::Z_SIZE; ++z) {
        const int a = rays.GetRay(x, z);
        const int top = MapLightComputer::ComputeMaxY(x, z, rays);
        // A sky-lit cell at the top height lights no neighbour: the columns beside have their rays at or
        // below it and the cell under it is sky-lit too, unless it is the column's own ray cell, over a
        // see-through light-blocking cell (glass). Such seeds are left out; the result is the same.
        const int last = a == top && a > 0 && types.alpha[map.GetBlock(x, a - 1, z).blockId] ? top : top - 1;
        for (int y = a; y <= last; ++y)
          if (Level({x, y, z}) > MIN_LIGHT) list.Add({x, y, z});
      }
  }

  // Spreads the band's list breadth-first as LightComputerUtils::ScatterLight does, keeping to the band.
  // A cell's own chunk serves the steps that stay inside it; only steps across a chunk face look the next
  // chunk up, which is what the spread spent most of its time on.
  void Spread(Band& band, std::vector<Handoff>& toLower, std::vector<Handoff>& toUpper, bool mark) {
    // Per direction of Vector3i::directions (-x, +x, -z, +z, -y, +y): the local-index step, and the
    // local coordinate (axis, value) from which the step leaves the chunk.
    static constexpr int LOCAL_STEP[6] = {-1, 1, -256, 256, -16, 16};
    static constexpr int AXIS[6] = {0, 0, 2, 2, 1, 1}, EDGE[6] = {0, 15, 0, 15, 0, 15};
    PackedCellList& list = band.list;
    CommonLightmap& light = map.sunLightmap.lightmap;
    for (std::size_t i = 0; i < list.Count(); ++i) {
      const Vector3i e = list[i];
      if (e.y < 0) continue;
      const bool inWorld = WorldPosition::Check(e);
      int eci = 0, eli = 0;
      if (inWorld) WorldPosition::ToChunkAndLocalIndex(e, eci, eli);
      const int d = inWorld ? LevelAt(e, eci, eli) : SunLightmap::FULL_LIGHT;
      if (d < 2) continue;
      const Chunk* home = inWorld ? map.grid.Get(eci) : nullptr;
      const int local[3] = {e.x & 15, e.y & 15, e.z & 15};
      for (int k = 0; k < 6; ++k) {
        const Vector3i n = e + Vector3i::directions[k];
        int ci = 0, li = 0;
        DataBlock c = DataBlock::blank;
        bool nInWorld = true;
        if (inWorld && local[AXIS[k]] != EDGE[k]) {
          ci = eci, li = eli + LOCAL_STEP[k];
          if (home != nullptr) c = home->blocks[li];
        } else if ((nInWorld = WorldPosition::Check(n))) {
          WorldPosition::ToChunkAndLocalIndex(n, ci, li);
          c = map.GetBlock(ci, li);
        }
        const int level = d - types.step[c.blockId];
        if (level >= 1 && types.alpha[c.blockId] && nInWorld) {
          if (n.x < band.x0)
            toLower.push_back({PackedCellList::Pack(n), level});
          else if (n.x >= band.x1)
            toUpper.push_back({PackedCellList::Pack(n), level});
          else if (n.y < map.sunLightmap.raymap.rays[SunRayMap::ToIndex(n.x, n.z)] &&
                   light.SetMaxLight(level, ci, li))
            list.Add(n);
        }
        if (mark && !c.IsEmpty()) band.dirtyChunks[ci] = 1;
      }
    }
    band.spread += list.Count();
  }

 private:
  MapData& map;
  const CellTypes& types;
};

}  // namespace

std::size_t SunBake::Run(MapData& map, std::size_t workers) {
  const CellTypes types;
  SunCells cells(map, types);
  engine::WorkerTeam team(std::max<std::size_t>(workers, 1));

  // Bands of whole chunk columns; the rim outside the world goes to the outer bands.
  const int count = static_cast<int>(std::clamp<std::size_t>(team.size(), 1, ChunkGrid::X_SIZE));
  std::vector<Band> bands(static_cast<std::size_t>(count));
  for (int b = 0; b < count; ++b) {
    bands[b].x0 = ChunkGrid::X_SIZE * b / count * 16;
    bands[b].x1 = ChunkGrid::X_SIZE * (b + 1) / count * 16;
  }
  // Flags are only worth collecting when some chunk has a renderer to flag.
  const bool mark = std::any_of(map.grid.chunks.begin(), map.grid.chunks.end(),
                                [](const auto& chunk) { return chunk && chunk->chunkRenderer != nullptr; });
  if (mark)
    for (Band& band : bands) band.dirtyChunks.assign(ChunkGrid::ARRAY_SIZE, 0);

  team.Run(bands.size(), [&](std::size_t b) { cells.ComputeRays(bands[b].x0 / 16, bands[b].x1 / 16); });
  team.Run(bands.size(), [&](std::size_t b) {
    Band& band = bands[b];
    cells.Seed(b == 0 ? -1 : band.x0, b + 1 == bands.size() ? band.x1 + 1 : band.x1, band.list);
  });
  for (int round = 0;; ++round) {
    const int in = (round + 1) & 1, out = round & 1;
    team.Run(bands.size(), [&](std::size_t b) {
      Band& band = bands[b];
      if (round > 0) {
        band.list.Clear();
        for (const Band* from :
             {b > 0 ? &bands[b - 1] : nullptr, b + 1 < bands.size() ? &bands[b + 1] : nullptr}) {
          if (from == nullptr) continue;
          for (const Handoff& h : from < &band ? from->toUpper[in] : from->toLower[in]) {
            const Vector3i n = PackedCellList::Unpack(h.cell);
            if (cells.Raise(h.level, n)) band.list.Add(n);
          }
        }
      }
      band.toLower[out].clear();
      band.toUpper[out].clear();
      cells.Spread(band, band.toLower[out], band.toUpper[out], mark);
    });
    const bool crossed = std::any_of(bands.begin(), bands.end(), [&](const Band& band) {
      return !band.toLower[out].empty() || !band.toUpper[out].empty();
    });
    if (!crossed) break;
  }

  std::size_t spread = 0;
  for (const Band& band : bands) spread += band.spread;
  if (mark)
    for (int ci = 0; ci < ChunkGrid::ARRAY_SIZE; ++ci)
      for (const Band& band : bands)
        if (band.dirtyChunks[ci] != 0) {
          if (Chunk* chunk = map.grid.Get(ci); chunk != nullptr && chunk->chunkRenderer != nullptr)
            chunk->chunkRenderer->isLightDirty = true;
          break;
        }
  return spread;
}
