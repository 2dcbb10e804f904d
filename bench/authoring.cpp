// Speed of map authoring: the whole-map sun bake, glow spreading and removal, meshing and lighting of
// surface chunks, whole-map meshing on worker threads, and one edit rebuilt to a visible mesh.
// Run: ./bench/run authoring
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "authoring/GlowLightComputer.h"
#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"
#include "world/MapData.h"
#include "world/RendererInstance.h"

namespace {

class BenchCube : public CubeBlock {
 public:
  // Pushes a single meta with the same rectangle on all six faces; the terrain and the benchmarks
  // place these blocks with data 0 only.
  BenchCube(uint8_t id_, BlockMaterial material, int glow_) : glow(glow_) {
    id = id_;
    BlockMeta meta(0, "bench");
    for (int i = 0; i < 6; ++i) meta.faces[i] = engine::Rect(0, 0, 1, 1);
    meta.material = material;
    _blockMetas.push_back(meta);
  }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
  int Glow() const override { return glow; }
  int glow;
};

constexpr uint8_t STONE = 1, GLASS = 2, GLOWSTONE = 3;

// Rolling terrain around height 64 with tunnels, a few glass cells on the surface; x and z 0..size-1.
struct Terrain {
  // Fills each column from 0 to h - 1, so h is the first cell above the ground, and that is where
  // the glass goes. At (0, 0) the height is 64 and a glass cell sits at y 64.
  explicit Terrain(int size_)
      : size(size_), meta("Bench", {0, 0, 0}, {size_ - 1, 127, size_ - 1}), map(meta) {
    for (int x = 0; x < size; ++x)
      for (int z = 0; z < size; ++z) {
        const int h = Height(x, z);
        for (int y = 0; y < h; ++y) {
          // Three sines reach 3 at most, so a sum above 2.2 needs all three to be high at once,
          // which keeps the tunnels to separate pockets and leaves most of the rock solid.
          const bool tunnel = std::sin(x * 0.11) + std::sin(y * 0.23) + std::sin(z * 0.09) > 2.2;
          if (!tunnel) map.SetBlock(x, y, z, DataBlock(STONE, 0));
        }
        if ((x * 31 + z * 17) % 97 == 0) map.SetBlock(x, h, z, DataBlock(GLASS, 0));
      }
  }
  // The waves add at most 20 + 8 = 28, so heights stay within 36..92, inside the map's 0..127. The
  // cast drops the fraction towards zero: an offset of -0.7 still gives 64. Being static, it lets
  // the benchmarks find the surface without searching the map.
  static int Height(int x, int z) {
    return 64 + static_cast<int>(20 * std::sin(x * 0.05) * std::cos(z * 0.04) + 8 * std::sin((x + z) * 0.13));
  }
  // Drops both light maps and leaves the blocks, so the next bake starts without light from the
  // last one.
  void ClearLight() {
    map.sunLightmap = SunLightmap();
    map.glowLightmap = GlowLightmap();
  }

  // Members are initialised in this order, and map is constructed from meta, so meta has to stay
  // declared before it.
  int size;
  WorldMapMeta meta;
  MapData map;
};

// The block types, the renderer pool and the materials, once per process.
struct Setup {
  // The members below are already constructed when this body runs, so the engine exists before the
  // first scene object and the block types before they are registered. The materials are appended
  // to a shared list, so a second Setup would add six more.
  Setup() {
    for (const Block* type : {&stone, &glass, &glowstone}) BlocksManager::SetBlock(type);
    auto* container = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&container->transform(), 4096, 256);
    for (int i = 0; i < 6; ++i)
      MapBuilder::blockMaterials.push_back(engine::Material::Create("m", engine::ShaderKind::Diffuse));
  }
  engine::Engine engine;
  BenchCube stone{STONE, BlockMaterial::Diffuse, 1};
  BenchCube glass{GLASS, BlockMaterial::Alpha, 1};
  BenchCube glowstone{GLOWSTONE, BlockMaterial::Diffuse, 15};
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

// The generated maps are kept between benchmarks: making them costs more than what is measured.
Terrain& BigTerrain() {
  // Setup has to run before the terrain is filled, so that the block types are registered by then.
  Shared();
  static Terrain terrain(1024);
  return terrain;
}
Terrain& SmallTerrain() {
  Shared();
  static Terrain terrain(256);
  // The comma expression runs the sun bake for its effect and yields true; as a static initialiser
  // it runs once, after the terrain is built. The benchmarks that use this terrain therefore share
  // one lit map.
  static bool baked = (MapLightComputer::ComputeSunLight(terrain.map), true);
  (void)baked;
  return terrain;
}

// Pumps the dispatcher on the calling thread before each check, then polls every 50 microseconds.
// An empty list returns after one pump.
void FinishTasks(const std::vector<std::shared_ptr<BuildTask>>& tasks) {
  for (;;) {
    engine::Dispatcher::Pump();
    bool all = true;
    for (const auto& t : tasks) all = all && t->IsFinished();
    if (all) return;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// Grid slots may be empty and are skipped. The callers wait for their build tasks first, so no
// unfinished build can attach a renderer afterwards.
void FreeRenderers(MapData& map) {
  for (auto& chunk : map.grid.chunks)
    if (chunk) MapBuilder::ReplaceChunkRenderer(*chunk, nullptr);
}

// The whole-map bake on 1 and 8 threads (the same light either way); cells/s counts every cell of the
// terrain's 1024 x 128 x 1024 box per wall-clock second.
void BM_SunBake(benchmark::State& state) {
  Terrain& t = BigTerrain();
  std::size_t spread = 0;
  for (auto _ : state) {
    state.PauseTiming();
    t.ClearLight();
    state.ResumeTiming();
    // Overwritten on each pass, so the "spread cells" counter tells of the last bake and is not a
    // sum.
    spread = MapLightComputer::ComputeSunLight(t.map, static_cast<std::size_t>(state.range(0)));
  }
  state.counters["cells/s"] =
      benchmark::Counter(1024.0 * 128 * 1024 * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["spread cells"] = static_cast<double>(spread);
}
BENCHMARK(BM_SunBake)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Each pass places a lamp and takes it away again, so the next starts from the same blocks.
// Nothing in the terrain is higher than y 92, which leaves at least 17 empty cells under the lamp
// at y 110.
void BM_GlowSpreadAndRemove(benchmark::State& state) {
  Terrain& t = SmallTerrain();
  // In the open above the terrain, where light spreads furthest.
  const Vector3i pos(128, 110, 128);
  int64_t visited = 0;
  for (auto _ : state) {
    // The block is changed before the light is updated, here and in the removal below.
    t.map.SetBlock(pos, DataBlock(GLOWSTONE, 0));
    GlowLightComputer::AddBlock(t.map, pos);
    // The lists are static and RemoveBlock uses scatterList again, so its count has to be taken
    // between the two calls.
    visited += static_cast<int64_t>(LightComputerUtils::scatterList.Count());
    t.map.SetBlock(pos, DataBlock::blank);
    GlowLightComputer::RemoveBlock(t.map, pos);
    visited += static_cast<int64_t>(LightComputerUtils::removeList.Count() +
                                    LightComputerUtils::scatterList.Count());
  }
  state.counters["cells visited/s"] =
      benchmark::Counter(static_cast<double>(visited), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlowSpreadAndRemove)->Unit(benchmark::kMicrosecond);
// A fixed count, for instruction counts under callgrind (the same work in every run).
BENCHMARK(BM_GlowSpreadAndRemove)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_MeshAndLightSurfaceChunk(benchmark::State& state) {
  Terrain& t = SmallTerrain();
  // Takes the chunk holding the height at the middle of each 16 x 16 column: height 70 gives 70 >>
  // 4 = 4. Slots without a chunk are left out.
  std::vector<const Chunk*> surface;
  for (int cx = 0; cx < 16; ++cx)
    for (int cz = 0; cz < 16; ++cz)
      if (const Chunk* c = t.map.grid.Get(cx, Terrain::Height(cx * 16 + 8, cz * 16 + 8) >> 4, cz))
        surface.push_back(c);
  std::size_t i = 0, vertices = 0;
  for (auto _ : state) {
    const Chunk& chunk = *surface[i++ % surface.size()];
    // The mesh comes first because the light colours are computed for its topology and vertices.
    // Both steps run on this thread, without the dispatcher.
    MeshBuilder builder = MapBuilder::BuildChunkMesh(t.map, chunk);
    auto colors = MapBuilder::BuildChunkLight(t.map, chunk.position, builder.topology, builder.vertices);
    vertices += builder.vertices.size();
    benchmark::DoNotOptimize(colors);
  }
  state.counters["vertices/chunk"] = static_cast<double>(vertices) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MeshAndLightSurfaceChunk)->Unit(benchmark::kMicrosecond);
// Each surface chunk twice, for instruction counts under callgrind.
BENCHMARK(BM_MeshAndLightSurfaceChunk)->Unit(benchmark::kMicrosecond)->Iterations(512);

void BM_WholeMapMeshing(benchmark::State& state) {
  Terrain& t = SmallTerrain();
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(static_cast<std::size_t>(state.range(0)));
  // Plain pointers to chunks the grid still owns; empty slots are dropped, so chunks/s counts only
  // chunks that exist.
  std::vector<Chunk*> chunks;
  for (auto& c : t.map.grid.chunks)
    if (c) chunks.push_back(c.get());
  for (auto _ : state) {
    const std::vector<std::shared_ptr<BuildTask>> tasks = MapBuilder::BuildChunksTasks(t.map, chunks);
    FinishTasks(tasks);
  }
  state.counters["chunks/s"] = benchmark::Counter(static_cast<double>(chunks.size() * state.iterations()),
                                                  benchmark::Counter::kIsRate);
  // Renderers are let go here so that the next benchmark on the shared terrain doesn't start with
  // them.
  FreeRenderers(t.map);
  engine::Dispatcher::Reset();
}
BENCHMARK(BM_WholeMapMeshing)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetBlockAndRebuild(benchmark::State& state) {
  Terrain& t = SmallTerrain();
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(4);
  // Every chunk gets its mesh before timing starts, so the loop measures only the chunks that an
  // edit makes dirty.
  std::vector<std::shared_ptr<BuildTask>> all;
  for (auto& c : t.map.grid.chunks)
    if (c) all.push_back(MapBuilder::BuildChunkTask(t.map, *c));
  FinishTasks(all);
  // The first cell above the ground: the height at (100, 100) is 64 + 18 = 82. It lies inside
  // chunk (6, 5, 6) at local (4, 2, 4), away from the chunk's borders.
  const Vector3i pos(100, Terrain::Height(100, 100), 100);
  bool place = true;
  for (auto _ : state) {
    // Placing and removing alternate, so each pass really changes the cell; the reported time is
    // the mean of the two kinds of edit.
    MapBuilder::SetBlockAndRebuild(t.map, pos, place ? DataBlock(STONE, 0) : DataBlock::blank);
    FinishTasks(MapBuilder::RebuildDirtyChunks(t.map));
    place = !place;
  }
  FreeRenderers(t.map);
  engine::Dispatcher::Reset();
}
BENCHMARK(BM_SetBlockAndRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
