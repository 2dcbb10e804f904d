// Speed of the voxel queries: ray walk cell steps, capsule resolutions and neighbour reads.
// Run: ./bench/run world_queries
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "world/BlocksManager.h"
#include "world/CubeBlock.h"
#include "world/GridWalk.h"
#include "world/MapData.h"
#include "world/MapPhysical.h"

namespace {

// Whole multiples of 16, as the border benchmark divides them by 16 to get its 8 x 4 x 8 chunks.
constexpr int SX = 128, SY = 64, SZ = 128;

// The plain cube, id 1.
class BenchCube : public CubeBlock {
 public:
  // Must match the id that the worlds below are filled with, or the registry look-up would not
  // find this cube.
  BenchCube() { id = 1; }
  // Leaves the atlas unread, so the queries need no textures.
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

// Keeps the position in a plain field that the benchmark can put back before each pass, and counts
// the contact calls.
class BenchCollider : public CharacterCollider {
 public:
  glm::vec3 position() const override { return foot; }
  void position(const glm::vec3& p) override { foot = p; }
  void OnBlockContact(const glm::vec3&, const glm::vec3&) override { ++contacts; }
  glm::vec3 foot{0.0f};
  int64_t contacts = 0;
};

// A 128 x 64 x 128 test world filled with id 1 at the given density.
std::unique_ptr<MapData> MakeWorld(const WorldMapMeta& meta, double density) {
  auto map = std::make_unique<MapData>(meta);
  // The fixed seed and one draw per cell in a fixed loop order give the same world for the same
  // density on each run. Of the 1,048,576 cells, a density of 0.05 fills about 52,400 and 0.001
  // about 1,050.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int x = 0; x < SX; ++x)
    for (int y = 0; y < SY; ++y)
      for (int z = 0; z < SZ; ++z)
        if (u(rng) < density) map->SetBlock(x, y, z, DataBlock(1, 0));
  return map;
}

struct TestRay {
  glm::vec3 origin;
  glm::vec3 direction;
};

std::vector<TestRay> MakeRays(int count) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> ux(0.0f, SX), uy(0.0f, SY), uz(0.0f, SZ), ud(-1.0f, 1.0f);
  std::vector<TestRay> rays;
  while (static_cast<int>(rays.size()) < count) {
    glm::vec3 d(ud(rng), ud(rng), ud(rng));
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Very short vectors are drawn again, since dividing by a length near zero would give a
    // useless direction. A rejected draw adds no ray, so the result still has exactly `count`
    // entries.
    if (len < 0.1f) continue;
    rays.push_back({{ux(rng), uy(rng), uz(rng)}, d / len});
  }
  return rays;
}

// Times the bare grid walk. The callback counts the cells it is shown and answers true for a
// filled one; the total becomes the item count, so the rate is in cell steps and long and short
// rays weigh fairly.
void WalkSteps(benchmark::State& state, double density) {
  const WorldMapMeta meta{"Bench", {0, 0, 0}, {SX - 1, SY - 1, SZ - 1}};
  const auto map = MakeWorld(meta, density);
  const auto rays = MakeRays(4096);
  int64_t steps = 0;
  size_t i = 0;
  for (auto _ : state) {
    // The mask works as a wrap because there are 4096 rays, a power of two: pass 4096 uses ray 0
    // again. A different ray count needs a different mask.
    const TestRay& r = rays[i++ & 4095];
    const bool hit = GridWalk::Run(*map, r.origin, r.direction, 128.0f, [&](Vector3i, DataBlock b) {
      ++steps;
      return !b.IsEmpty();
    });
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(steps);
}

void BM_RayWalkDense(benchmark::State& state) {
  WalkSteps(state, 0.05);
}
void BM_RayWalkSparse(benchmark::State& state) {
  WalkSteps(state, 0.001);
}
BENCHMARK(BM_RayWalkDense);
BENCHMARK(BM_RayWalkSparse);

// The whole shape-testing query (cell rules, registry look-up, box test at the hit), counted in cell steps.
void ShapeRaySteps(benchmark::State& state, double density) {
  // Static, so the cube outlives the time the registry points to it; Reset at the end removes it
  // before the next benchmark.
  static const BenchCube cube;
  BlocksManager::SetBlock(&cube);
  const WorldMapMeta meta{"Bench", {0, 0, 0}, {SX - 1, SY - 1, SZ - 1}};
  const auto map = MakeWorld(meta, density);
  const auto rays = MakeRays(4096);
  // The steps are counted before the timed loop, so that counting adds no cost to the query. The
  // count holds only while both walks use the same map, rays and 128 length.
  std::vector<int64_t> stepsPerRay;
  for (const TestRay& r : rays) {
    int64_t n = 0;
    GridWalk::Run(*map, r.origin, r.direction, 128.0f, [&](Vector3i, DataBlock b) {
      ++n;
      return !b.IsEmpty();
    });
    stepsPerRay.push_back(n);
  }
  int64_t steps = 0;
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 4095;
    const auto hit =
        MapPhysical::CheckBlockRaycast(*map, engine::Ray(rays[k].origin, rays[k].direction), 128.0f);
    benchmark::DoNotOptimize(hit);
    steps += stepsPerRay[k];
  }
  state.SetItemsProcessed(steps);
  BlocksManager::Reset();
}

void BM_BlockRaycastDense(benchmark::State& state) {
  ShapeRaySteps(state, 0.05);
}
void BM_BlockRaycastSparse(benchmark::State& state) {
  ShapeRaySteps(state, 0.001);
}
BENCHMARK(BM_BlockRaycastDense);
BENCHMARK(BM_BlockRaycastSparse);

// One character resolution: a capsule sunk 0.1 into a floor and 0.1 into a wall corner.
void BM_CapsuleResolution(benchmark::State& state) {
  static const BenchCube cube;
  BlocksManager::SetBlock(&cube);
  const WorldMapMeta meta{"Bench", {0, 0, 0}, {15, 15, 15}};
  auto map = std::make_unique<MapData>(meta);
  // The floor's top is at y = 5 and the walls' inner faces are at x = 1 and z = 1. A foot at (1.3,
  // 4.9, 1.3) is thus 0.1 under the floor's top and 0.3 from both walls.
  for (int x = 0; x < 8; ++x)
    for (int z = 0; z < 8; ++z) map->SetBlock(x, 4, z, DataBlock(1, 0));
  for (int y = 5; y < 8; ++y) {
    for (int z = 0; z < 8; ++z) map->SetBlock(0, y, z, DataBlock(1, 0));
    for (int x = 0; x < 8; ++x) map->SetBlock(x, y, 0, DataBlock(1, 0));
  }
  BenchCollider collider;
  for (auto _ : state) {
    // The resolution moves the collider, so without this later passes would start from an already
    // resolved position.
    collider.foot = glm::vec3(1.3f, 4.9f, 1.3f);
    MapPhysical::CheckCollisionWithCharacter(*map, collider);
    benchmark::DoNotOptimize(collider.foot);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  // The field adds up over the whole loop; kAvgIterations divides it by the passes, so the report
  // shows contacts per resolution.
  state.counters["contacts"] =
      benchmark::Counter(static_cast<double>(collider.contacts), benchmark::Counter::kAvgIterations);
  BlocksManager::Reset();
}
BENCHMARK(BM_CapsuleResolution);

// Reads the six neighbours of every cell on a chunk border, where each read may cross into another chunk.
void BM_NeighbourReadsAcrossBorders(benchmark::State& state) {
  const WorldMapMeta meta{"Bench", {0, 0, 0}, {SX - 1, SY - 1, SZ - 1}};
  const auto map = MakeWorld(meta, 0.5);
  // Collected before timing, so the loop measures just the reads. A chunk has 4096 - 14 * 14 * 14
  // = 1352 border cells, which makes 346,112 over the 256 chunks and 2,076,672 reads per pass.
  std::vector<std::pair<const Chunk*, int>> border;
  for (int cx = 0; cx < SX / 16; ++cx)
    for (int cy = 0; cy < SY / 16; ++cy)
      for (int cz = 0; cz < SZ / 16; ++cz) {
        const Chunk* chunk = map->grid.Get(cx, cy, cz);
        for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
          const int x = i & 15, y = (i >> 4) & 15, z = i >> 8;
          if (x == 0 || x == 15 || y == 0 || y == 15 || z == 0 || z == 15) border.emplace_back(chunk, i);
        }
      }
  for (auto _ : state) {
    // The sum gives the reads a visible use, so the compiler cannot drop them.
    unsigned sum = 0;
    for (const auto& [chunk, i] : border) {
      sum += chunk->GetFrontBlock(*map, i).blockId + chunk->GetBackBlock(*map, i).blockId +
             chunk->GetRightBlock(*map, i).blockId + chunk->GetLeftBlock(*map, i).blockId +
             chunk->GetTopBlock(*map, i).blockId + chunk->GetBottomBlock(*map, i).blockId;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(border.size()) * 6);
}
BENCHMARK(BM_NeighbourReadsAcrossBorders);

}  // namespace
