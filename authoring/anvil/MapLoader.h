#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/anvil/AnvilSection.h"
#include "authoring/anvil/ImportSummary.h"
#include "authoring/anvil/ImportTask.h"
#include "engine/core/Routine.h"
#include "engine/nbt/NbtTag.h"
#include "world/ChunkPosition.h"
#include "world/MapData.h"
#include "world/MapEntity.h"

// Fills a map from Anvil region files "r.{x}.{z}.mca": every cell inside the map's bounds with its block,
// variant data, sun and glow light, each column's sky height as its sun ray, and chests, ender chests,
// wall signs and paintings as map entities.
//
// Threads: a routine on the main thread reads the files and starts one worker task per chunk column. A
// column task writes the map's cells, light and rays directly, but only those of its own chunk column:
// the chunk and light slots of the grid are fixed in number, so tasks of different columns never touch
// the same slot, and the only cells a task reads (a sign's) are checked to lie in its own column. The
// entities a task finds are handed to the main thread and added there, so the entity lists need no lock.
// Nothing else may read or write the map, and the map must stay alive, until every task has completed.
class MapLoader {
 public:
  using Entities = std::vector<std::unique_ptr<MapEntity>>;
  using Progress = std::function<void(float)>;
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  static constexpr int SECTOR_BYTES = 4096;
  static constexpr int REGION_COLUMNS = 32;
  static constexpr int HEADER_SECTORS = 2;  // locations, then time stamps
  // Chunk coordinates fit the signed bytes of a chunk position; so regions -4..3.
  static constexpr int CHUNK_MIN = -128, CHUNK_MAX = 127;
  static constexpr int REGION_MIN = CHUNK_MIN >> 5, REGION_MAX = CHUNK_MAX >> 5;
  // The largest file whose every sector a location entry can reach (255 sectors a column).
  static constexpr std::uintmax_t MAX_REGION_BYTES =
      static_cast<std::uintmax_t>(HEADER_SECTORS + 1024 * 255) * SECTOR_BYTES;
  static constexpr double POLL_SECONDS = 0.2;

  // The whole import, as a routine: reads every region file covering the bounds from regionPath, starts
  // the column tasks, then reports completed / all every 0.2 s until all are done (1 when there are none).
  // A missing or unreadable file is logged and skipped. With a summary, what was read, refused and made
  // is added to it (it must outlive the routine).
  static engine::Routine LoadWorldData(MapData& map, std::filesystem::path regionPath, Progress onProgress,
                                       ImportSummary* summary = nullptr);
  // The file's bytes, or nothing (missing, unreadable, too large). The name is built from the integers.
  static std::optional<std::vector<uint8_t>> ReadRegionFile(const std::filesystem::path& regionPath, int rx,
                                                            int rz);
  static std::string RegionFileName(int rx, int rz);

  // Starts one task per column of region (rx, rz) inside the bounds whose location entry is valid: inside
  // the file, past the header and sharing no sector with another record. The summary, if any, is added
  // to as the tasks complete (on the main thread) and must outlive them.
  static std::vector<std::shared_ptr<ImportTask>> LoadRegionData(MapData& map, int rx, int rz, Bytes bytes,
                                                                 ImportSummary* summary = nullptr);
  // On a worker: parse one column and load it.
  static std::shared_ptr<ImportTask> ParseAndLoadChunkData(MapData& map, int sectorFrom, int sectorsLength,
                                                           Bytes bytes, int cx, int cz, int minY, int maxY,
                                                           ImportSummary* summary = nullptr);
  // The column's root compound, or nothing (record outside the file or its sectors, unknown compression,
  // damaged stream or tags). With why, says what was wrong.
  static std::optional<engine::NbtTag> ParseChunkColumnData(int sectorFrom, int sectorsLength,
                                                            std::span<const uint8_t> bytes,
                                                            std::string* why = nullptr);
  // Checks the whole column before writing anything: false (and why) for a damaged one, which then
  // writes nothing. A damaged column: a section without "Y", with a "Y" outside 0-15 or seen before, or
  // with an array of the wrong length; a height map that is not 256 ints. Entities found go to entities.
  static bool LoadChunkColumnData(MapData& map, const engine::NbtTag& root, int cx, int cz, int minY,
                                  int maxY, Entities& entities, std::string* why = nullptr,
                                  ImportSummary* summary = nullptr);
  // A section's arrays, or nothing when one is missing or of the wrong length.
  static std::optional<AnvilSection> ReadSection(const engine::NbtTag& section);
  // Cells, light and chests of one section at map chunk position chunk.
  static void LoadChunkData(MapData& map, const AnvilSection& section, ChunkPosition chunk,
                            Entities& entities, ImportSummary* summary = nullptr);
  // Wall signs of column (cx, cz): only those whose cell lies in that column and inside the map.
  static void LoadTileEntities(const MapData& map, const engine::NbtTag* list, int cx, int cz,
                               Entities& entities, ImportSummary* summary = nullptr);
  // Paintings whose block and model positions lie inside the map's bounds.
  static void LoadMapEntities(const MapData& map, const engine::NbtTag* list, Entities& entities,
                              ImportSummary* summary = nullptr);
  // A stored sign line (a quoted text with formatting codes) in the colour markup of the game.
  static std::string HandleSignText(std::string_view rawText);
};
