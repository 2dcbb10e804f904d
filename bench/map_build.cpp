// The whole-map build of the largest built-in map (the script in content/maps with the most cells): the
// sun bake, then every chunk meshed and lit in batches on 1, 4 and 8 workers, with the heap the build
// holds at its peak against the map's own cell and light data. And the worst chunks for meshing with
// vertex light: a 3D checkerboard of stone and air, and one of mixed shapes (stairs, fences, panes,
// slabs, plants).
// Run: ./bench/run map_build
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
#include "authoring/MapMaker.h"
#include "authoring/script/MapScript.h"
#include "authoring/script/ScriptWorld.h"
#include "blocks/BlocksCatalogue.h"
#include "blocks/CrossBlock.h"
#include "blocks/FenceBlock.h"
#include "blocks/PaneBlock.h"
#include "blocks/SlabBlock.h"
#include "blocks/StairBlock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "frame/settings/VEStorage.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/BuiltInMaps.h"
#include "world/MapData.h"
#include "world/RendererInstance.h"

namespace {

struct LoadedMap {
  std::unique_ptr<WorldMapMeta> meta;
  std::unique_ptr<MapData> map;
  std::string name;
  std::size_t cells = 0;
};

// The script's cells as the map maker sets them; none when it does not run.
LoadedMap Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  ScriptWorld world;
  LoadedMap loaded;
  if (!MapScript::Run(text.str(), world).empty()) return loaded;
  for (auto& description : BuiltInMaps::Create())
    if (description->name == world.name()) loaded.meta = std::move(description);
  if (loaded.meta == nullptr)
    loaded.meta = std::make_unique<WorldMapMeta>(world.name(), world.min(), world.max());
  loaded.map = std::make_unique<MapData>(*loaded.meta);
  loaded.name = world.name();
  world.ForEachBlock([&](Vector3i at, const BlockSpec& spec) {
    int id = 0;
    const auto [end, error] = std::from_chars(spec.name.data(), spec.name.data() + spec.name.size(), id);
    if (error != std::errc() || end != spec.name.data() + spec.name.size()) {
      const auto it = MapMaker::BlockNames().find(spec.name);
      if (it == MapMaker::BlockNames().end()) return;
      id = it->second;
    }
    DataBlock cell(static_cast<uint8_t>(id), 0);
    cell.direction(BlockDirection(spec.direction & 3));
    cell.blockData1(spec.upside ? 1 : 0);
    cell.category(spec.variant);
    loaded.map->SetBlock(loaded.map->GetBlockPos(at), cell);
    ++loaded.cells;
  });
  return loaded;
}

struct Setup {
  Setup() {
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
    auto* container = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&container->transform(), 4096, 256);
    for (int i = 0; i < 6; ++i)
      MapBuilder::blockMaterials.push_back(engine::Material::Create("m", engine::ShaderKind::Diffuse));
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VE_SOURCE_DIR) / "content/maps")) {
      if (entry.path().extension() != ".map") continue;
      LoadedMap candidate = Load(entry.path());
      if (candidate.map && candidate.cells > largest.cells) largest = std::move(candidate);
    }
    if (largest.map == nullptr) std::abort();
    MapLightComputer::ComputeSunLight(*largest.map);
    MapLightComputer::ComputeGlowLight(*largest.map);
  }
  engine::Engine engine;
  LoadedMap largest;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The map's own data: its chunks' cells, its light arrays and the ray map.
std::size_t MapBytes(const MapData& map) {
  std::size_t bytes = SunRayMap::SIZE;
  for (int ci = 0; ci < ChunkGrid::ARRAY_SIZE; ++ci) {
    bytes += map.grid.Get(ci) ? sizeof(Chunk) : 0;
    bytes += map.sunLightmap.lightmap.GetChunk(ci) ? CommonLightmap::ARRAY_BYTES : 0;
    bytes += map.glowLightmap.lightmap.GetChunk(ci) ? CommonLightmap::ARRAY_BYTES : 0;
  }
  return bytes;
}

// Builds every chunk of the map in batches and waits for them; with `peak`, samples the heap in use while
// waiting (which costs the main thread time, so the timed runs leave it out).
void BuildAll(MapData& map, const std::vector<Chunk*>& chunks, std::size_t* peak) {
  const std::size_t before = peak ? HeapInUse() : 0;
  const std::vector<std::shared_ptr<BuildTask>> tasks = MapBuilder::BuildChunksTasks(map, chunks);
  for (;;) {
    engine::Dispatcher::Pump();
    if (peak) *peak = std::max(*peak, HeapInUse() - std::min(before, HeapInUse()));
    bool all = true;
    for (const auto& t : tasks) all = all && t->IsFinished();
    if (all) return;
    // Woken by the workers' results as they come: a sleep here overslept the last ones by some 50-100 us,
    // a wait that no number of workers shortens.
    engine::Dispatcher::WaitForMainTasks(std::chrono::microseconds(200));
  }
}

void FreeRenderers(MapData& map) {
  for (auto& c : map.grid.chunks)
    if (c) MapBuilder::ReplaceChunkRenderer(*c, nullptr);
}

std::vector<Chunk*> Chunks(MapData& map) {
  std::vector<Chunk*> chunks;
  for (auto& c : map.grid.chunks)
    if (c) chunks.push_back(c.get());
  return chunks;
}

void BM_LargestMapBuild(benchmark::State& state) {
  Setup& s = Shared();
  MapData& map = *s.largest.map;
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(static_cast<std::size_t>(state.range(0)));
  const std::vector<Chunk*> chunks = Chunks(map);
  for (auto _ : state) {
    state.PauseTiming();
    FreeRenderers(map);
    state.ResumeTiming();
    BuildAll(map, chunks, nullptr);
  }
  state.counters["chunks"] = static_cast<double>(chunks.size());
  state.counters["chunks/s"] = benchmark::Counter(static_cast<double>(chunks.size() * state.iterations()),
                                                  benchmark::Counter::kIsRate);
  state.SetLabel(s.largest.name);
  FreeRenderers(map);
  engine::Dispatcher::Reset();
}
BENCHMARK(BM_LargestMapBuild)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The heap a build on 8 workers holds at its peak beyond what it started with (the batches' builders and
// the new meshes), against the map's own cells and light; and how much of it the build leaves behind.
void BM_LargestMapBuildMemory(benchmark::State& state) {
  Setup& s = Shared();
  MapData& map = *s.largest.map;
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(8);
  const std::vector<Chunk*> chunks = Chunks(map);
  std::size_t peak = 0, retained = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreeRenderers(map);
    malloc_trim(0);
    state.ResumeTiming();
    const std::size_t before = HeapInUse();
    BuildAll(map, chunks, &peak);
    retained = HeapInUse() - std::min(before, HeapInUse());
  }
  // What the build leaves (the chunks' meshes and renderers) and what it held on top only while running.
  state.counters["retained_MB"] = static_cast<double>(retained) / 1e6;
  const double mapBytes = static_cast<double>(MapBytes(map));
  state.counters["map_MB"] = mapBytes / 1e6;
  state.counters["build_peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_map"] = static_cast<double>(peak) / mapBytes;
  state.counters["transient_per_map"] = static_cast<double>(peak - std::min(peak, retained)) / mapBytes;
  FreeRenderers(map);
  engine::Dispatcher::Reset();
}
BENCHMARK(BM_LargestMapBuildMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The largest map's sun bake on 1 and 8 threads.
void BM_LargestMapSunBake(benchmark::State& state) {
  MapData& map = *Shared().largest.map;
  for (auto _ : state) MapLightComputer::ComputeSunLight(map, static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(BM_LargestMapSunBake)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first registered type of a shape family.
template <class Family>
uint8_t FirstOf() {
  for (int id = 1; id < 256; ++id)
    if (dynamic_cast<const Family*>(BlocksManager::GetBlock(id)) != nullptr) return static_cast<uint8_t>(id);
  std::abort();
}

// One chunk (at chunk 1, 1, 1, with its neighbours filled alike) meshed and lit per iteration, the sky
// shut off so that the light is the baked one of a closed box.
void RunWorstChunk(benchmark::State& state, const std::function<DataBlock(int, int, int)>& fill) {
  Shared();
  const WorldMapMeta meta{"Worst", {0, 0, 0}, {63, 63, 63}};
  MapData map(meta);
  for (int x = 0; x < 48; ++x)
    for (int y = 0; y < 48; ++y)
      for (int z = 0; z < 48; ++z) map.SetBlock(x, y, z, fill(x, y, z));
  MapLightComputer::ComputeSunLight(map);
  const Chunk& chunk = *map.grid.Get(1, 1, 1);
  std::size_t vertices = 0;
  for (auto _ : state) {
    MeshBuilder builder = MapBuilder::BuildChunkMesh(map, chunk);
    auto colors = MapBuilder::BuildChunkLight(map, chunk.position, builder.topology, builder.vertices);
    vertices = builder.vertices.size();
    benchmark::DoNotOptimize(colors);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_WorstChunkCheckerboard(benchmark::State& state) {
  RunWorstChunk(
      state, [](int x, int y, int z) { return (x + y + z) % 2 == 0 ? DataBlock(1, 0) : DataBlock::blank; });
}
BENCHMARK(BM_WorstChunkCheckerboard)->Unit(benchmark::kMicrosecond);

void BM_WorstChunkMixedShapes(benchmark::State& state) {
  Shared();
  const uint8_t shapes[] = {FirstOf<StairBlock>(), FirstOf<FenceBlock>(), FirstOf<PaneBlock>(),
                            FirstOf<SlabBlock>(), FirstOf<CrossBlock>()};
  RunWorstChunk(state, [&](int x, int y, int z) {
    const unsigned h = static_cast<unsigned>(x * 73856093 ^ y * 19349663 ^ z * 83492791);
    if (h % 3 == 0) return DataBlock::blank;
    return DataBlock(shapes[h / 3 % 5], static_cast<uint8_t>(h >> 8 & 0x0F));
  });
}
BENCHMARK(BM_WorstChunkMixedShapes)->Unit(benchmark::kMicrosecond);

}  // namespace
