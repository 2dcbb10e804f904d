#include <algorithm>
#include <deque>
#include <random>

#include "authoring/GlowLightComputer.h"
#include "authoring/GlowSourceLightmap.h"
#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
#include "authoring/SunLightComputer.h"
#include "tests/authoring/AuthoringFixture.h"
#include "world/Chunk.h"
#include "world/ChunkRenderer.h"
#include "world/LightmapRecord.h"

namespace {

// The light rules computed from nothing over a box at the world's corner, for maps whose blocks lie well
// inside it: beyond the box the world is empty (sky-lit, no glow), outside the world the sky shines in
// from the sides and the top but not from below.
class ReferenceLight {
 public:
  static constexpr int N = 48;

  explicit ReferenceLight(const MapData& map) : map(map) {
    for (int x = 0; x < N; ++x)
      for (int z = 0; z < N; ++z) {
        int ray = 0;
        for (int y = 255; y >= 0; --y)
          if (map.GetBlock(x, y, z).GetLightStep() >= 2) {
            ray = std::min(y + 1, 255);
            break;
          }
        rays[x][z] = ray;
      }
    Solve(sun, true);
    Solve(glow, false);
  }

  int Ray(int x, int z) const { return rays[x][z]; }
  int Sun(Vector3i p) const { return sun[p.x][p.y][p.z]; }
  int Glow(Vector3i p) const { return glow[p.x][p.y][p.z]; }

 private:
  static bool Inside(Vector3i p) { return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < N && p.y < N && p.z < N; }

  // What a cell beyond the box passes on.
  static int Beyond(Vector3i q, bool isSun) {
    if (!isSun) return 1;
    return q.y >= 0 ? 15 : 1;  // empty sky-lit world, or the rim outside it; never from below
  }

  void Solve(int (&level)[N][N][N], bool isSun) {
    std::deque<Vector3i> queue;
    for (int x = 0; x < N; ++x)
      for (int y = 0; y < N; ++y)
        for (int z = 0; z < N; ++z) {
          const DataBlock cell = map.GetBlock(x, y, z);
          level[x][y][z] = isSun ? (y >= rays[x][z] ? 15 : 1) : LightComputerUtils::GetGlow(cell);
          if (level[x][y][z] >= 2) queue.push_back({x, y, z});
        }
    auto raise = [&](Vector3i n, int from) {
      const DataBlock c = map.GetBlock(n);
      if (!c.IsAlpha()) return;
      if (isSun && n.y >= rays[n.x][n.z]) return;
      const int v = from - c.GetLightStep();
      if (v >= 2 && v > level[n.x][n.y][n.z]) {
        level[n.x][n.y][n.z] = v;
        queue.push_back(n);
      }
    };
    // Light coming in from beyond the box.
    for (int x = 0; x < N; ++x)
      for (int y = 0; y < N; ++y)
        for (int z = 0; z < N; ++z)
          for (const Vector3i& d : Vector3i::directions) {
            const Vector3i q = Vector3i(x, y, z) + d;
            if (!Inside(q)) raise({x, y, z}, Beyond(q, isSun));
          }
    while (!queue.empty()) {
      const Vector3i e = queue.front();
      queue.pop_front();
      for (const Vector3i& d : Vector3i::directions) {
        const Vector3i n = e + d;
        if (Inside(n)) raise(n, level[e.x][e.y][e.z]);
      }
    }
  }

  const MapData& map;
  int rays[N][N]{};
  int sun[N][N][N]{};
  int glow[N][N][N]{};
};

class Light : public AuthoringTest {
 protected:
  // The first cell where the map's light or rays differ from the rules, as text; empty when none.
  std::string Mismatch() const {
    ReferenceLight ref(map);
    for (int x = 0; x < ReferenceLight::N; ++x)
      for (int z = 0; z < ReferenceLight::N; ++z) {
        if (map.sunLightmap.raymap.GetRay(x, z) != ref.Ray(x, z))
          return "ray " + std::to_string(x) + "," + std::to_string(z);
        for (int y = 0; y < ReferenceLight::N; ++y) {
          const Vector3i p(x, y, z);
          const std::string where = std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
          if (map.sunLightmap.GetLight(p) != ref.Sun(p))
            return "sun at " + where + ": " + std::to_string(map.sunLightmap.GetLight(p)) + " want " +
                   std::to_string(ref.Sun(p));
          if (map.glowLightmap.GetLight(p) != ref.Glow(p))
            return "glow at " + where + ": " + std::to_string(map.glowLightmap.GetLight(p)) + " want " +
                   std::to_string(ref.Glow(p));
        }
      }
    return {};
  }

  void Bake() {
    MapLightComputer::ComputeSunLight(map);
    MapLightComputer::ComputeGlowLight(map);
  }
};

}  // namespace

// The core property: however the cells are edited, the incremental sun and glow light (and the rays) are
// what the rules give from scratch. Terrain with caves, overhangs, glass, plants and glowing blocks,
// touching the world's edge at x = 0 and z = 0 and its floor.
TEST_F(Light, IncrementalLightAfterAnyEditsEqualsTheRulesFromScratch) {
  const uint8_t kinds[] = {0, STONE, GLASS, PLANT, GLOWSTONE, TORCH, LAMP};
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ClearMap();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> coord(0, 31), kind(0, 6), percent(0, 99);
    for (int x = 0; x < 32; ++x)
      for (int z = 0; z < 32; ++z) {
        const int ground = 4 + (x * 7 + z * 3 + static_cast<int>(seed)) % 12;
        for (int y = 0; y < 32; ++y) {
          const int p = percent(rng);
          if (y < ground && p < 80) {
            map.SetBlock(x, y, z, Cell(STONE));
          } else if (p < 4) {
            map.SetBlock(x, y, z, Cell(kinds[1 + kind(rng) % 6]));
          }
        }
      }
    Bake();
    ASSERT_EQ(Mismatch(), "") << "after the bake";
    for (int edit = 0; edit < 128; ++edit) {
      const Vector3i pos(coord(rng), coord(rng), coord(rng));
      const uint8_t id = percent(rng) < 40 ? 0 : kinds[kind(rng)];
      ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, pos, Cell(id)));
      if (edit % 16 == 15) {
        ASSERT_EQ(Mismatch(), "") << "after edit " << edit;
      }
    }
    ASSERT_EQ(Mismatch(), "");
  }
}

// The glow walks read cells and levels straight from the chunks; the general walks ask the light map and
// the grid cell by cell. After the same edits both leave the same glow levels and mark the same chunks
// for a light rebuild.
TEST_F(Light, DirectGlowWalksMatchTheGeneralOnes) {
  struct Result {
    LightmapRecord glow;
    std::vector<int> lightDirty;
  };
  auto run = [&](bool general) {
    LightComputerUtils::generalWalksOnly = general;
    ClearMap();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 39), percent(0, 99);
    for (int x = 0; x < 40; ++x)
      for (int z = 0; z < 40; ++z)
        for (int y = 0; y < 40; ++y) {
          const int p = percent(rng);
          if (y < 8 + (x + z) % 9 && p < 75)
            map.SetBlock(x, y, z, Cell(STONE));
          else if (p < 5)
            map.SetBlock(x, y, z, Cell(p < 2 ? GLASS : p < 4 ? GLOWSTONE : TORCH));
        }
    Bake();
    Result result;
    for (int edit = 0; edit < 200; ++edit) {
      const Vector3i pos(coord(rng), coord(rng), coord(rng));
      const int p = percent(rng);
      const uint8_t id = p < 35 ? 0 : p < 60 ? GLOWSTONE : p < 75 ? TORCH : p < 90 ? GLASS : STONE;
      EXPECT_TRUE(MapBuilder::SetBlockAndRebuild(map, pos, Cell(id)));
      for (std::size_t ci = 0; ci < map.grid.chunks.size(); ++ci) {
        Chunk* chunk = map.grid.chunks[ci].get();
        if (chunk && chunk->chunkRenderer && chunk->chunkRenderer->isLightDirty) {
          result.lightDirty.push_back(edit * 65536 + int(ci));
          chunk->chunkRenderer->isLightDirty = false;
        }
      }
    }
    result.glow = map.glowLightmap.lightmap.serialize();
    LightComputerUtils::generalWalksOnly = false;
    return result;
  };
  const Result general = run(true);
  const Result direct = run(false);
  EXPECT_EQ(direct.glow.indexes, general.glow.indexes);
  EXPECT_TRUE(direct.glow.values == general.glow.values) << "the glow levels differ";
  EXPECT_EQ(direct.lightDirty, general.lightDirty);
  EXPECT_FALSE(general.lightDirty.empty());
}

// Single edits with a known answer, one column at a time.
TEST_F(Light, RaysFollowTheLightBlockingCellsOfTheColumn) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, uint8_t>> cells;  // y, id in column (5, 5)
    int ray;
  } cases[] = {
      {"empty column", {}, 0},
      {"only plants", {{3, PLANT}, {9, PLANT}}, 0},
      {"stone under a plant", {{3, STONE}, {9, PLANT}}, 4},
      {"glass blocks the ray", {{3, STONE}, {7, GLASS}}, 8},
      {"top of the world is held at 255, not wrapped to 0", {{255, STONE}}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMap();
    for (auto [y, id] : c.cells) map.SetBlock(5, y, 5, Cell(id));
    EXPECT_EQ(SunLightComputer::ComputeRayAtPosition(map, 5, 5), c.ray);
    EXPECT_EQ(map.sunLightmap.raymap.GetRay(5, 5), c.ray);
  }
}

TEST_F(Light, EditsMoveTheRayAndRelightTheColumn) {
  for (int y = 0; y < 10; ++y) map.SetBlock(3, y, 3, Cell(STONE));
  Bake();
  ASSERT_EQ(map.sunLightmap.raymap.GetRay(3, 3), 10);
  // Placing above the ray raises it to the block's y + 1 and darkens what lies between.
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {3, 20, 3}, Cell(STONE)));
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(3, 3), 21);
  EXPECT_LT(map.sunLightmap.GetLight({3, 15, 3}), 15);
  EXPECT_EQ(Mismatch(), "");
  // A plant put over the top light-blocking cell lowers the ray again: the column turns sky-lit.
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {3, 20, 3}, Cell(PLANT)));
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(3, 3), 10);
  EXPECT_EQ(map.sunLightmap.GetLight({3, 15, 3}), 15);
  EXPECT_EQ(Mismatch(), "");
  // Emptying every light-blocking cell lowers the ray to 0.
  for (int y = 9; y >= 0; --y) ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {3, y, 3}, DataBlock::blank));
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(3, 3), 0);
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(Light, SpreadingStepsAndLimits) {
  GlowSourceLightmap glow(map.glowLightmap);
  // A seed at level 1, or below the world, spreads nothing.
  LightComputerUtils::ScatterLight(map, glow, 1, {10, 10, 10});
  LightComputerUtils::ScatterLight(map, glow, 15, {10, -1, 10});
  EXPECT_EQ(map.glowLightmap.GetLight({10, 10, 11}), 1);
  EXPECT_EQ(map.glowLightmap.GetLight({10, 0, 10}), 1);
  // Air costs 1 a step, glass 2, plants 1; light never enters stone.
  map.SetBlock(11, 10, 10, Cell(GLASS));
  map.SetBlock(9, 10, 10, Cell(PLANT));
  map.SetBlock(10, 10, 11, Cell(STONE));
  LightComputerUtils::ScatterLight(map, glow, 12, {10, 10, 10});
  EXPECT_EQ(map.glowLightmap.GetLight({10, 11, 10}), 11);
  EXPECT_EQ(map.glowLightmap.GetLight({11, 10, 10}), 10);
  EXPECT_EQ(map.glowLightmap.GetLight({9, 10, 10}), 11);
  EXPECT_EQ(map.glowLightmap.GetLight({10, 10, 11}), 1);
  // Sun levels written at or above the ray are refused; the cell reads 15 anyway.
  EXPECT_FALSE(map.sunLightmap.SetMaxLight(9, {20, 0, 20}));
  EXPECT_EQ(map.sunLightmap.GetLight({20, 0, 20}), 15);
}

// Darkening next to the world's edge and floor: outside cells read 15, yet neither glow nor sun from below
// comes in from there, and removal never walks off the world.
TEST_F(Light, RemovalAtTheWorldsEdgeStaysInsideAndDarkens) {
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {0, 0, 0}, Cell(GLOWSTONE)));
  EXPECT_EQ(map.glowLightmap.GetLight({0, 1, 0}), 14);
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {0, 0, 0}, DataBlock::blank));
  EXPECT_EQ(map.glowLightmap.GetLight({0, 1, 0}), 1);
  EXPECT_EQ(map.glowLightmap.GetLight({0, 0, 0}), 1);
  EXPECT_LT(LightComputerUtils::removeList.Count(), 20000u);
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(Light, GlowOfPlacedBlocks) {
  // A see-through block placed into a lit cell lets light through less its own step.
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {20, 20, 20}, Cell(GLOWSTONE)));
  EXPECT_EQ(map.glowLightmap.GetLight({21, 20, 20}), 14);
  EXPECT_EQ(map.glowLightmap.GetLight({23, 20, 20}), 12);
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {22, 20, 20}, Cell(GLASS)));
  EXPECT_EQ(map.glowLightmap.GetLight({22, 20, 20}), 12);
  EXPECT_EQ(Mismatch(), "");
  // A dimmer glowing block replacing a brighter one lights with its own level.
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {20, 20, 20}, Cell(LAMP)));
  EXPECT_EQ(map.glowLightmap.GetLight({21, 20, 20}), 8);
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(Light, BlockLightColour) {
  EXPECT_EQ(LightComputerUtils::GetBlockLight(map, {0, -1, 0}), engine::Color32(255, 255, 0, 0));
  map.SetBlock(5, 5, 5, Cell(STONE));
  map.sunLightmap.raymap.SetRay(10, 5, 5);
  EXPECT_EQ(LightComputerUtils::GetBlockLight(map, {5, 5, 5}), engine::Color32(17, 17, 0, 0));
}

TEST(PackedCellList, HoldsTheWorldAndItsRimInFourBytes) {
  for (Vector3i p :
       {Vector3i(-1, -1, -1), Vector3i(1024, 256, 1024), Vector3i(513, 7, 1023), Vector3i(0, 0, 0)})
    EXPECT_EQ(PackedCellList::Unpack(PackedCellList::Pack(p)), p);
  PackedCellList list;
  list.Add({-2, 0, 0});
  list.Add({0, 257, 0});
  EXPECT_EQ(list.Count(), 0u);
  static_assert(sizeof(PackedCellList::Pack({0, 0, 0})) == 4);
}

// Columns beside the world have ray 0: the edge column never borrows the ray of the previous or next row.
TEST_F(Light, NeighbourRaysAtTheWorldsEdgeStayInTheirRow) {
  SunRayMap& rays = map.sunLightmap.raymap;
  rays.SetRay(200, 1023, 4);  // the last column of the row before (0, 5)
  rays.SetRay(200, 0, 6);     // the first column of the row after (1023, 5)
  rays.SetRay(3, 0, 5);
  rays.SetRay(7, 1023, 5);
  EXPECT_EQ(MapLightComputer::ComputeMaxY(-1, 5, rays), 3);
  EXPECT_EQ(MapLightComputer::ComputeMaxY(1024, 5, rays), 7);
  EXPECT_EQ(MapLightComputer::ComputeMaxY(0, 5, rays), 200);  // (0, 6) is a real neighbour
}

// Under a flat glass roof every column's ray sits on the glass and no column is higher: the sky still
// comes in through the glass, less its step.
TEST_F(Light, TheBakeLightsThroughAFlatGlassRoof) {
  for (int x = 0; x < 30; ++x)
    for (int z = 0; z < 30; ++z) {
      map.SetBlock(x, 10, z, Cell(GLASS));
      map.SetBlock(x, 0, z, Cell(STONE));
    }
  Bake();
  EXPECT_EQ(map.sunLightmap.GetLight({15, 10, 15}), 13);
  EXPECT_EQ(map.sunLightmap.GetLight({15, 9, 15}), 12);
  EXPECT_EQ(Mismatch(), "");
}
