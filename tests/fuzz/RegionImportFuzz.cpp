// Feeds arbitrary bytes through the region import's whole column path: location table, record bounds,
// inflating, tags and section checks, cells and entities. The first byte chooses how the rest is read:
//   even: a region file whose (unread) time-stamp table is left out, so records start right after the
//         location table;
//   odd:  the tags of one column, stored compressed as column (1, 1) of an otherwise valid file.
// Whatever comes in, the import ends, refuses what is damaged and writes only inside the map.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "authoring/anvil/MapLoader.h"
#include "authoring/anvil/RegionWriter.h"
#include "engine/nbt/Compression.h"
#include "engine/tasks/Dispatcher.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"

namespace {

class FuzzCube : public CubeBlock {
 public:
  explicit FuzzCube(uint8_t id_) { id = id_; }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

std::vector<uint8_t> RegionFrom(const uint8_t* data, size_t size) {
  if (size > 0 && (data[0] & 1) != 0) {
    RegionWriter writer;
    writer.SetRawColumn(1, 1, 2,
                        engine::Compression::Deflate(std::span<const uint8_t>(data + 1, size - 1),
                                                     engine::Compression::Format::Zlib));
    return writer.Build();
  }
  std::vector<uint8_t> file;
  const size_t header = std::min<size_t>(size > 0 ? size - 1 : 0, MapLoader::SECTOR_BYTES);
  file.insert(file.end(), data + (size > 0 ? 1 : 0), data + (size > 0 ? 1 : 0) + header);
  file.resize(MapLoader::SECTOR_BYTES * 2, 0);
  if (size > 1 + header) file.insert(file.end(), data + 1 + header, data + size);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    static std::vector<std::unique_ptr<FuzzCube>> types;
    for (uint8_t id : {1, 2, 3, 18, 31, 68}) {
      types.push_back(std::make_unique<FuzzCube>(id));
      BlocksManager::SetBlock(types.back().get());
    }
    engine::Dispatcher::Start(1);
    return true;
  }();
  (void)ready;
  static const WorldMapMeta meta("Fuzz", Vector3i(0, 0, 0), Vector3i(511, 255, 511));
  static MapData map(meta);

  ImportSummary summary;
  const auto tasks = MapLoader::LoadRegionData(
      map, 0, 0, std::make_shared<const std::vector<uint8_t>>(RegionFrom(data, size)), &summary);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (bool all = false; !all;) {
    engine::Dispatcher::Pump();
    all = true;
    for (const auto& task : tasks) all = all && task->completed;
    if (std::chrono::steady_clock::now() > deadline) std::abort();  // a column that never ends
    if (!all) std::this_thread::yield();
  }
  for (const auto& task : tasks)
    if (task->faulted) std::abort();
  map.mapEntities.clear();
  return 0;
}
