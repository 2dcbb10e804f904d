/*
 * Imports region files into the map. The importing routine reads each file and checks its location
 * table, worker tasks inflate, parse and write one column each, and a continuation on the main
 * thread adds the entities and merges the figures. Within a task, ParseChunkColumnData yields the
 * tag tree and LoadChunkColumnData checks it before writing cells, light and rays, then collects
 * entities. Tasks share the file's bytes and the map, so each keeps to its own column.
 * LoadWorldData polls the task flags until the last one is set.
 */
#include "authoring/anvil/MapLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "blocks/BlocksCatalogue.h"
#include "blocks/SlabBlock.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/nbt/NbtReader.h"
#include "engine/tasks/Dispatcher.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapEntityChest.h"
#include "world/MapEntityEnderChest.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntitySign.h"

using engine::NbtTag;

namespace {

constexpr const char* SUBJECT = "MapLoader";
constexpr int LEAVES_ID = 18;
constexpr int TALL_GRASS_ID = 31;
constexpr int CHEST_ID = 54;
constexpr int WALL_SIGN_ID = 68;
constexpr int ENDER_CHEST_ID = 130;
constexpr size_t HEIGHT_MAP_SIZE = 256;

// Reads bytes[at] to bytes[at + 3] unchecked, so callers test the length first. The casts come
// before the shifts because a byte promotes to int, where a high bit shifted by 24 would land in
// the sign. Bytes 0, 0, 2, 1 give 513.
uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The shift rounds down, so column -1 is named under region -1 and not region 0.
std::string ColumnName(int cx, int cz) {
  return MapLoader::RegionFileName(cx >> 5, cz >> 5) + " column (" + std::to_string(cx) + ", " +
         std::to_string(cz) + ")";
}

// Returns nothing, so callers write it before a comma and the value they return. A null why drops
// the reason.
void Fail(std::string* why, const char* what) {
  if (why) *why = what;
}

// What a column task hands back to the main thread.
struct ColumnResult {
  bool faulted = false;
  MapLoader::Entities entities;
  ImportSummary summary;
};

const char* EntityKind(const MapEntity& entity) {
  if (dynamic_cast<const MapEntityChest*>(&entity)) return "chests";
  if (dynamic_cast<const MapEntityEnderChest*>(&entity)) return "ender chests";
  if (dynamic_cast<const MapEntitySign*>(&entity)) return "signs";
  if (dynamic_cast<const MapEntityPainting*>(&entity)) return "paintings";
  return "other";
}

// Inside what the import covers: the chunks of the map's bounds (sections are imported whole).
bool InBounds(const MapData& map, int64_t x, int64_t y, int64_t z) {
  // Shifting and multiplying back rounds down to whole chunks: bounds of 5 to 20 cover blocks 0 to
  // 31. The int64_t parameters take any int coordinate without narrowing.
  const Vector3i lo = (map.meta->minBlock >> 4) * 16,
                 hi = (map.meta->maxBlock >> 4) * 16 + Vector3i(15, 15, 15);
  return x >= lo.x && y >= lo.y && z >= lo.z && x <= hi.x && y <= hi.y && z <= hi.z;
}

}  // namespace

std::string MapLoader::RegionFileName(int rx, int rz) {
  return "r." + std::to_string(rx) + "." + std::to_string(rz) + ".mca";
}

// Gives nullopt for a file that is missing, too big, cannot be opened or comes up short. An empty
// file gives an empty vector, for which LoadRegionData starts no task.
std::optional<std::vector<uint8_t>> MapLoader::ReadRegionFile(const std::filesystem::path& regionPath, int rx,
                                                              int rz) {
  const std::filesystem::path file = regionPath / RegionFileName(rx, rz);
  std::error_code error;
  // The error_code overload reports a missing file without throwing. The size is checked before
  // the buffer is allocated, so MAX_REGION_BYTES also bounds the memory taken here.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > MAX_REGION_BYTES) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since its size was taken; a partial read would leave zeros at the end
  // that look like data.
  if (static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

// The path and the callback are taken by value because the routine goes on after its caller's
// statement has ended. The map and the summary are held by reference and pointer, so they must
// outlive the routine and its tasks.
engine::Routine MapLoader::LoadWorldData(MapData& map, std::filesystem::path regionPath, Progress onProgress,
                                         ImportSummary* summary) {
  // Blocks to chunks, then chunks to regions, both rounding down: block -600 is in chunk -38,
  // which is in region -2.
  const Vector3i minRegion = (map.meta->minBlock >> 4) >> 5;
  const Vector3i maxRegion = (map.meta->maxBlock >> 4) >> 5;
  std::vector<std::shared_ptr<ImportTask>> tasks;
  // Regions beyond the reach of chunk positions hold nothing to import; clamping also bounds the loop.
  for (int x = std::max(minRegion.x, REGION_MIN); x <= std::min(maxRegion.x, REGION_MAX); ++x) {
    for (int z = std::max(minRegion.z, REGION_MIN); z <= std::min(maxRegion.z, REGION_MAX); ++z) {
      std::optional<std::vector<uint8_t>> bytes = ReadRegionFile(regionPath, x, z);
      if (!bytes) {
        engine::Log::Warning(SUBJECT, "cannot read " + (regionPath / RegionFileName(x, z)).string());
        if (summary) summary->Skip("region files missing or unreadable (counted as files)");
        continue;
      }
      if (summary) ++summary->regionFiles;
      // The bytes move into one shared, constant buffer. Each column task holds a reference to it,
      // so the buffer lives until the last of them is done, however early this loop moves on.
      std::vector<std::shared_ptr<ImportTask>> more =
          LoadRegionData(map, x, z, std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), summary);
      tasks.insert(tasks.end(), more.begin(), more.end());
    }
  }
  // The flags are set by continuations on the main thread, so the routine must give way between
  // counts; a loop without the wait would keep them from running. The wait also comes before the
  // first count, so an import without tasks still takes one interval before it reports 1.
  for (;;) {
    co_await engine::Wait::Seconds(POLL_SECONDS);
    const size_t done = static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return task->completed; }));
    if (onProgress)
      onProgress(tasks.empty() ? 1.0f : static_cast<float>(done) / static_cast<float>(tasks.size()));
    // Faulted tasks count as completed too, so one bad column does not keep the import waiting.
    if (done == tasks.size()) break;
  }
}

// Starts one task for each stored column that lies in the map's bounds and whose table entry holds
// up, and returns the tasks for polling. Damaged entries are refused here, before any work is
// queued for them.
std::vector<std::shared_ptr<ImportTask>> MapLoader::LoadRegionData(MapData& map, int rx, int rz, Bytes bytes,
                                                                   ImportSummary* summary) {
  std::vector<std::shared_ptr<ImportTask>> tasks;
  if (!bytes || rx < REGION_MIN || rx > REGION_MAX || rz < REGION_MIN || rz > REGION_MAX) return tasks;
  // A file shorter than its location table has no columns.
  if (bytes->size() < static_cast<size_t>(SECTOR_BYTES)) return tasks;
  // The columns to visit are the overlap of three ranges: the map's bounds, this region and the
  // reach of chunk positions. If they do not meet, low ends up above high and the loops below do
  // not run.
  const Vector3i minChunk = map.meta->minBlock >> 4, maxChunk = map.meta->maxBlock >> 4;
  const int lowX = std::max({minChunk.x, rx * REGION_COLUMNS, CHUNK_MIN});
  const int highX = std::min({maxChunk.x, rx * REGION_COLUMNS + REGION_COLUMNS - 1, CHUNK_MAX});
  const int lowZ = std::max({minChunk.z, rz * REGION_COLUMNS, CHUNK_MIN});
  const int highZ = std::min({maxChunk.z, rz * REGION_COLUMNS + REGION_COLUMNS - 1, CHUNK_MAX});
  const int minY = std::max(minChunk.y, 0), maxY = std::min(maxChunk.y, 15);
  // The division drops a partial sector at the end, so a record whose sectors reach into it counts
  // as past the end of the file.
  const size_t sectors = bytes->size() / SECTOR_BYTES;
  // A table entry holds the first sector in its upper 24 bits and the sector count in its low 8.
  // Bytes 0, 0, 2, 1 mean one sector starting at sector 2.
  const auto entryOf = [&bytes](size_t index) {
    return static_cast<int32_t>(BigEndian32(*bytes, index * 4));
  };
  // Records that share a sector with another (of any column of the file) are all refused: which of them
  // holds the column's own data cannot be told.
  std::array<bool, 1024> overlaps{};
  {
    std::vector<std::pair<size_t, size_t>> spans;  // (first sector, entry), of entries inside the file
    for (size_t i = 0; i < overlaps.size(); ++i) {
      const int32_t e = entryOf(i);
      if (e >= 1 && (e >> 8) >= HEADER_SECTORS && size_t(e >> 8) + size_t(e & 255) <= sectors)
        spans.push_back({size_t(e >> 8), i});
    }
    std::sort(spans.begin(), spans.end());
    size_t reach = 0, reacher = 0;  // the furthest end so far, and whose it is
    // With the spans sorted by start, comparing each with the furthest end so far is enough. Take
    // 2-5, 3-3 and 5-6: the second starts before sector 6 and marks itself and the first, and the
    // third does the same although the second ended earlier. A span that loses the furthest end to
    // an overlapping one was marked at that moment, so one reacher is all that must be remembered.
    for (const auto& [from, i] : spans) {
      const size_t end = from + size_t(entryOf(i) & 255);
      if (from < reach) overlaps[i] = overlaps[reacher] = true;
      if (end > reach) reach = end, reacher = i;
    }
  }
  for (int cx = lowX; cx <= highX; ++cx) {
    for (int cz = lowZ; cz <= highZ; ++cz) {
      // The table runs along x first, then z, relative to the region's corner. Column (33, 2) in
      // region (1, 0) has entry 1 + 2 * 32 = 65.
      const size_t entry =
          static_cast<size_t>((cx - rx * REGION_COLUMNS) + (cz - rz * REGION_COLUMNS) * REGION_COLUMNS);
      const int32_t e = entryOf(entry);
      // An entry of 0 marks a column that is not stored; it is passed over without a count in the
      // summary.
      if (e < 1) continue;
      const int from = e >> 8, count = e & 255;
      // A record in the header sectors or reaching past the end of the file is damaged.
      if (from < HEADER_SECTORS || static_cast<size_t>(from) + static_cast<size_t>(count) > sectors) {
        if (summary)
          summary->Skip(from < HEADER_SECTORS ? "location inside the file header"
                                              : "location past the end of the file");
        continue;
      }
      if (overlaps[entry]) {
        engine::Log::Warning(SUBJECT, ColumnName(cx, cz) + " skipped: record overlaps another");
        if (summary) summary->Skip("record overlaps another");
        continue;
      }
      tasks.push_back(ParseAndLoadChunkData(map, from, count, bytes, cx, cz, minY, maxY, summary));
    }
  }
  return tasks;
}

// Splits the work in two: the first function parses and writes the column's cells into a result of
// its own making, the second runs on the main thread and hands that result over. The shared task
// flag object is the caller's view of both. The map is captured as a plain pointer and must stay
// alive until the continuation has run.
std::shared_ptr<ImportTask> MapLoader::ParseAndLoadChunkData(MapData& map, int sectorFrom, int sectorsLength,
                                                             Bytes bytes, int cx, int cz, int minY, int maxY,
                                                             ImportSummary* summary) {
  auto task = std::make_shared<ImportTask>();
  MapData* target = &map;
  engine::Dispatcher::Run<ColumnResult>(
      [target, sectorFrom, sectorsLength, bytes, cx, cz, minY, maxY]() {
        ColumnResult result;
        // Exceptions end here as a faulted result, so the continuation still gets something to
        // report and sets completed.
        try {
          std::string why;
          std::optional<NbtTag> root =
              bytes ? ParseChunkColumnData(sectorFrom, sectorsLength, *bytes, &why) : std::nullopt;
          if (!root || !LoadChunkColumnData(*target, *root, cx, cz, minY, maxY, result.entities, &why,
                                            &result.summary)) {
            engine::Log::Warning(SUBJECT, ColumnName(cx, cz) + " skipped: " + why);
            // Figures of a refused column are replaced by the single reason, so it counts as one
            // skip and nothing else.
            result.summary = {};
            result.summary.Skip(why);
          } else {
            ++result.summary.columnsRead;
          }
        } catch (const std::exception& error) {
          engine::Log::Error(SUBJECT, ColumnName(cx, cz) + " failed: " + error.what());
          result.faulted = true;
          // Entities made before the throw are dropped with the figures, so a column reported as
          // failed adds none to the map.
          result.entities.clear();
          result.summary = {};
          result.summary.Skip(std::string("failed: ") + error.what());
        } catch (...) {
          engine::Log::Error(SUBJECT, ColumnName(cx, cz) + " failed");
          result.faulted = true;
          result.entities.clear();
          result.summary = {};
          result.summary.Skip("failed");
        }
        return result;
      },
      [target, task, summary](ColumnResult result) {
        // Kinds are counted before the loop below moves the entities out, which leaves null
        // pointers behind.
        if (summary) {
          for (const std::unique_ptr<MapEntity>& entity : result.entities)
            ++result.summary.entities[EntityKind(*entity)];
          summary->Merge(result.summary);
        }
        for (std::unique_ptr<MapEntity>& entity : result.entities) target->AddMapEntity(std::move(entity));
        task->faulted = result.faulted;
        // Set last: when a poll sees it, the column's entities are in the map and its figures are
        // merged.
        task->completed = true;
      });
  return task;
}

// Reads one record: four bytes of length, one byte naming the compression, then the packed tags.
// Every number from the file is tested against the buffer before it is used as an offset, and the
// first failed test is named in why.
std::optional<NbtTag> MapLoader::ParseChunkColumnData(int sectorFrom, int sectorsLength,
                                                      std::span<const uint8_t> bytes, std::string* why) {
  if (sectorFrom < 0 || sectorsLength < 0) return Fail(why, "bad location"), std::nullopt;
  const size_t offset = static_cast<size_t>(sectorFrom) * SECTOR_BYTES;
  // Testing the offset first keeps the unsigned subtraction from wrapping. The 5 bytes are the
  // length and the compression byte, both read below.
  if (offset > bytes.size() || bytes.size() - offset < 5)
    return Fail(why, "record past the end"), std::nullopt;
  const uint32_t length = BigEndian32(bytes, offset);
  if (length < 1 || length > static_cast<uint64_t>(sectorsLength) * SECTOR_BYTES) {
    return Fail(why, "record length outside its sectors"), std::nullopt;
  }
  // At least 5 bytes are left at this point, so taking 4 off cannot wrap.
  if (length > bytes.size() - offset - 4) return Fail(why, "record past the end"), std::nullopt;
  engine::Compression::Format format;
  switch (bytes[offset + 4]) {
    case 1:
      format = engine::Compression::Format::Gzip;
      break;
    case 2:
      format = engine::Compression::Format::Zlib;
      break;
    default:
      return Fail(why, "unknown compression"), std::nullopt;
  }
  const engine::NbtLimits limits;
  // The length includes the compression byte, so a length of 100 leaves 99 packed bytes, starting
  // 5 bytes into the record. The output cap stops a small record from growing without bound.
  const std::optional<std::vector<uint8_t>> raw =
      engine::Compression::Inflate(bytes.subspan(offset + 5, length - 1), format, limits.maxInflatedBytes);
  if (!raw) return Fail(why, "compressed stream damaged or inflating past its cap"), std::nullopt;
  std::optional<NbtTag> root = engine::NbtReader::Parse(*raw, limits);
  if (!root) Fail(why, "tags damaged, nested too deep or too many");
  return root;
}

// Gives nullopt unless Y and all four arrays are there in their exact lengths. LoadChunkData
// relies on this when it copies rows and picks nibbles without further checks. The spans point
// into the given tag.
std::optional<AnvilSection> MapLoader::ReadSection(const NbtTag& section) {
  const NbtTag* y = section.Child("Y");
  if (!y || !y->AsByte()) return std::nullopt;
  AnvilSection out;
  out.y = *y->AsByte();
  // A missing tag, a tag of another type and a wrong length all give the same answer.
  auto array = [&section](const char* name, size_t size, std::span<const uint8_t>& into) {
    const NbtTag* tag = section.Child(name);
    const auto bytes = tag ? tag->AsByteArray() : std::nullopt;
    if (!bytes || bytes->size() != size) return false;
    into = *bytes;
    return true;
  };
  if (!array("Blocks", AnvilSection::CELLS, out.blocks) ||
      !array("Data", AnvilSection::NIBBLE_BYTES, out.data) ||
      !array("BlockLight", AnvilSection::NIBBLE_BYTES, out.blockLight) ||
      !array("SkyLight", AnvilSection::NIBBLE_BYTES, out.skyLight)) {
    return std::nullopt;
  }
  return out;
}

// Returns false with a reason when the column is damaged, and true when there is simply nothing to
// import. The caller counts the second case as a column read.
bool MapLoader::LoadChunkColumnData(MapData& map, const NbtTag& root, int cx, int cz, int minY, int maxY,
                                    Entities& entities, std::string* why, ImportSummary* summary) {
  if (cx < CHUNK_MIN || cx > CHUNK_MAX || cz < CHUNK_MIN || cz > CHUNK_MAX) {
    return Fail(why, "chunk coordinates out of range"), false;
  }
  const NbtTag* level = root.Child("Level");
  const NbtTag* sections = level ? level->Child("Sections") : nullptr;
  if (!sections || !sections->IsList() || sections->Count() == 0) return true;

  // Everything is checked before the first write, so a damaged column leaves the map as it was.
  std::vector<AnvilSection> qualified;
  // Repeats are refused because two sections with the same Y would write the same grid chunk, the
  // later over the earlier. The check covers sections outside minY to maxY too, while their arrays
  // are not looked at.
  std::array<bool, 16> seen{};
  for (const NbtTag& entry : sections->children) {
    const NbtTag* y = entry.Child("Y");
    if (!y || !y->AsByte()) return Fail(why, "section without Y"), false;
    const int sectionY = *y->AsByte();
    if (sectionY < 0 || sectionY > 15) return Fail(why, "section Y outside 0-15"), false;
    if (seen[size_t(sectionY)]) return Fail(why, "section Y repeated"), false;
    seen[size_t(sectionY)] = true;
    if (sectionY < minY || sectionY > maxY) continue;
    std::optional<AnvilSection> section = ReadSection(entry);
    if (!section) return Fail(why, "section array missing or of the wrong length"), false;
    qualified.push_back(*section);
  }
  // With no section in range the height map is not asked for, and the column's rays stay as they
  // are.
  if (qualified.empty()) return true;
  const NbtTag* heightTag = level->Child("HeightMap");
  const auto heights = heightTag ? heightTag->AsIntArray() : std::nullopt;
  if (!heights || heights->size() != HEIGHT_MAP_SIZE)
    return Fail(why, "height map missing or not 256 ints"), false;

  for (const AnvilSection& section : qualified)
    LoadChunkData(map, section, ChunkPosition(cx, section.y, cz), entities, summary);
  for (int x = 0; x < 16; ++x) {
    for (int z = 0; z < 16; ++z) {
      const Vector3i cell = map.GetBlockPos(Vector3i(cx * 16 + x, 0, cz * 16 + z));
      // Heights are stored for world positions, so the anchor's y comes off: height 70 with an
      // anchor at 16 gives a ray of 54. The subtraction is done in 64 bits because the file may
      // hold any int, and the clamp makes the cast back exact.
      const int64_t ray = static_cast<int64_t>((*heights)[static_cast<size_t>(x + z * 16)]) - map._anchorBP.y;
      map.sunLightmap.raymap.SetRay(static_cast<int>(std::clamp<int64_t>(ray, -1, 256)), cell.x, cell.z);
    }
  }
  // Runs after the sections are loaded, because a sign is accepted by the cell found in the map at
  // its position.
  LoadTileEntities(map, level->Child("TileEntities"), cx, cz, entities, summary);
  LoadMapEntities(map, level->Child("Entities"), entities, summary);
  return true;
}

// Copies one section's light and cells into its grid chunk and collects its chests. The file
// orders cells by y, then z, then x, while the grid's chunks go by z, then y, then x, so only runs
// of 16 along x line up. Outside the grid nothing is written, but cells are still counted and
// chests still made.
void MapLoader::LoadChunkData(MapData& map, const AnvilSection& section, ChunkPosition chunk,
                              Entities& entities, ImportSummary* summary) {
  const Vector3i base = map.GetBlockPos(Vector3i(chunk) * 16);
  // The anchor is chunk-aligned, so the whole section lands in one grid chunk (or outside the grid).
  const Vector3i gridChunk = base >> 4;
  const bool inGrid = ChunkPosition::Check(gridChunk.x, gridChunk.y, gridChunk.z);
  const int chunkIndex = inGrid ? ChunkPosition::ToIndex(gridChunk.x, gridChunk.y, gridChunk.z) : 0;
  CommonLightmap::ChunkArray* sun = inGrid ? &map.sunLightmap.lightmap.GetChunkInstance(chunkIndex) : nullptr;
  CommonLightmap::ChunkArray* glow =
      inGrid ? &map.glowLightmap.lightmap.GetChunkInstance(chunkIndex) : nullptr;
  // Fetched at the first cell that has a type, so a section of air asks for no chunk, although its
  // light is copied all the same.
  Chunk* cells = nullptr;
  std::map<const Block*, int> slabs;
  // Per id and data value: the cell its type makes, asked once a section. 0 not asked yet, 1 no type,
  // else 2 + (cell id << 8 | cell data) with bit 20 set for a slab type.
  std::array<uint32_t, 4096> made{};
  // The packed cell is stored plus 2 to keep 0 and 1 free. Its largest value, 65537, stays below
  // bit 20, so the slab flag cannot collide with it. Cell id 44 with data 3 packs to 11267 and is
  // stored as 11269; clearing the flag and taking 2 off restores it.
  constexpr uint32_t NO_TYPE = 1, SLAB = 1u << 20;

  for (int y = 0; y < 16; ++y) {
    for (int z = 0; z < 16; ++z) {
      // For y 2 and z 3 the file's row starts at cell 560 and the grid's at 800. Light packs two
      // cells a byte, so the copies below go from byte 280 to byte 400.
      const int row = y * 256 + z * 16, localRow = LocalPosition::ToIndex(0, y, z);
      // Both light layouts keep a row of 16 cells in 8 bytes with the same halves, so rows copy whole.
      if (inGrid) {
        std::memcpy(sun->data() + (localRow >> 1), section.skyLight.data() + (row >> 1), 8);
        std::memcpy(glow->data() + (localRow >> 1), section.blockLight.data() + (row >> 1), 8);
      }
      uint64_t ids[2];
      // Two 64-bit words test 16 ids at once. The copy avoids reading the byte array through a
      // pointer of another type or alignment. This comes after the light copy, since rows of air
      // carry light too.
      std::memcpy(ids, section.blocks.data() + row, 16);
      if ((ids[0] | ids[1]) == 0) continue;  // a row of air
      for (int x = 0; x < 16; ++x) {
        const int i = row + x;
        const int id = section.blocks[static_cast<size_t>(i)];
        if (id == 0) continue;
        const int local = localRow + x;
        const int data = AnvilSection::Nibble(section.data, i);
        // Overrides the level the row copy has just written, so it must follow it. Leaves start at
        // 0 and tall grass at half its stored level, rounded down: 15 becomes 7.
        if (inGrid && (id == LEAVES_ID || id == TALL_GRASS_ID)) {
          const int sunLevel = id == LEAVES_ID ? 0 : AnvilSection::Nibble(section.skyLight, i) >> 1;
          CommonLightmap::Set(*sun, local, sunLevel);
        }
        // Eight bits of id and four of data make an index of at most 4095, the table's last entry.
        uint32_t& cell = made[size_t(id << 4 | data)];
        if (cell == 0) {
          const Block* type = BlocksManager::GetBlock(id);
          if (type == nullptr) {
            cell = NO_TYPE;
          } else {
            const DataBlock block = type->CreateBlockData(static_cast<uint8_t>(data));
            cell = 2 + (uint32_t(block.blockId) << 8 | block.blockData);
            if (dynamic_cast<const SlabBlock*>(type) != nullptr) cell |= SLAB;
          }
        }
        if (cell != NO_TYPE) {
          if (inGrid) {
            if (!cells) cells = map.grid.GetChunkInstance(gridChunk.x, gridChunk.y, gridChunk.z);
            const uint32_t packed = (cell & ~SLAB) - 2;
            cells->blocks[static_cast<size_t>(local)] =
                DataBlock(uint8_t(packed >> 8), uint8_t(packed & 255));
          }
          // Counted under the id in the file, which need not be the id of the cell the type made.
          if (summary) ++summary->cells[size_t(id)];
          if (cell & SLAB) ++slabs[BlocksManager::GetBlock(id)];
        } else if (summary) {
          ++summary->unknownIds[size_t(id)];
        }
        if (id == CHEST_ID || id == ENDER_CHEST_ID) {
          const Vector3i at = base + Vector3i(x, y, z);
          const uint8_t face = static_cast<uint8_t>(data);
          if (id == CHEST_ID) {
            entities.push_back(std::make_unique<MapEntityChest>(at, face));
          } else {
            entities.push_back(std::make_unique<MapEntityEnderChest>(at, face));
          }
        }
      }
    }
  }
  // One line per slab type and section rather than one a cell.
  for (const auto& [type, count] : slabs) {
    // A type without a catalogue row is logged by its number.
    const BlockTypeRow* row = BlocksCatalogue::Row(type->id);
    engine::Log::Debug(SUBJECT, "slab type " +
                                    (row ? std::string(row->className) : std::to_string(type->id)) + ": " +
                                    std::to_string(count) + " cells in " + chunk.ToString());
  }
}

// Makes an entity for each sign of this column that has a wall sign cell in the map. Other tile
// entities and signs without a full position are passed over in silence; signs in the wrong place
// are counted as refused.
void MapLoader::LoadTileEntities(const MapData& map, const NbtTag* list, int cx, int cz, Entities& entities,
                                 ImportSummary* summary) {
  auto refuse = [summary](const char* reason) {
    if (summary) ++summary->refusedEntities[reason];
  };
  if (!list || !list->IsList()) return;
  for (const NbtTag& entry : list->children) {
    const NbtTag* id = entry.Child("id");
    if (!id || !id->AsString() || *id->AsString() != "Sign") continue;
    const NbtTag *x = entry.Child("x"), *y = entry.Child("y"), *z = entry.Child("z");
    if (!x || !y || !z || !x->AsInt() || !y->AsInt() || !z->AsInt()) continue;
    const Vector3i p(*x->AsInt(), *y->AsInt(), *z->AsInt());
    // Another column's cells may be being written by its own task: only this column's signs are read.
    if ((p.x >> 4) != cx || (p.z >> 4) != cz) {
      refuse("signs outside their column");
      continue;
    }
    if (!InBounds(map, p.x, p.y, p.z)) {
      refuse("signs outside the map");
      continue;
    }
    const DataBlock cell = map.GetBlock(map.GetBlockPos(p));
    // The block is tested before category() is asked, as an id need not have a type behind it.
    if (cell.blockId != WALL_SIGN_ID || !cell.block()) continue;
    // Indexed by the cell's category, so category 0 gives face 2 and category 1 gives face 0.
    // Categories above 3 have no entry and were ruled out before the lookup.
    static constexpr int FACES[4] = {2, 0, 1, 3};
    const int category = cell.category();
    if (category > 3) continue;
    std::string text;
    // The text has three line breaks whatever is stored, so a missing line stays blank and the
    // later ones keep their places.
    for (int line = 1; line <= 4; ++line) {
      const NbtTag* stored = entry.Child("Text" + std::to_string(line));
      if (line > 1) text += '\n';
      if (stored && stored->AsString()) text += HandleSignText(*stored->AsString());
    }
    entities.push_back(
        std::make_unique<MapEntitySign>(p, static_cast<uint8_t>(FACES[category]), std::move(text)));
  }
}

// Makes an entity for each painting whose block and model positions both lie in range. It reads no
// cells from the map, so it needs no test for the column as signs do.
void MapLoader::LoadMapEntities(const MapData& map, const NbtTag* list, Entities& entities,
                                ImportSummary* summary) {
  if (!list || !list->IsList()) return;
  for (const NbtTag& entry : list->children) {
    const NbtTag* id = entry.Child("id");
    if (!id || !id->AsString() || *id->AsString() != "Painting") continue;
    const NbtTag *x = entry.Child("TileX"), *y = entry.Child("TileY"), *z = entry.Child("TileZ");
    const NbtTag *facing = entry.Child("Facing"), *pos = entry.Child("Pos"), *motive = entry.Child("Motive");
    // Each tag and its type is tested here, so the values can be read below without asking again.
    // A count of 3 ensures that Item(0) to Item(2) exist.
    if (!x || !y || !z || !facing || !pos || !motive || !x->AsInt() || !y->AsInt() || !z->AsInt() ||
        !facing->AsByte() || !motive->AsString() || pos->Count() != 3) {
      continue;
    }
    glm::vec3 model(0.0f);
    bool ok = true;
    // A first pass over all three numbers, so the range loop does not read an empty optional.
    for (int i = 0; i < 3; ++i) {
      const auto v = pos->Item(static_cast<size_t>(i))->AsDouble();
      ok = ok && v.has_value();
    }
    // Both positions must lie in the map; the model's may stand a cell off its block (it hangs on a face).
    const Vector3i block(*x->AsInt(), *y->AsInt(), *z->AsInt());
    bool inside = ok && InBounds(map, block.x, block.y, block.z);
    for (int i = 0; i < 3 && inside; ++i) {
      const double v = *pos->Item(static_cast<size_t>(i))->AsDouble();
      // One cell of slack on either side: bounds of 0 to 255 allow -1 to 257, where 257 is the
      // chunk start 240 plus its 16 cells plus one.
      const double lo = (map.meta->minBlock[i] >> 4) * 16 - 1.0,
                   hi = (map.meta->maxBlock[i] >> 4) * 16 + 17.0;
      inside = std::isfinite(v) && v >= lo && v <= hi;
      if (inside)
        model[i] = static_cast<float>(v);  // checked first: a double past a float's range must not convert
    }
    if (!inside) {
      // Only paintings with a readable position count as refused; one whose position is not made
      // of doubles is dropped without a count.
      if (ok && summary) ++summary->refusedEntities["paintings outside the map"];
      continue;
    }
    entities.push_back(std::make_unique<MapEntityPainting>(Vector3i(*x->AsInt(), *y->AsInt(), *z->AsInt()),
                                                           static_cast<uint8_t>(*facing->AsByte()), model,
                                                           *motive->AsString()));
  }
}
