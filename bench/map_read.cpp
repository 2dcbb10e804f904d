// Reading a built-in map from its container: a generated map of 400 chunks, each with cells, sun and
// glow light and a prebuilt mesh of 2,400 vertices, read from a warm page cache. Reports container bytes
// per second and chunks per second, for the whole frame-sliced read and for the container read and
// decode alone, and the memory the loaded map holds against the container's size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/AssetContainerReader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "frame/ObjectsPool.h"
#include "tests/TempDir.h"
#include "tests/world/maps/GeneratedMap.h"
#include "world/MapDeSerializer.h"
#include "world/MapHandler.h"
#include "world/RendererInstance.h"

namespace {

constexpr int CHUNKS = 400;

struct Fixture {
  engine::Engine engine;
  TempDir data;
  MapHandler* host = nullptr;
  std::unique_ptr<WorldMapMeta> meta;
  size_t containerBytes = 0;

  Fixture() {
    ::setenv("VE_DATA_DIR", data.path().c_str(), 1);
    auto* container = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&container->transform(), CHUNKS, 64);
    ChunkRenderer::Materials materials;
    for (const char* name : {"Atlas", "Atlas(Alpha)", "Water", "Atlas(Unlit)", "Fire", "Portal"})
      materials.push_back(engine::Material::Create(name, engine::ShaderKind::Diffuse));
    MapsManager::SetBlockMaterials(materials);
    host = engine::SceneObject::Create("Maps")->AddComponent<MapHandler>();
    host->InitVEComponent();
    meta = std::make_unique<WorldMapMeta>("Bench", 0, 0, 0, 1023, 255, 1023);
    auto map =
        generated::Generate(*meta, {.chunks = CHUNKS, .meshEvery = 1, .litEvery = 1, .quadsPerMesh = 600});
    const std::filesystem::path file = data.path() / "GameMaps" / "Bench" / "Assets.assetbundle";
    if (!generated::WriteContainer(*map, data.path() / "scratch", file)) std::abort();
    map->RecycleChunkRenderers();
    containerBytes = std::filesystem::file_size(file);
  }

  std::unique_ptr<MapData> ReadMap() {
    std::unique_ptr<MapData> read;
    bool ended = false;
    host->StartRoutine(MapDeSerializer::DeSerialize(
        *meta, [&](float p) { ended = ended || p == 1.0f; },
        [&](std::unique_ptr<MapData> m) { read = std::move(m); }));
    for (int frame = 0; frame < 1000 && read == nullptr; ++frame) engine.Step(1.0f / 60.0f);
    if (read == nullptr) std::abort();
    return read;
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void BM_ReadMapFrameSliced(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    std::unique_ptr<MapData> map = f.ReadMap();
    state.PauseTiming();
    map->RecycleChunkRenderers();
    map.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.containerBytes));
  state.SetItemsProcessed(state.iterations() * CHUNKS);
  state.counters["container_MB"] = static_cast<double>(f.containerBytes) / 1e6;
}
BENCHMARK(BM_ReadMapFrameSliced)->Unit(benchmark::kMillisecond);

// The one-core part the frames spread nothing over: the container's map, the structure checks, the
// data asset's decode and the mesh copies.
void BM_ContainerReadAndDecode(benchmark::State& state) {
  Fixture& f = TheFixture();
  const auto file = *f.meta->containerPath();
  for (auto _ : state) {
    auto container = engine::AssetContainerReader::Load(file);
    auto world = MapsManager::serializer().Decode<WorldData>(container->mainAsset());
    auto meshes = container->LoadAllMeshes();
    benchmark::DoNotOptimize(world);
    benchmark::DoNotOptimize(meshes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.containerBytes));
  state.SetItemsProcessed(state.iterations() * CHUNKS);
}
BENCHMARK(BM_ContainerReadAndDecode)->Unit(benchmark::kMillisecond);

// Memory held by one loaded map, against the container's size; heap in use is exact, the resident
// set also counts pages the allocator keeps.
void BM_LoadedMapMemory(benchmark::State& state) {
  Fixture& f = TheFixture();
  double heap = 0, resident = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const size_t heapBefore = HeapInUse(), residentBefore = ResidentBytes();
    state.ResumeTiming();
    std::unique_ptr<MapData> map = f.ReadMap();
    state.PauseTiming();
    malloc_trim(0);
    heap = static_cast<double>(HeapInUse() - heapBefore);
    resident = static_cast<double>(ResidentBytes()) - static_cast<double>(residentBefore);
    map->RecycleChunkRenderers();
    map.reset();
    state.ResumeTiming();
  }
  const double container = static_cast<double>(f.containerBytes);
  state.counters["container_MB"] = container / 1e6;
  state.counters["heap_MB"] = heap / 1e6;
  state.counters["resident_MB"] = resident / 1e6;
  state.counters["heap_per_container"] = heap / container;
}
BENCHMARK(BM_LoadedMapMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
