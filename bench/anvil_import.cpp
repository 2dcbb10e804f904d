// Speed of the region import: chunk columns parsed and stored per second on 1 and 4 workers, from one
// generated region of 32 x 32 columns with four filled sections each.
// Run: ./bench/run anvil_import
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "authoring/anvil/MapLoader.h"
#include "authoring/anvil/RegionWriter.h"
#include "engine/core/Log.h"
#include "engine/tasks/Dispatcher.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"

using engine::NbtTag;
using engine::NbtTagType;

namespace {

class BenchCube : public CubeBlock {
 public:
  explicit BenchCube(uint8_t id_) { id = id_; }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

NbtTag MakeColumn(std::mt19937& random) {
  NbtTag sections = NbtTag::List(NbtTagType::Compound);
  for (int y = 0; y < 4; ++y) {
    std::vector<uint8_t> blocks(4096), data(2048), light(2048), sky(2048);
    for (size_t i = 0; i < blocks.size(); ++i)
      blocks[i] = random() % 3 == 0 ? 0 : static_cast<uint8_t>(1 + random() % 4);
    for (size_t i = 0; i < data.size(); ++i) {
      data[i] = static_cast<uint8_t>(random() & 0x33);
      sky[i] = static_cast<uint8_t>(random());
    }
    NbtTag section = NbtTag::Compound();
    section.Add("Y", NbtTag::Byte(static_cast<int8_t>(y)))
        .Add("Blocks", NbtTag::ByteArray(std::move(blocks)))
        .Add("Data", NbtTag::ByteArray(std::move(data)))
        .Add("BlockLight", NbtTag::ByteArray(std::move(light)))
        .Add("SkyLight", NbtTag::ByteArray(std::move(sky)));
    sections.Add(std::move(section));
  }
  NbtTag level = NbtTag::Compound();
  level.Add("Sections", std::move(sections))
      .Add("HeightMap", NbtTag::IntArray(std::vector<int32_t>(256, 64)))
      .Add("TileEntities", NbtTag::List(NbtTagType::Compound))
      .Add("Entities", NbtTag::List(NbtTagType::Compound));
  NbtTag root = NbtTag::Compound();
  root.Add("Level", std::move(level));
  return root;
}

const MapLoader::Bytes& Region() {
  static const MapLoader::Bytes region = [] {
    std::mt19937 random(11);
    RegionWriter writer;
    for (int x = 0; x < 32; ++x) {
      for (int z = 0; z < 32; ++z) writer.SetColumn(x, z, MakeColumn(random));
    }
    return std::make_shared<const std::vector<uint8_t>>(writer.Build());
  }();
  return region;
}

void BM_ImportRegion(benchmark::State& state) {
  static std::vector<std::unique_ptr<BenchCube>> types;
  for (uint8_t id = 1; id <= 4 && types.size() < 4; ++id) {
    types.push_back(std::make_unique<BenchCube>(id));
    BlocksManager::SetBlock(types.back().get());
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  const MapLoader::Bytes& region = Region();
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(static_cast<size_t>(state.range(0)));
  const WorldMapMeta meta("Bench", Vector3i(0, 0, 0), Vector3i(511, 63, 511));
  int64_t columns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto map = std::make_unique<MapData>(meta);
    state.ResumeTiming();
    const auto tasks = MapLoader::LoadRegionData(*map, 0, 0, region);
    for (size_t done = 0; done < tasks.size();) {
      engine::Dispatcher::Pump();
      done = 0;
      for (const auto& task : tasks) done += task->completed ? 1 : 0;
      if (done < tasks.size()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    columns += static_cast<int64_t>(tasks.size());
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  engine::Dispatcher::Reset();
  state.SetItemsProcessed(columns);
  state.counters["columns/s"] = benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportRegion)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
