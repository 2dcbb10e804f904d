/*
 * Turns a map script into a packed container, an icon and a build record, in one blocking call
 * that steps the engine itself while it waits for routines. The script fills a ScriptWorld, whose
 * cells are then copied into a MapData; an import first goes the other way, loading the MapData
 * and copying its cells into the script's world. Light is computed next, then meshes, then the
 * files, and the optional check reads the container back. The build record is written at the very
 * end, and a later call compares it with a freshly computed one to tell whether a rebuild is
 * needed.
 */
#include "authoring/MapMaker.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "authoring/GlowSourceLightmap.h"
#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
#include "authoring/anvil/ImportSummary.h"
#include "authoring/anvil/MapLoader.h"
#include "authoring/script/MapScript.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/FileBytes.h"
#include "engine/tasks/Dispatcher.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/BuiltInMaps.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/MapDeSerializer.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntityType.h"
#include "world/MapPacker.h"
#include "world/MapSerializer.h"
#include "world/WorldMapMeta.h"

namespace {

// Seconds; a float holds it exactly and rounds every time within 512 s of it to it.
constexpr double ICON_TIME = 8589934592.0;  // 2^33

// Drops one trailing "Block", then puts an underscore before each word. In "TNTBox" the N and
// second T follow a capital and precede another, so they start nothing; the B precedes a small
// letter, which gives "tnt_box". Digits count as not capital, so a capital after a digit starts a
// word too.
std::string SnakeCase(std::string_view className) {
  if (className.ends_with("Block")) className.remove_suffix(5);
  auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  std::string out;
  for (size_t i = 0; i < className.size(); ++i) {
    const char c = className[i];
    // A word starts at a capital after a small letter, or at the last capital of a run ("TNTBox").
    const bool startsWord =
        i > 0 && upper(c) &&
        (!upper(className[i - 1]) || (i + 1 < className.size() && !upper(className[i + 1])));
    if (startsWord) out += '_';
    out += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Carries the routines the build runs.
class RoutineHost : public engine::Component {};

// Runs the engine and the dispatcher until `done` holds (routines and worker results advance).
void StepUntil(const std::function<bool()>& done) {
  // The condition is tested before each frame, so one that already holds costs no step. There is
  // no time limit: the condition has to be one that the running routines bring about in the end,
  // on failure as well as on success.
  engine::Engine& engine = engine::Engine::Current();
  while (!done()) {
    engine::Dispatcher::Pump();
    engine.Step(0.02f);
  }
}

// FNV-1a over bytes: the digests of the build record.
uint64_t Digest(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  // The bytes are read as unsigned char because a negative char would be sign-extended and change
  // the upper bits of the hash as well.
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A file that can't be opened gives "none" instead of an error, so a map built without an icon
// still has a comparable record, and an icon that appears later changes it.
std::string FileDigest(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "none";
  std::stringstream bytes;
  bytes << in.rdbuf();
  return std::to_string(Digest(bytes.str()));
}

// The running program's size and time, so that a new tool rebuilds what the old one made.
std::string ToolStamp() {
  // Where the link can't be read the stamp is the constant "unknown", and a changed tool then no
  // longer shows in the record.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "unknown";
  const auto size = std::filesystem::file_size(self, error);
  const auto time = std::filesystem::last_write_time(self, error).time_since_epoch().count();
  return std::to_string(size) + "@" + std::to_string(time);
}

// The text is compared as a whole, so any change to its wording or order makes the maps already
// built count as out of date. It digests the outputs as they are on disk at the time of the call.
std::string BuildRecord(const std::string& script, const std::filesystem::path& folder) {
  return "script " + std::to_string(Digest(script)) + "\ncontainer " +
         FileDigest(folder / "Assets.assetbundle") + "\nicon " + FileDigest(folder / "Icon.jpg") + "\ntool " +
         ToolStamp() + "\n";
}

// Lies next to the container and is not among the files it digests.
constexpr const char* BUILD_RECORD = "Built.txt";

// Imported maps: chunk positions are signed bytes, and sections cover y 0..255.
constexpr int IMPORT_MIN = MapLoader::CHUNK_MIN * 16, IMPORT_MAX = MapLoader::CHUNK_MAX * 16 + 15;

// A name that is a number from end to end is taken as the id itself, without a range check: "12"
// gives 12 and "300" gives 300, while "12a" is looked up as a name and gives nothing. Callers have
// to check the range before narrowing the id to a byte.
std::optional<int> BlockId(const std::string& name) {
  int id = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
  if (error == std::errc() && end == name.data() + name.size()) return id;
  const auto& names = MapMaker::BlockNames();
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

}  // namespace

// Built on the first call and shared from then on, so the catalogue has to be complete by then.
// Rows that aren't registered are left out, and if two class names shorten to the same script
// name, the higher id keeps it.
const std::map<std::string, int>& MapMaker::BlockNames() {
  static const std::map<std::string, int> names = [] {
    std::map<std::string, int> table;
    for (int id = 1; id < 256; ++id)
      if (const BlockTypeRow* row = BlocksCatalogue::Row(id); row != nullptr && row->registered)
        table[SnakeCase(row->className)] = id;
    return table;
  }();
  return names;
}

std::string MapMaker::CheckDataFolder(const std::filesystem::path& dataDir) {
  const std::filesystem::path needed[] = {
      "BlockAtlas/BlocksAtlas.json",
      std::filesystem::path("BlockAtlas") / std::string(BlocksManager::DEFAULT_TEXTURE_PACK) / "Texture.png",
  };
  // The overloads that take an error code don't throw, so a path that can't be examined is
  // reported as missing like any other.
  std::error_code error;
  if (!std::filesystem::is_directory(dataDir, error))
    return "the data folder " + dataDir.string() + " does not exist or is not a folder";
  for (const std::filesystem::path& file : needed)
    if (!std::filesystem::is_regular_file(dataDir / file, error))
      return "the data folder " + dataDir.string() + " has no " + file.string() +
             " (block art the block registry needs; build the content first, or pass the build's data "
             "folder)";
  return {};
}

bool MapMaker::IsBuiltInName(const std::string& name) {
  for (const auto& description : BuiltInMaps::Create())
    if (description->name == name) return true;
  return false;
}

// Reads the name without running the script. Comments are cut at '#' and blank lines skipped, and
// the first line with a word left on it decides: "# demo" followed by "map castle" gives "castle",
// while any other first statement gives an empty name.
std::string MapMaker::ScriptName(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string verb, name;
    if (!(words >> verb)) continue;
    if (verb == "map" && (words >> name)) return name;
    return {};
  }
  return {};
}

bool MapMaker::IsCurrent(const std::string& script, const std::filesystem::path& dataDir) {
  const std::string name = ScriptName(script);
  // The name becomes part of a path, so it is checked before the path is put together.
  if (name.empty() || !WorldMapMeta::IsSafeName(name)) return false;
  const std::filesystem::path folder = dataDir / "GameMaps" / name;
  std::ifstream in(folder / BUILD_RECORD, std::ios::binary);
  if (!in) return false;
  std::stringstream recorded;
  recorded << in.rdbuf();
  // Recomputing the record from the files present means that an edited script, a replaced
  // container or icon, or another tool each makes the texts differ.
  return recorded.str() == BuildRecord(script, folder);
}

// Each stage that fails sets the error and returns at once; ok is set only after the last one.
// Files written by earlier stages stay in place when a later stage fails.
MapMaker::Result MapMaker::Build(const std::string& script, const Options& options) {
  Result result;
  auto progress = [&](const std::string& step, float value) {
    if (options.onProgress) options.onProgress(step, value);
  };
  if (std::string error = CheckDataFolder(options.dataDir); !error.empty()) {
    result.error = error;
    return result;
  }
  result.name = ScriptName(script);
  // Tested on the name read from the text, to refuse before a long import starts. The same test
  // runs again on the name the script really set.
  if (IsBuiltInName(result.name) && !options.replaceBuiltIn) {
    result.error = "'" + result.name +
                   "' is a built-in map; its folder is replaced only when asked to (--replace-built-in)";
    return result;
  }

  // A built-in map is built on its own description, so that the game reads it at the same anchor.
  auto describe = [](const ScriptWorld& world) {
    std::unique_ptr<WorldMapMeta> meta;
    for (auto& description : BuiltInMaps::Create())
      if (description->name == world.name()) meta = std::move(description);
    if (meta == nullptr) meta = std::make_unique<WorldMapMeta>(world.name(), world.min(), world.max());
    return meta;
  };
  // Declared before the map, so it is destroyed after the map made from it. The read-back at the
  // end loads by this description as well.
  std::unique_ptr<WorldMapMeta> meta;
  std::unique_ptr<MapData> map;  // made by an import, else after the script

  MapBuilder::blockMaterials = BlocksManager::materials;
  engine::SceneObject* hostObject = engine::SceneObject::Create("MapMaker");
  RoutineHost* host = hostObject->AddComponent<RoutineHost>();
  // Destroys the host object on every way out of the build, the early returns included. Being
  // declared after the map and its description, it is destroyed before them.
  struct DestroyHost {
    engine::SceneObject* object;
    ~DestroyHost() { engine::SceneObject::Destroy(object); }
  } destroyHost{hostObject};

  MapScript::Options scriptOptions;
  // The limit of 1 to 255 is what lets cells be made later by narrowing the id to a byte: 300
  // would turn into 44 there. The id must also have a block in the registry.
  scriptOptions.knowsBlock = [](const std::string& name) {
    const std::optional<int> id = BlockId(name);
    return id && *id >= 1 && *id <= 255 && BlocksManager::GetBlock(*id) != nullptr;
  };
  // Runs while the script is being executed. It returns an empty string on success and otherwise
  // the message to report. The loaded MapData is kept for the rest of the build, so that its light
  // survives for cells the script leaves alone.
  scriptOptions.importAnvil = [&](const std::string& folder, ScriptWorld& world) -> std::string {
    std::filesystem::path dir(folder);
    if (dir.is_relative()) dir = options.scriptDir / dir;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return "'" + dir.string() + "' is not a folder";
    const Vector3i lo = world.min(), hi = world.max();
    if (lo.x < IMPORT_MIN || lo.z < IMPORT_MIN || hi.x > IMPORT_MAX || hi.z > IMPORT_MAX || lo.y < 0 ||
        hi.y > 255)
      return "an imported map's bounds must lie within x and z " + std::to_string(IMPORT_MIN) + ".." +
             std::to_string(IMPORT_MAX) + " and y 0..255";
    // The check after the script comes too late for this step, which already makes a map under
    // that name.
    if (!WorldMapMeta::IsSafeName(world.name()))
      return "'" + world.name() + "' cannot be a map's folder name";
    meta = describe(world);
    map = std::make_unique<MapData>(*meta);
    ImportSummary summary;
    // The reverse of BlockNames. An id without an entry is written as its number instead, which
    // BlockId reads back as the same id.
    std::array<std::string, 256> nameOf;
    for (const auto& [name, id] : BlockNames()) nameOf[size_t(id)] = name;
    const engine::RoutineHandle routine = host->StartRoutine(MapLoader::LoadWorldData(
        *map, dir, [&](float value) { progress("import", value); }, &summary));
    // The routine holds references to the summary and to the progress callback, which stay valid
    // because this doesn't return before the routine has ended.
    StepUntil([&] { return !routine.IsRunning(); });
    if (summary.regionFiles == 0) {
      // The summary is handed over on this failure too, with plain ids for names, so the user can
      // see what the loader found.
      result.importSummary = summary.Lines([](int id) { return std::to_string(id); });
      return "no region file covers the map's bounds in '" + dir.string() + "' (r.X.Z.mca)";
    }
    // Sections come whole: what they hold outside the script's bounds is not part of the map.
    const Vector3i chunkLo = (lo >> 4) * 16, chunkHi = (hi >> 4) * 16 + Vector3i{15, 15, 15};
    // Walks the bounds widened to whole sections: x from -5 to 20 becomes -16 to 31, since the
    // shift rounds down for negative numbers too.
    for (int y = chunkLo.y; y <= chunkHi.y; ++y)
      for (int z = chunkLo.z; z <= chunkHi.z; ++z)
        for (int x = chunkLo.x; x <= chunkHi.x; ++x) {
          // In rows that cross the bounds, x jumps from the first inside cell to the one after the
          // last: with bounds 5..20 in 0..31, only 0..4 and 21..31 are visited. Large maps would
          // otherwise be walked in full just to find their margin.
          if (y >= lo.y && y <= hi.y && z >= lo.z && z <= hi.z && x == lo.x) x = hi.x + 1;  // skip the inside
          // The jump can pass the end of the row: with bounds that end at 31 it lands on 32, which
          // is outside the loaded sections.
          if (x > chunkHi.x) break;
          const Vector3i p = map->GetBlockPos(Vector3i{x, y, z});
          if (!map->GetBlock(p).IsEmpty()) map->SetBlock(p, DataBlock());
        }
    // The loader's counts include what was just trimmed, so both entities and cells are counted
    // anew from what is left.
    summary.entities.clear();
    for (auto& [kind, list] : map->mapEntities) {
      // Chests keep world cells; signs and paintings the source's map coordinates.
      const bool gridCells = kind == MapEntityType::Chest || kind == MapEntityType::EnderChest;
      std::erase_if(list, [&](const std::unique_ptr<MapEntity>& entity) {
        const Vector3i at = gridCells ? entity->blockPos + map->_anchorBP : entity->blockPos;
        return !world.Contains(at);
      });
      static constexpr const char* KINDS[] = {"chests", "ender chests", "signs", "paintings"};
      // The names are picked by the enum's value, so their order has to follow MapEntityType; the
      // mask keeps the index within the four entries.
      if (!list.empty()) summary.entities[KINDS[int(kind) & 3]] = list.size();
    }
    // The imported cells become the script's, so that later statements see and edit them.
    summary.cells.fill(0);
    // Maps each pair of block id and data byte to its index in the script's world, with -1 for not
    // seen yet: id 5 with data 3 has slot 1283. Each distinct pair is thus interned once, however
    // many cells hold it.
    std::vector<int32_t> interned(65536, -1);
    world.ForEachCell([&](Vector3i at, const BlockSpec&) {
      const DataBlock cell = map->GetBlock(map->GetBlockPos(at));
      if (cell.IsEmpty()) return;
      ++summary.cells[cell.blockId];
      int32_t& index = interned[size_t(cell.blockId) << 8 | cell.blockData];
      if (index < 0) {
        BlockSpec spec;
        spec.name = nameOf[cell.blockId].empty() ? std::to_string(cell.blockId) : nameOf[cell.blockId];
        spec.variant = cell.category();
        spec.direction = int(cell.direction());
        spec.upside = cell.blockData1() != 0;
        // Keeps the data byte exactly as imported. When the cell is made again later, this byte
        // takes precedence over the variant, direction and upside fields, so an untouched cell
        // compares equal to the loaded one.
        spec.raw = cell.blockData;
        index = world.Intern(spec);
      }
      world.SetIndex(at, uint16_t(index));
    });
    result.importSummary = summary.Lines(
        [&](int id) { return nameOf[size_t(id)].empty() ? std::to_string(id) : nameOf[size_t(id)]; });
    return {};
  };

  ScriptWorld world;
  if (std::string error = MapScript::Run(script, world, scriptOptions); !error.empty()) {
    result.error = error;
    return result;
  }
  result.name = world.name();
  if (!WorldMapMeta::IsSafeName(world.name())) {
    result.error = "'" + world.name() + "' cannot be a map's folder name";
    return result;
  }
  // The name is final only now, so this is the test that protects a built-in map's folder when the
  // earlier one saw a different name or none.
  if (IsBuiltInName(world.name()) && !options.replaceBuiltIn) {
    result.error = "'" + world.name() +
                   "' is a built-in map; its folder is replaced only when asked to (--replace-built-in)";
    return result;
  }
  if (!world.spawn) {
    result.error = "the map has no spawn (a playable map needs one: 'spawn X Y Z')";
    return result;
  }

  // Relies on every name that isn't air having passed knowsBlock, as the id is used without a
  // test. A raw byte of 0 or more is taken whole; otherwise the data is put together from
  // direction, upside and variant, with the direction wrapped to 0..3, so that 5 counts as 1.
  auto cellOf = [](const BlockSpec& spec) {
    if (spec.isAir()) return DataBlock();
    const std::optional<int> id = BlockId(spec.name);
    if (spec.raw >= 0) return DataBlock(uint8_t(*id), uint8_t(spec.raw));
    DataBlock cell(uint8_t(*id), 0);
    cell.direction(BlockDirection(spec.direction & 3));
    cell.blockData1(spec.upside ? 1 : 0);
    cell.category(spec.variant);
    return cell;
  };
  // Without an import the map starts out empty, so writing the script's blocks is enough and no
  // old light has to be cleared.
  if (map == nullptr) {
    meta = describe(world);
    map = std::make_unique<MapData>(*meta);
    world.ForEachBlock([&](Vector3i at, const BlockSpec& spec) {
      map->SetBlock(map->GetBlockPos(at), cellOf(spec));
      ++result.blocks;
    });
  } else {
    // Cells the script changed after the import lose the imported light, which the light pass redoes.
    world.ForEachCell([&](Vector3i at, const BlockSpec& spec) {
      const DataBlock cell = cellOf(spec);
      const Vector3i p = map->GetBlockPos(at);
      // Counted before the comparison below, so that imported blocks the script never touched are
      // in the total as well.
      result.blocks += cell.IsEmpty() ? 0 : 1;
      if (map->GetBlock(p) == cell) return;
      map->SetBlock(p, cell);
      map->sunLightmap.SetLight(0, p);
      map->glowLightmap.SetLight(0, p);
    });
  }
  // The spawn is the middle of the cell's floor: cell (3, 64, 7) gives (3.5, 64, 7.5) before the
  // conversion to map positions.
  if (world.spawn)
    map->spawnPosition = map->GetBlockPos(glm::vec3(*world.spawn) + glm::vec3(0.5f, 0.f, 0.5f));
  for (const ScriptWorld::Painting& painting : world.paintings) {
    const Vector3i at = map->GetBlockPos(painting.position);
    // The wall's normal picks the face: +z is 0, -z is 1, +x is 2 and everything else 3. Comparing
    // with 0.5 instead of 1 tolerates a normal that isn't exact.
    const uint8_t face = painting.normal.z > 0.5f    ? 0
                         : painting.normal.z < -0.5f ? 1
                         : painting.normal.x > 0.5f  ? 2
                                                     : 3;
    map->AddMapEntity(std::make_unique<MapEntityPainting>(at, face, glm::vec3(at), painting.motive));
  }

  // Light has to be finished before the meshes are built, because they carry it in their vertices.
  // The script's own seeds come last and spread into the same glow lightmap as the glowing blocks.
  progress("light", 0.f);
  MapLightComputer::ComputeSunLight(*map);
  MapLightComputer::ComputeGlowLight(*map);
  GlowSourceLightmap glow(map->glowLightmap);
  for (const ScriptWorld::LightSeed& seed : world.lightSeeds) {
    // Tested before the position is converted and used. No file has been written at this point, so
    // a bad seed leaves an earlier build of the map as it was.
    if (!world.Contains(seed.position)) {
      result.error = "a light seed lies outside the map's bounds";
      return result;
    }
    LightComputerUtils::ScatterLight(*map, glow, seed.level, map->GetBlockPos(seed.position));
  }
  progress("light", 1.f);

  // Two flags, because a failed build also has to end the wait: one says that the callback came,
  // the other what it reported.
  bool built = false, builtOk = false;
  host->StartRoutine(MapBuilder::BuildAllChunks(
      *map, [&](float value) { progress("meshes", value); },
      [&](bool ok) {
        built = true;
        builtOk = ok;
      }));
  StepUntil([&] { return built; });
  if (!builtOk) {
    result.error = "building the chunk meshes failed";
    return result;
  }
  for (int i = 0; i < ChunkGrid::ARRAY_SIZE; ++i) {
    const Chunk* chunk = map->grid.Get(i);
    if (chunk != nullptr && chunk->chunkRenderer != nullptr) ++result.chunksWithMeshes;
  }

  // Write: the writer's folder next to the container, then the packed container itself.
  const std::filesystem::path mapFolder = options.dataDir / "GameMaps" / world.name();
  // The serializer writes beside the map's own folder, so if it fails, the container from an
  // earlier build is still whole.
  const std::filesystem::path staging = options.dataDir / "GameMaps" / (world.name() + ".staging");
  std::error_code ignored;
  std::filesystem::create_directories(staging, ignored);
  progress("write", 0.f);
  const MapSerializer::Result written = MapSerializer::Serialize(staging, *map);
  if (!written) {
    result.error = "writing the map failed: " + written.error;
    return result;
  }
  std::filesystem::create_directories(mapFolder, ignored);
  const std::filesystem::path container = mapFolder / "Assets.assetbundle";
  const MapPacker::Result packed = MapPacker::Pack(staging / MapSerializer::OUTPUT_FOLDER, container);
  // Removed only after the packer has read it, but before the packer's result is looked at, so
  // that it goes on success and failure alike.
  std::filesystem::remove_all(staging, ignored);
  if (!packed) {
    result.error = "packing the map failed: " + packed.error;
    return result;
  }
  result.containerBytes = size_t(std::filesystem::file_size(container, ignored));
  progress("write", 1.f);

  // Without a render device the icon is skipped and the build carries on; this is not an error.
  if (options.icon && engine::SceneRenderer::device() != nullptr) {
    // An oblique view from above one corner, the whole map in sight.
    const glm::vec3 lo = glm::vec3(map->GetBlockPos(world.min())),
                    hi = glm::vec3(map->GetBlockPos(world.max()));
    const glm::vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
    engine::SceneObject* eye = engine::SceneObject::Create("IconCamera");
    const float reach = std::max(size.x, size.z);
    // The distance grows with the longer side, and the height of the map is added on top. A map
    // 100 by 60 and 40 high gives (-55, 95, -55).
    const glm::vec3 away(-0.55f * reach, 0.55f * reach + size.y, -0.55f * reach);
    eye->transform().SetPosition(centre + away);
    eye->transform().SetForward(-away);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.f;
    camera->farClipPlane = 4000.f;
    // Backs away along the same line until every corner of the bounds is inside the picture's margin.
    for (float scale = 1.f; scale < 4.f; scale *= 1.05f) {
      // Each round moves 5% farther out, up to just under four times the first distance. If the
      // map doesn't fit even then, the last position is used.
      eye->transform().SetPosition(centre + away * scale);
      bool inside = true;
      for (int corner = 0; corner < 8 && inside; ++corner) {
        // The three bits of the corner number choose low or high for x, y and z: corner 5 is high
        // x, low y, high z.
        const glm::vec3 at(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        // The aspect ratio has to match the size of the picture rendered below, or the fit would
        // be measured for another frame.
        const glm::vec3 v = camera->WorldToViewportPoint(at, 400.f / 300.f);
        // The depth test comes first because a point behind the camera can still project into the
        // 0..1 range. The margin is 3% on each side, 12 pixels across and 9 down.
        inside = v.z > 0.f && v.x >= 0.03f && v.x <= 0.97f && v.y >= 0.03f && v.y <= 0.97f;
      }
      if (inside) break;
    }
    // Water and fire move with the game clock, and a build takes as many steps as its workers need. The
    // clock is moved once to ICON_TIME, where the float time the shaders see stays the same for the next
    // 512 s of steps: every icon of a run is drawn at the same shader time, so a script gives one picture.
    if (engine::Time::time() < ICON_TIME) {
      // Two steps, because the step length is a float: between 2^32 and 2^33 floats lie 512 apart,
      // so one long step could miss the target by up to 256 s. This one stops about 1024 s short,
      // and the next is small enough to be held to a fraction of a millisecond.
      engine::Engine::Current().Step(float(ICON_TIME - 1024.0 - engine::Time::time()));
      engine::Engine::Current().Step(float(ICON_TIME - engine::Time::time()));
    }
    engine::Engine::Current().Step(0.02f);
    // Drawn in the default pack whatever pack the machine's player chose, so a script gives one icon.
    std::vector<std::shared_ptr<engine::Texture2D>> chosen;
    // Stored in the order of the materials, since they are put back by index; the list of
    // materials must not change in between.
    for (const auto& material : BlocksManager::materials) chosen.push_back(material->mainTexture);
    for (const auto& pack : BlocksManager::tps)
      if (pack->name == BlocksManager::DEFAULT_TEXTURE_PACK)
        for (const auto& material : BlocksManager::materials) material->mainTexture = pack->texture;
    const auto picture = engine::SceneRenderer::RenderToTexture(400, 300);
    // Put back before the picture is checked, so a failed rendering doesn't leave the materials on
    // the default pack.
    for (size_t i = 0; i < chosen.size(); ++i) BlocksManager::materials[i]->mainTexture = chosen[i];
    engine::SceneObject::Destroy(eye);
    if (!picture || !engine::FileBytes::WriteReplacing(mapFolder / "Icon.jpg", picture->EncodeJPG(90))) {
      result.error = "rendering the icon failed";
      return result;
    }
  }

  if (options.verify) {
    progress("verify", 0.f);
    std::unique_ptr<MapData> loaded;
    bool finished = false;
    host->StartRoutine(MapDeSerializer::DeSerialize(
        *meta,
        [&](float value) {
          progress("verify", value);
          // Reaching full progress ends the wait even if no map is ever handed over; otherwise a
          // container that can't be read would keep the loop running forever.
          if (value >= 1.f) finished = true;
        },
        [&](std::unique_ptr<MapData> data) { loaded = std::move(data); }));
    StepUntil([&] { return finished || loaded != nullptr; });
    // Full progress may be reported before the map is handed over, so one more frame is run before
    // a missing map counts as a failure.
    engine::Engine::Current().Step(0.02f);
    if (loaded == nullptr) {
      result.error = "the written map does not read back";
      return result;
    }
    std::string difference;
    // Compares with the map that was written, not with the script, and keeps the first difference
    // only. The check covers the script's blocks and the spawn; light and meshes aren't compared.
    world.ForEachBlock([&](Vector3i at, const BlockSpec&) {
      const Vector3i p = map->GetBlockPos(at);
      if (difference.empty() && !(loaded->GetBlock(p) == map->GetBlock(p)))
        difference = "the cell at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                     std::to_string(at.z) + ") reads back differently";
    });
    if (difference.empty() && loaded->spawnPosition != map->spawnPosition)
      difference = "the spawn reads back differently";
    // Done before the outcome is judged, so that the loaded map gives up its renderers whether or
    // not it matched.
    loaded->RecycleChunkRenderers();
    if (!difference.empty()) {
      result.error = difference;
      return result;
    }
  }
  map->RecycleChunkRenderers();
  // Comes after the container, the icon and the check, because it digests the finished files. A
  // build that stops earlier leaves the previous record, which no longer matches if the script or
  // an output has changed.
  if (!engine::FileBytes::WriteReplacing(mapFolder / BUILD_RECORD, [&] {
        const std::string record = BuildRecord(script, mapFolder);
        return std::vector<uint8_t>(record.begin(), record.end());
      }())) {
    result.error = "writing " + (mapFolder / BUILD_RECORD).string() + " failed";
    return result;
  }
  result.ok = true;
  return result;
}
