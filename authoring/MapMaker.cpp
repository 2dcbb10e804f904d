#include "authoring/MapMaker.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "authoring/GlowSourceLightmap.h"
#include "authoring/LightComputerUtils.h"
#include "authoring/MapBuilder.h"
#include "authoring/MapLightComputer.h"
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
#include "world/MapPacker.h"
#include "world/MapSerializer.h"
#include "world/WorldMapMeta.h"

namespace {

// Seconds; a float holds it exactly and rounds every time within 512 s of it to it.
constexpr double ICON_TIME = 8589934592.0;  // 2^33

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
  engine::Engine& engine = engine::Engine::Current();
  while (!done()) {
    engine::Dispatcher::Pump();
    engine.Step(0.02f);
  }
}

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

MapMaker::Result MapMaker::Build(const std::string& script, const Options& options) {
  Result result;
  auto progress = [&](const std::string& step, float value) {
    if (options.onProgress) options.onProgress(step, value);
  };

  ScriptWorld world;
  if (std::string error = MapScript::Run(script, world); !error.empty()) {
    result.error = error;
    return result;
  }
  result.name = world.name();
  if (!WorldMapMeta::IsSafeName(world.name())) {
    result.error = "'" + world.name() + "' cannot be a map's folder name";
    return result;
  }

  // A built-in map is built on its own description, so that the game reads it at the same anchor.
  std::unique_ptr<WorldMapMeta> meta;
  for (auto& description : BuiltInMaps::Create())
    if (description->name == world.name()) meta = std::move(description);
  if (meta == nullptr) meta = std::make_unique<WorldMapMeta>(world.name(), world.min(), world.max());

  auto map = std::make_unique<MapData>(*meta);
  std::string unknown;
  world.ForEachBlock([&](Vector3i at, const BlockSpec& spec) {
    const std::optional<int> id = BlockId(spec.name);
    if (!id || *id < 1 || *id > 255 || BlocksManager::GetBlock(*id) == nullptr) {
      if (unknown.empty()) unknown = spec.name;
      return;
    }
    DataBlock cell(uint8_t(*id), 0);
    cell.direction(BlockDirection(spec.direction & 3));
    cell.blockData1(spec.upside ? 1 : 0);
    cell.category(spec.variant);
    map->SetBlock(map->GetBlockPos(at), cell);
    ++result.blocks;
  });
  if (!unknown.empty()) {
    result.error = "no block type named '" + unknown + "'";
    return result;
  }
  if (world.spawn)
    map->spawnPosition = map->GetBlockPos(glm::vec3(*world.spawn) + glm::vec3(0.5f, 0.f, 0.5f));
  for (const ScriptWorld::Painting& painting : world.paintings) {
    const Vector3i at = map->GetBlockPos(painting.position);
    const uint8_t face = painting.normal.z > 0.5f    ? 0
                         : painting.normal.z < -0.5f ? 1
                         : painting.normal.x > 0.5f  ? 2
                                                     : 3;
    map->AddMapEntity(std::make_unique<MapEntityPainting>(at, face, glm::vec3(at), painting.motive));
  }

  progress("light", 0.f);
  MapLightComputer::ComputeSunLight(*map);
  MapLightComputer::ComputeGlowLight(*map);
  GlowSourceLightmap glow(map->glowLightmap);
  for (const ScriptWorld::LightSeed& seed : world.lightSeeds) {
    if (!world.Contains(seed.position)) {
      result.error = "a light seed lies outside the map's bounds";
      return result;
    }
    LightComputerUtils::ScatterLight(*map, glow, seed.level, map->GetBlockPos(seed.position));
  }
  progress("light", 1.f);

  MapBuilder::blockMaterials = BlocksManager::materials;
  engine::SceneObject* hostObject = engine::SceneObject::Create("MapMaker");
  RoutineHost* host = hostObject->AddComponent<RoutineHost>();
  struct DestroyHost {
    engine::SceneObject* object;
    ~DestroyHost() { engine::SceneObject::Destroy(object); }
  } destroyHost{hostObject};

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
  std::filesystem::remove_all(staging, ignored);
  if (!packed) {
    result.error = "packing the map failed: " + packed.error;
    return result;
  }
  result.containerBytes = size_t(std::filesystem::file_size(container, ignored));
  progress("write", 1.f);

  if (options.icon && engine::SceneRenderer::device() != nullptr) {
    // An oblique view from above one corner, the whole map in sight.
    const glm::vec3 lo = glm::vec3(map->GetBlockPos(world.min())),
                    hi = glm::vec3(map->GetBlockPos(world.max()));
    const glm::vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
    engine::SceneObject* eye = engine::SceneObject::Create("IconCamera");
    const float reach = std::max(size.x, size.z);
    const glm::vec3 away(-0.55f * reach, 0.55f * reach + size.y, -0.55f * reach);
    eye->transform().SetPosition(centre + away);
    eye->transform().SetForward(-away);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.f;
    camera->farClipPlane = 4000.f;
    // Backs away along the same line until every corner of the bounds is inside the picture's margin.
    for (float scale = 1.f; scale < 4.f; scale *= 1.05f) {
      eye->transform().SetPosition(centre + away * scale);
      bool inside = true;
      for (int corner = 0; corner < 8 && inside; ++corner) {
        const glm::vec3 at(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        const glm::vec3 v = camera->WorldToViewportPoint(at, 400.f / 300.f);
        inside = v.z > 0.f && v.x >= 0.03f && v.x <= 0.97f && v.y >= 0.03f && v.y <= 0.97f;
      }
      if (inside) break;
    }
    // Water and fire move with the game clock, and a build takes as many steps as its workers need. The
    // clock is moved once to ICON_TIME, where the float time the shaders see stays the same for the next
    // 512 s of steps: every icon of a run is drawn at the same shader time, so a script gives one picture.
    if (engine::Time::time() < ICON_TIME) {
      engine::Engine::Current().Step(float(ICON_TIME - 1024.0 - engine::Time::time()));
      engine::Engine::Current().Step(float(ICON_TIME - engine::Time::time()));
    }
    engine::Engine::Current().Step(0.02f);
    // Drawn in the default pack whatever pack the machine's player chose, so a script gives one icon.
    std::vector<std::shared_ptr<engine::Texture2D>> chosen;
    for (const auto& material : BlocksManager::materials) chosen.push_back(material->mainTexture);
    for (const auto& pack : BlocksManager::tps)
      if (pack->name == BlocksManager::DEFAULT_TEXTURE_PACK)
        for (const auto& material : BlocksManager::materials) material->mainTexture = pack->texture;
    const auto picture = engine::SceneRenderer::RenderToTexture(400, 300);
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
          if (value >= 1.f) finished = true;
        },
        [&](std::unique_ptr<MapData> data) { loaded = std::move(data); }));
    StepUntil([&] { return finished || loaded != nullptr; });
    engine::Engine::Current().Step(0.02f);
    if (loaded == nullptr) {
      result.error = "the written map does not read back";
      return result;
    }
    std::string difference;
    world.ForEachBlock([&](Vector3i at, const BlockSpec&) {
      const Vector3i p = map->GetBlockPos(at);
      if (difference.empty() && !(loaded->GetBlock(p) == map->GetBlock(p)))
        difference = "the cell at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                     std::to_string(at.z) + ") reads back differently";
    });
    if (difference.empty() && loaded->spawnPosition != map->spawnPosition)
      difference = "the spawn reads back differently";
    loaded->RecycleChunkRenderers();
    if (!difference.empty()) {
      result.error = difference;
      return result;
    }
  }
  map->RecycleChunkRenderers();
  result.ok = true;
  return result;
}
