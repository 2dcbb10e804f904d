// Whole-chunk meshing and the vertex-light pass read gathered copies of a chunk and its border instead of
// asking the map cell by cell. These tests hold both to the plain path, kept here as the reference: every
// cell built through its type's own side tests, every light sample read through the map. The chunks hold
// every block type and variant of the catalogue, inside chunks, on their borders and at the grid's edges,
// with the map's light baked.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
#include "authoring/MapMaker.h"
#include "authoring/SunLightComputer.h"
#include "authoring/script/MapScript.h"
#include "authoring/script/ScriptWorld.h"
#include "tests/blocks/CatalogueFixture.h"
#include "world/Block.h"
#include "world/BlockInstance.h"
#include "world/BuiltInMaps.h"
#include "world/Chunk.h"
#include "world/ChunkRenderer.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"
#include "world/WorldPosition.h"

using engine::Color32;

namespace {

// Every cell in build order through the type's own Build with no gathered neighbourhood.
MeshBuilder PlainMesh(const MapData& map, const Chunk& chunk) {
  MeshBuilder builder;
  BlockInstance instance;
  instance.mapData = &map;
  instance.chunk = &chunk;
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const int index = LocalPosition::ToIndex(x, y, z);
        const DataBlock cell = chunk.blocks[index];
        const Block* type = cell.block();
        if (cell.IsEmpty() || type == nullptr) continue;
        instance.localPos = LocalPosition(x, y, z);
        instance.index = index;
        instance.data = cell;
        type->Build(builder, instance);
      }
  return builder;
}

// The vertex-light rules run by run, each sample read through the map.
std::vector<Color32> PlainLight(const MapData& map, ChunkPosition chunkPos,
                                const std::vector<BlockTopology>& runs,
                                const std::vector<glm::vec3>& vertices) {
  std::vector<Color32> colors(vertices.size(), Color32{0, 0, 0, 0});
  const Vector3i origin = Vector3i(chunkPos) * 16;
  std::size_t k = 0;
  for (const BlockTopology& run : runs) {
    const Vector3i p = origin + Vector3i(run.pos);
    const glm::vec3 cell(run.pos);
    const std::size_t end = k + run.count;
    const bool face = static_cast<int>(run.type) <= static_cast<int>(BlockTopologyType::BottomFace);
    if (!face || (run.count != 4 && run.count != 6)) {
      for (std::size_t i = k; i < end; ++i) colors[i] = LightComputerUtils::GetBlockLight(map, p);
    } else {
      const auto cells = MapBuilder::GetNearByBlocks(p, run.type, true);
      bool nine = run.count == 6;
      for (std::size_t i = k; i < end; ++i) {
        const glm::vec3 v = vertices[i] - cell;
        nine = nine || v.x == 0.5f || v.y == 0.5f || v.z == 0.5f;
      }
      const auto nineColors = MapBuilder::GetFaceLightFor9Vertices(map, cells);
      const auto fourColors = MapBuilder::GetFaceLightFor4Vertices(map, cells);
      for (std::size_t i = k; i < end; ++i) {
        const glm::vec3 v = vertices[i] - cell;
        if (!nine)
          colors[i] = MapBuilder::GetColorFrom4Colors(run.type, v, fourColors);
        else if (v == glm::vec3(0.5f))
          colors[i] = MapBuilder::GetAverageLight(
              Color32{0, 0, 0, 0},
              LightComputerUtils::GetBlockLight(map, cells[4] + MapBuilder::FaceNormal(run.type)));
        else
          colors[i] = MapBuilder::GetColorFrom9Colors(run.type, v, nineColors);
      }
    }
    k = end;
  }
  return colors;
}

// The sun bake step by step on one thread: every column's ray, the seeds, one breadth-first spread.
void PlainSunBake(MapData& map) {
  for (int x = 0; x < MapData::X_SIZE; ++x)
    for (int z = 0; z < MapData::Z_SIZE; ++z) SunLightComputer::ComputeRayAtPosition(map, x, z);
  const SunRayMap& rays = map.sunLightmap.raymap;
  PackedCellList& list = LightComputerUtils::scatterList;
  list.Clear();
  for (int x = -1; x <= MapData::X_SIZE; ++x)
    for (int z = -1; z <= MapData::Z_SIZE; ++z) {
      const int a = rays.GetRay(x, z);
      const int top = MapLightComputer::ComputeMaxY(x, z, rays);
      const int last = a == top && a > 0 && map.GetBlock(x, a - 1, z).IsAlpha() ? top : top - 1;
      for (int y = a; y <= last; ++y)
        if (map.sunLightmap.GetLight({x, y, z}) > 1) list.Add({x, y, z});
    }
  LightComputerUtils::ScatterLight(map, map.sunLightmap, list);
}

// Where two bakes differ: rays, which chunks have a light array, the stored levels, the light-dirty flags.
std::string BakeDifference(const MapData& a, const MapData& b) {
  if (a.sunLightmap.raymap.rays != b.sunLightmap.raymap.rays) return "rays";
  for (int ci = 0; ci < CommonLightmap::CHUNK_COUNT; ++ci) {
    const auto* x = a.sunLightmap.lightmap.GetChunk(ci);
    const auto* y = b.sunLightmap.lightmap.GetChunk(ci);
    if ((x == nullptr) != (y == nullptr)) return "light array of chunk " + std::to_string(ci);
    if (x != nullptr && *x != *y) return "light of chunk " + std::to_string(ci);
    const Chunk* ca = a.grid.Get(ci);
    const Chunk* cb = b.grid.Get(ci);
    if (ca != nullptr && ca->chunkRenderer != nullptr &&
        ca->chunkRenderer->isLightDirty != cb->chunkRenderer->isLightDirty)
      return "light-dirty flag of chunk " + std::to_string(ci);
  }
  return {};
}

// The cells of a map script set as the map maker sets them, on the built-in description of that name.
bool LoadScript(const std::filesystem::path& file, std::unique_ptr<WorldMapMeta>& meta,
                std::unique_ptr<MapData>& map) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  ScriptWorld world;
  if (!MapScript::Run(text.str(), world).empty()) return false;
  for (auto& description : BuiltInMaps::Create())
    if (description->name == world.name()) meta = std::move(description);
  if (meta == nullptr) meta = std::make_unique<WorldMapMeta>(world.name(), world.min(), world.max());
  map = std::make_unique<MapData>(*meta);
  bool known = true;
  world.ForEachBlock([&](Vector3i at, const BlockSpec& spec) {
    int id = 0;
    const auto [end, error] = std::from_chars(spec.name.data(), spec.name.data() + spec.name.size(), id);
    if (error != std::errc() || end != spec.name.data() + spec.name.size()) {
      const auto it = MapMaker::BlockNames().find(spec.name);
      if (it == MapMaker::BlockNames().end()) {
        known = false;
        return;
      }
      id = it->second;
    }
    DataBlock cell(static_cast<uint8_t>(id), 0);
    cell.direction(BlockDirection(spec.direction & 3));
    cell.blockData1(spec.upside ? 1 : 0);
    cell.category(spec.variant);
    map->SetBlock(map->GetBlockPos(at), cell);
  });
  return known;
}

// The index of the first element that differs, or -1 when both lists are the same; numbers are compared
// byte for byte (a float must be the very same float), runs field by field (their padding is not data).
bool Same(const BlockTopology& a, const BlockTopology& b) {
  return a == b;
}
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
template <class T>
long FirstDifference(const std::vector<T>& a, const std::vector<T>& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (!Same(a[i], b[i])) return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

class ChunkIdentity : public CatalogueFixture {
 protected:
  void SetUp() override {
    for (int id = 1; id < 256; ++id)
      if (const Block* type = BlocksManager::GetBlock(id))
        for (int v = 0; v < std::max<int>(1, static_cast<int>(type->_blockMetas.size())); ++v)
          variants.push_back(DataBlock(static_cast<uint8_t>(id), static_cast<uint8_t>(v << 4)));
    ASSERT_FALSE(variants.empty());
  }

  // A cell of a random type and variant with random direction and flag bits.
  DataBlock RandomCell() {
    DataBlock cell = variants[rng() % variants.size()];
    cell.blockData = static_cast<uint8_t>(cell.blockData | (rng() & 0x0F));
    return cell;
  }

  // Chunks lo..hi (chunk coordinates) filled at random, from dense below to sparse above, then every type
  // and variant placed once inside the chunk at `centre` and once on each of its six faces.
  void Fill(Vector3i lo, Vector3i hi, Vector3i centre) {
    for (int x = lo.x * 16; x < hi.x * 16 + 16; ++x)
      for (int z = lo.z * 16; z < hi.z * 16 + 16; ++z)
        for (int y = lo.y * 16; y < hi.y * 16 + 16; ++y) {
          const double air = 0.15 + 0.8 * (y - lo.y * 16) / (16.0 * (hi.y - lo.y + 1));
          if (std::uniform_real_distribution<double>(0, 1)(rng) >= air) map.SetBlock(x, y, z, RandomCell());
        }
    const Vector3i base = centre * 16;
    for (std::size_t k = 0; k < variants.size(); ++k) {
      DataBlock cell = variants[k];
      cell.blockData = static_cast<uint8_t>(cell.blockData | (k & 0x0F));
      const int a = static_cast<int>(k * 7 % 16), b = static_cast<int>(k * 11 % 16);
      map.SetBlock(base + Vector3i(a, b, static_cast<int>(k * 13 % 16)), cell);
      for (const Vector3i at : {Vector3i(0, a, b), Vector3i(15, a, b), Vector3i(a, 0, b), Vector3i(a, 15, b),
                                Vector3i(a, b, 0), Vector3i(a, b, 15)})
        map.SetBlock(base + at, cell);
    }
  }

  // Every type and variant once in a cell whose six neighbours are stone: a lattice of odd cells in
  // stone-filled chunks from `first` along x. Returns the last chunk used.
  Vector3i FillEnclosed(Vector3i first) {
    const int chunks = static_cast<int>((variants.size() + 511) / 512);
    const Vector3i lo = first * 16 - Vector3i(1, 1, 1),
                   hi = (first + Vector3i(chunks - 1, 0, 0)) * 16 + Vector3i(16, 16, 16);
    for (int x = lo.x; x <= hi.x; ++x)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int z = lo.z; z <= hi.z; ++z) map.SetBlock(x, y, z, DataBlock(1, 0));
    for (std::size_t k = 0; k < variants.size(); ++k) {
      const int slot = static_cast<int>(k % 512);
      DataBlock cell = variants[k];
      cell.blockData = static_cast<uint8_t>(cell.blockData | (k & 0x0F));
      const Vector3i at((first.x + static_cast<int>(k / 512)) * 16 + 2 * (slot & 7) + 1,
                        first.y * 16 + 2 * (slot >> 3 & 7) + 1, first.z * 16 + 2 * (slot >> 6) + 1);
      map.SetBlock(at, cell);
    }
    return first + Vector3i(chunks - 1, 0, 0);
  }

  void ExpectSameAsPlain(Vector3i lo, Vector3i hi) {
    int chunks = 0;
    for (int cx = lo.x; cx <= hi.x; ++cx)
      for (int cy = lo.y; cy <= hi.y; ++cy)
        for (int cz = lo.z; cz <= hi.z; ++cz) {
          const Chunk* chunk = map.grid.Get(cx, cy, cz);
          if (chunk == nullptr) continue;
          ++chunks;
          SCOPED_TRACE("chunk " + std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cz));
          const MeshBuilder fast = MapBuilder::BuildChunkMesh(map, *chunk);
          const MeshBuilder plain = PlainMesh(map, *chunk);
          EXPECT_EQ(FirstDifference(fast.vertices, plain.vertices), -1);
          EXPECT_EQ(FirstDifference(fast.normals, plain.normals), -1);
          EXPECT_EQ(FirstDifference(fast.texCoords, plain.texCoords), -1);
          EXPECT_EQ(FirstDifference(fast.topology, plain.topology), -1);
          for (int slot = 0; slot < MeshBuilder::MAX_MATERIAL_COUNT; ++slot)
            EXPECT_EQ(FirstDifference(fast.indices[slot], plain.indices[slot]), -1) << "slot " << slot;
          const auto colors = MapBuilder::BuildChunkLight(map, chunk->position, fast.topology, fast.vertices);
          ASSERT_TRUE(colors.has_value());
          EXPECT_EQ(
              FirstDifference(*colors, PlainLight(map, chunk->position, plain.topology, plain.vertices)), -1);
        }
    EXPECT_GT(chunks, 0);
  }

  // The same cells in a second map.
  std::unique_ptr<MapData> Copy(const MapData& from) const {
    auto to = std::make_unique<MapData>(*from.meta);
    for (int ci = 0; ci < ChunkGrid::ARRAY_SIZE; ++ci)
      if (const Chunk* chunk = from.grid.Get(ci))
        to->grid.GetChunkInstance(chunk->position)->blocks = chunk->blocks;
    return to;
  }

  std::mt19937 rng{20261229};
  std::vector<DataBlock> variants;
  WorldMapMeta meta{"Identity", {0, 0, 0}, {1023, 255, 1023}};
  MapData map{meta};
};

// At the grid's low corner (the bottom of the grid, and outside cells beside x 0 and z 0) and at its
// high corner (the top of the grid, x and z 1023), with baked sun and glow light.
TEST_F(ChunkIdentity, MeshesAndLightMatchThePlainPathAtEveryBorder) {
  const struct {
    Vector3i lo, hi, centre;
  } regions[] = {{{0, 0, 0}, {2, 2, 2}, {1, 1, 1}}, {{61, 14, 61}, {63, 15, 63}, {62, 14, 62}}};
  for (const auto& r : regions) Fill(r.lo, r.hi, r.centre);
  MapLightComputer::ComputeSunLight(map);
  MapLightComputer::ComputeGlowLight(map);
  for (const auto& r : regions) ExpectSameAsPlain(r.lo, r.hi);
}

// Every type and variant walled in by stone on all six sides: the build skips only those that draw
// nothing there.
TEST_F(ChunkIdentity, EnclosedCellsOfEveryTypeMatchThePlainPath) {
  const Vector3i last = FillEnclosed({8, 2, 8});
  MapLightComputer::ComputeSunLight(map);
  ExpectSameAsPlain({8, 2, 8}, last);
}

// Light read straight from the light maps, without a bake: stored levels of 0 and unset chunk arrays
// (which read 1) next to set ones, and rays at every height.
TEST_F(ChunkIdentity, LightMatchesThePlainPathForRawLightMaps) {
  Fill({3, 3, 3}, {5, 5, 5}, {4, 4, 4});
  for (int x = 48; x < 96; ++x)
    for (int z = 48; z < 96; ++z) {
      map.sunLightmap.raymap.SetRay(static_cast<int>(48 + rng() % 48), x, z);
      for (int y = 48; y < 96; ++y) {
        if (((x >> 4) + (y >> 4) + (z >> 4)) % 4 == 0) continue;  // leaves these chunks' arrays unset
        map.sunLightmap.SetLight(static_cast<int>(rng() % 16), {x, y, z});
        map.glowLightmap.SetLight(static_cast<int>(rng() % 16), {x, y, z});
      }
    }
  ExpectSameAsPlain({3, 3, 3}, {5, 5, 5});
}

// Rolling terrain over the whole width of the grid (so across every band edge of any thread count, and
// against the rim at x -1 and 1024) with caves, overhangs, glass, leaves and plants.
TEST_F(ChunkIdentity, TheSunBakeOnAnyThreadCountIsTheSingleThreadBake) {
  const DataBlock stone(1, 0), glass(20, 0), leaves(18, 0), plant(31, 1 << 4);
  for (int x = 0; x < 1024; ++x)
    for (int z = 0; z < 40; ++z) {
      const int h =
          40 + static_cast<int>(20 * std::sin(x * 0.05) * std::cos(z * 0.11) + 6 * std::sin((x + z) * 0.3));
      for (int y = 0; y < h; ++y)
        if (std::sin(x * 0.21) + std::sin(y * 0.33) + std::sin(z * 0.27) < 1.8) map.SetBlock(x, y, z, stone);
      const unsigned roll = rng() % 16;
      if (roll == 0) map.SetBlock(x, h + 6, z, glass);  // a pane in the air: shade below it
      if (roll == 1) map.SetBlock(x, h + 3, z, leaves);
      if (roll == 2) map.SetBlock(x, h, z, plant);
      if (roll == 3) map.SetBlock(x, 255, z, stone);  // an opaque top cell: ray 255
    }
  // A roofed corridor along the whole width, lit through holes in its roof: light runs along it in the
  // dark and fades across band edges (holes 13 cells before the edges of 8 bands, so that only level 2
  // crosses, and 10 before those of 2 and 3 bands).
  for (int x = 0; x < 1024; ++x)
    for (int y = 59; y <= 63; ++y)
      for (int z = 49; z <= 53; ++z)
        if (y == 59 || y == 63 || z == 49 || z == 53) map.SetBlock(x, y, z, stone);
  for (int x : {115, 243, 371, 499, 627, 755, 883, 326, 662})
    for (int y = 63; y < 256; ++y) map.SetBlock(x, y, 51, DataBlock::blank);
  auto plain = Copy(map);
  PlainSunBake(*plain);
  for (std::size_t workers : {1, 2, 3, 8}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    auto baked = Copy(map);
    MapLightComputer::ComputeSunLight(*baked, workers);
    EXPECT_EQ(BakeDifference(*baked, *plain), "");
  }
}

// The light-dirty flags a bake sets on chunks that already have renderers.
TEST_F(ChunkIdentity, TheSunBakeFlagsTheSameRenderersAsTheSingleThreadBake) {
  Fill({20, 0, 20}, {23, 3, 21}, {21, 1, 20});
  auto plain = Copy(map);
  auto baked = Copy(map);
  for (MapData* m : {plain.get(), baked.get()})
    for (auto& chunk : m->grid.chunks)
      if (chunk && (chunk->position.x + chunk->position.y) % 2 == 0)
        chunk->chunkRenderer = new ChunkRenderer(chunk->position);
  PlainSunBake(*plain);
  MapLightComputer::ComputeSunLight(*baked, 8);
  EXPECT_EQ(BakeDifference(*baked, *plain), "");
  int flagged = 0;
  for (auto& chunk : baked->grid.chunks)
    flagged += chunk && chunk->chunkRenderer && chunk->chunkRenderer->isLightDirty;
  EXPECT_GT(flagged, 0);
}

// Every map script in content/maps as it is now: the bake on eight threads against the single-thread
// bake, and every chunk's mesh and vertex light against the plain path.
TEST_F(ChunkIdentity, BuiltInMapsBakeAndMeshAsThePlainPath) {
  int maps = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VE_SOURCE_DIR) / "content/maps")) {
    if (entry.path().extension() != ".map") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::unique_ptr<WorldMapMeta> description;
    std::unique_ptr<MapData> cells;
    ASSERT_TRUE(LoadScript(entry.path(), description, cells));
    ++maps;
    auto plain = Copy(*cells);
    PlainSunBake(*plain);
    MapLightComputer::ComputeSunLight(*cells, 8);
    EXPECT_EQ(BakeDifference(*cells, *plain), "");
    MapLightComputer::ComputeGlowLight(*cells);
    for (const auto& chunk : cells->grid.chunks) {
      if (!chunk) continue;
      const MeshBuilder fast = MapBuilder::BuildChunkMesh(*cells, *chunk);
      const MeshBuilder reference = PlainMesh(*cells, *chunk);
      ASSERT_EQ(FirstDifference(fast.vertices, reference.vertices), -1);
      ASSERT_EQ(FirstDifference(fast.texCoords, reference.texCoords), -1);
      ASSERT_EQ(FirstDifference(fast.topology, reference.topology), -1);
      for (int slot = 0; slot < MeshBuilder::MAX_MATERIAL_COUNT; ++slot)
        ASSERT_EQ(FirstDifference(fast.indices[slot], reference.indices[slot]), -1);
      const auto colors = MapBuilder::BuildChunkLight(*cells, chunk->position, fast.topology, fast.vertices);
      ASSERT_TRUE(colors.has_value());
      ASSERT_EQ(FirstDifference(*colors,
                                PlainLight(*cells, chunk->position, reference.topology, reference.vertices)),
                -1);
    }
  }
  EXPECT_GT(maps, 0);
}

}  // namespace
