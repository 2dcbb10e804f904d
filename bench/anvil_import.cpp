// Speed of the region import: one full region of 32 x 32 chunk columns, written by RegionWriter with the
// content of a played world (bedrock, stone with caves and ores, dirt and grass hills, lakes, trees with
// leaves, a few chests and signs), parsed and stored on 1, 4 and 8 workers. Reports columns/s and the
// region file's bytes per second.
// Run: ./bench/run anvil_import
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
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

// Carries nothing but an id: InitBlock returns the object unchanged and takes nothing from the
// atlas rectangles.
class BenchCube : public CubeBlock {
 public:
  explicit BenchCube(uint8_t id_) { id = id_; }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

// These bytes go straight into the Blocks arrays, and BM_ImportRegion registers a BenchCube for
// each; a new id has to be added to that list as well.
constexpr uint8_t BEDROCK = 7, STONE = 1, DIRT = 3, GRASS = 2, WATER = 9, SAND = 12, LOG = 17, LEAVES = 18,
                  COAL = 16, IRON = 15, GOLD = 14, DIAMOND = 56, CHEST = 54, SIGN = 68;
constexpr int SEA = 62, SECTIONS = 8;  // y 0..127

uint32_t Hash(int x, int y, int z) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(z) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// The three waves add at most 6 + 5 + 3 = 14, so the ground stays within 50..78. At (0, 0) only
// the cosine counts: 64 + 5 = 69.
int Ground(int x, int z) {
  return 64 + int(std::lround(6.0 * std::sin(x / 23.0) + 5.0 * std::cos(z / 17.0) +
                              3.0 * std::sin((x + z) / 9.0)));
}

// Asked only for stone cells, which lie at least four below the surface, so a cave never opens the
// dirt or grass above it.
bool Cave(int x, int y, int z) {
  const double v = std::sin(x / 7.0) * std::cos(z / 9.0) + std::sin(y / 5.0 + x / 13.0);
  return y > 4 && y < 50 && v > 1.35;
}

// One column in world chunk (cx, cz).
NbtTag MakeColumn(int cx, int cz) {
  // Blocks takes a byte per cell (16 x 16 x 16 = 4096), the others half a byte. Everything starts
  // at zero, so unset cells are air, and block light stays zero throughout.
  std::vector<std::vector<uint8_t>> blocks(SECTIONS, std::vector<uint8_t>(4096)),
      data(SECTIONS, std::vector<uint8_t>(2048)), sky(SECTIONS, std::vector<uint8_t>(2048)),
      light(SECTIONS, std::vector<uint8_t>(2048));
  // Takes x and z within the column (0..15), y 0..127 and d 0..15. Cell (3, 70, 2) falls in
  // section 4 at 6 * 256 + 2 * 16 + 3 = 1571; that is odd, so d goes into the high half of byte
  // 785 and the neighbour's low half is kept.
  auto set = [&](int x, int y, int z, uint8_t id, int d) {
    const size_t s = size_t(y >> 4), i = size_t((y & 15) * 256 + z * 16 + x);
    blocks[s][i] = id;
    data[s][i >> 1] = uint8_t((i & 1) ? (data[s][i >> 1] & 0x0F) | d << 4 : (data[s][i >> 1] & 0xF0) | d);
  };
  auto setSky = [&](int x, int y, int z, int level) {
    const size_t s = size_t(y >> 4), i = size_t((y & 15) * 256 + z * 16 + x);
    sky[s][i >> 1] =
        uint8_t((i & 1) ? (sky[s][i >> 1] & 0x0F) | level << 4 : (sky[s][i >> 1] & 0xF0) | level);
  };
  std::vector<int32_t> heights(256);
  NbtTag tiles = NbtTag::List(NbtTagType::Compound);
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 16; ++z) {
      // Terrain, ores and caves are computed from world coordinates, so they run on across column
      // borders; set() still takes the local x and z.
      const int bx = cx * 16 + x, bz = cz * 16 + z, ground = Ground(bx, bz);
      for (int y = 0; y <= ground; ++y) {
        // The order of the tests matters: bedrock wins at y 0, then the surface cell, then three
        // layers of dirt. Ground at 62 or lower gets sand, so a cell exactly at sea level is a
        // beach with no water on it.
        uint8_t id = y == 0            ? BEDROCK
                     : y == ground     ? (ground < SEA + 1 ? SAND : GRASS)
                     : ground - y <= 3 ? DIRT
                                       : STONE;
        if (id == STONE) {
          const uint32_t h = Hash(bx, y, bz) % 1000;
          // The tests run in order, so each ore gets the values the earlier ones left: 12 in 1000
          // coal, 6 iron, 2 gold below y 32. Diamond is left with the value 20 alone, below y 16.
          id = h < 12               ? COAL
               : h < 18             ? IRON
               : (h < 20 && y < 32) ? GOLD
               : (h < 21 && y < 16) ? DIAMOND
                                    : STONE;
          if (Cave(bx, y, bz)) id = 0;
        }
        set(x, y, z, id, 0);
      }
      // top becomes the first cell above ground or water. With ground at 55, water fills 56..62,
      // top is 63, and cells 63..127 get full sky light.
      int top = ground + 1;
      for (int y = ground + 1; y <= SEA; ++y) set(x, y, z, WATER, 0), top = SEA + 1;
      heights[size_t(x + z * 16)] = top;
      for (int y = top; y < SECTIONS * 16; ++y) setSky(x, y, z, 15);
    }
  // A tree in most columns, a chest and a sign in a few.
  const uint32_t h = Hash(cx, 0, cz);
  // The trunk stands at 4..11 on both axes, so leaves reaching two cells out stay within 2..13 and
  // never index outside the column.
  const int tx = 4 + int(h % 8), tz = 4 + int((h >> 8) % 8), tg = Ground(cx * 16 + tx, cz * 16 + tz);
  if (h % 4 != 0 && tg > SEA && tg + 7 < SECTIONS * 16) {
    for (int y = tg + 1; y <= tg + 5; ++y) set(tx, y, tz, LOG, int(h % 4));
    // The four corners, where the distances add up to 4, are left out, and the centre is skipped
    // up to tg + 5 so that leaves don't replace the trunk.
    for (int dx = -2; dx <= 2; ++dx)
      for (int dz = -2; dz <= 2; ++dz)
        for (int y = tg + 4; y <= tg + 7; ++y)
          if ((dx != 0 || dz != 0 || y > tg + 5) && std::abs(dx) + std::abs(dz) < 4)
            set(tx + dx, y, tz + dz, LEAVES, int(h % 4));
  }
  if (h % 16 == 1 && tg + 1 < SECTIONS * 16) {
    set(2, tg + 1, 2, CHEST, 2);
    set(3, tg + 1, 2, SIGN, 4);
    // The sign's position is in world coordinates, unlike the set() call above. Text1 is split
    // into two literals because the "a" after \xA7 would otherwise be read as another hex digit.
    NbtTag sign = NbtTag::Compound();
    sign.Add("id", NbtTag::String("Sign"))
        .Add("x", NbtTag::Int(cx * 16 + 3))
        .Add("y", NbtTag::Int(tg + 1))
        .Add("z", NbtTag::Int(cz * 16 + 2))
        .Add("Text1", NbtTag::String("\"\xC2\xA7"
                                     "aWelcome\""))
        .Add("Text2", NbtTag::String("\"to the base\""));
    tiles.Add(std::move(sign));
  }
  NbtTag sections = NbtTag::List(NbtTagType::Compound);
  // The arrays are moved into the tags here, so set() and setSky() must not be called from this
  // point on.
  for (int y = 0; y < SECTIONS; ++y) {
    NbtTag section = NbtTag::Compound();
    section.Add("Y", NbtTag::Byte(static_cast<int8_t>(y)))
        .Add("Blocks", NbtTag::ByteArray(std::move(blocks[size_t(y)])))
        .Add("Data", NbtTag::ByteArray(std::move(data[size_t(y)])))
        .Add("BlockLight", NbtTag::ByteArray(std::move(light[size_t(y)])))
        .Add("SkyLight", NbtTag::ByteArray(std::move(sky[size_t(y)])));
    sections.Add(std::move(section));
  }
  NbtTag level = NbtTag::Compound();
  level.Add("Sections", std::move(sections))
      .Add("HeightMap", NbtTag::IntArray(std::move(heights)))
      .Add("TileEntities", std::move(tiles))
      .Add("Entities", NbtTag::List(NbtTagType::Compound));
  NbtTag root = NbtTag::Compound();
  root.Add("Level", std::move(level));
  return root;
}

// Built on the first call and shared afterwards, so generating and packing the columns stays
// outside the timed loop.
const MapLoader::Bytes& Region() {
  static const MapLoader::Bytes region = [] {
    RegionWriter writer;
    for (int x = 0; x < 32; ++x)
      for (int z = 0; z < 32; ++z) writer.SetColumn(x, z, MakeColumn(x, z));
    return std::make_shared<const std::vector<uint8_t>>(writer.Build());
  }();
  return region;
}

void BM_ImportRegion(benchmark::State& state) {
  // The benchmark library may enter this function several times. The static list registers the
  // types once and keeps alive the objects whose raw pointers SetBlock receives.
  static std::vector<std::unique_ptr<BenchCube>> types;
  if (types.empty())
    for (uint8_t id :
         {BEDROCK, STONE, DIRT, GRASS, WATER, SAND, LOG, LEAVES, COAL, IRON, GOLD, DIAMOND, CHEST, SIGN}) {
      types.push_back(std::make_unique<BenchCube>(id));
      BlocksManager::SetBlock(types.back().get());
    }
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  const MapLoader::Bytes& region = Region();
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(static_cast<size_t>(state.range(0)));
  // 32 columns of 16 cells give x and z 0..511, and eight sections give y 0..127.
  const WorldMapMeta meta("Bench", Vector3i(0, 0, 0), Vector3i(511, 127, 511));
  int64_t columns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh map and summary for each pass keep the check below about this import alone; creating
    // the map is not timed.
    auto map = std::make_unique<MapData>(meta);
    ImportSummary summary;
    state.ResumeTiming();
    const auto tasks = MapLoader::LoadRegionData(*map, 0, 0, region, &summary);
    // Counts afresh on each round, pumping the dispatcher on this thread first. The 100
    // microsecond sleep is skipped once all tasks are complete, but can add about that much to a
    // pass.
    for (size_t done = 0; done < tasks.size();) {
      engine::Dispatcher::Pump();
      done = 0;
      for (const auto& task : tasks) done += task->completed ? 1 : 0;
      if (done < tasks.size()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    columns += static_cast<int64_t>(tasks.size());
    state.PauseTiming();
    // Read only after every task has completed. 32 x 32 = 1024 columns must have been read, or the
    // speed would describe a partial import.
    if (summary.columnsRead != 1024) state.SkipWithError("not every column imported");
    // The tasks were given this map, so it may be freed only after they finish; the clock is
    // stopped meanwhile.
    map.reset();
    state.ResumeTiming();
  }
  engine::Dispatcher::Reset();
  state.SetItemsProcessed(columns);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(region->size()));
  state.counters["columns/s"] = benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kIsRate);
  state.counters["region MB"] = static_cast<double>(region->size()) / 1e6;
}
// Wall-clock time is needed because the parsing runs on workers and this thread sleeps while it
// waits.
BENCHMARK(BM_ImportRegion)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
