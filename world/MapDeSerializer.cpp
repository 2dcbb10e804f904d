/*
 * Reads a packed map in stages inside one coroutine: the container is decoded into a record and a
 * table of meshes by name, then the map-wide data is filled in, then the chunks one by one. The
 * helpers report a fault by returning false or by letting InvalidRecordError through, and the
 * coroutine turns both into the same failure path. Chunks and meshes are joined by the decimal
 * chunk index, which is the mesh's name. The half-built map stays owned by the coroutine until the
 * success callback receives it.
 */
#include "world/MapDeSerializer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetContainerReader.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "frame/VEConfiguration.h"
#include "world/BlockMaterial.h"
#include "world/ChunkRenderer.h"
#include "world/CommonLightmap.h"
#include "world/InvalidRecordError.h"
#include "world/MapData.h"
#include "world/MapEntityChest.h"
#include "world/MapEntityEnderChest.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntitySign.h"
#include "world/MapsManager.h"
#include "world/WorldData.h"

namespace {

using Meshes = std::unordered_map<std::string, std::shared_ptr<engine::Mesh>>;

// Opens and decodes the container; false for a missing or malformed one, or one without meshes.
bool OpenContainer(const WorldMapMeta& meta, std::optional<WorldData>& world, Meshes& meshes) {
  const std::optional<std::filesystem::path> path = meta.containerPath();
  if (!path) return false;
  std::optional<engine::AssetContainerReader> container = engine::AssetContainerReader::Load(*path);
  // The main asset has to be raw bytes, since it is handed to the decoder as it is.
  if (!container || !container->mainAssetIsRaw()) return false;
  world = MapsManager::serializer().Decode<WorldData>(container->mainAsset());
  if (!world) return false;
  std::optional<std::vector<std::shared_ptr<engine::Mesh>>> all = container->LoadAllMeshes();
  container->Unload();  // the meshes and the decoded record are all that is kept
  if (!all || all->empty()) return false;
  meshes.reserve(all->size());
  // The name becomes the key LoadChunk searches by; if two meshes share a name, emplace keeps the
  // first.
  for (std::shared_ptr<engine::Mesh>& mesh : *all) meshes.emplace(mesh->name, std::move(mesh));
  return true;
}

// A missing record is no fault: the lightmap then stays as it was constructed. A stored one is
// validated before it is unpacked, so a bad record never reaches serialize.
bool LoadLight(const std::optional<VDLights>& stored, CommonLightmap& into) {
  if (!stored) return true;
  const std::vector<uint32_t> indexes(stored->indexes.begin(), stored->indexes.end());
  if (!CommonLightmap::IsValidRecord(indexes, stored->values.size())) return false;
  into.serialize(indexes, stored->values);
  return true;
}

Vector3i ToVector(const VDPositionI& p) {
  return {p.x, p.y, p.z};
}

// Spawn, sun rays, light and entities; false for anything out of shape.
bool LoadMapWide(const WorldData& world, MapData& map) {
  if (!world.spawn) return false;
  map.spawnPosition = glm::vec3(world.spawn->x, world.spawn->y, world.spawn->z);
  if (world.rayLights) {
    // A shorter list is accepted; only one longer than the ray map is refused.
    if (world.rayLights->size() > static_cast<size_t>(SunRayMap::SIZE)) return false;
    map.sunLightmap.raymap.serialize(*world.rayLights);
  }
  if (!LoadLight(world.sunLights, map.sunLightmap.lightmap) ||
      !LoadLight(world.glowLights, map.glowLightmap.lightmap))
    return false;
  // The position is optional in the record, so each entity is tested before it is dereferenced.
  // Entities added before a fault are freed with the map.
  for (const VDEntityChest& e : world.chests) {
    if (!e.p) return false;
    map.AddMapEntity(std::make_unique<MapEntityChest>(ToVector(*e.p), e.facing));
  }
  for (const VDEntityEnderChest& e : world.enderChests) {
    if (!e.p) return false;
    map.AddMapEntity(std::make_unique<MapEntityEnderChest>(ToVector(*e.p), e.facing));
  }
  for (const VDEntitySign& e : world.signs) {
    if (!e.p) return false;
    map.AddMapEntity(std::make_unique<MapEntitySign>(ToVector(*e.p), e.facing, e.text.value_or("")));
  }
  for (const VDEntityPainting& e : world.paintings) {
    // A painting needs its model position as well as its cell, because unlike a sign's it is not
    // computed from the face.
    if (!e.p || !e.pf) return false;
    map.AddMapEntity(std::make_unique<MapEntityPainting>(
        ToVector(*e.p), e.facing, glm::vec3(e.pf->x, e.pf->y, e.pf->z), e.motive.value_or("")));
  }
  return true;
}

// One chunk element: its cells, and a drawable when it names materials and its mesh is present.
bool LoadChunk(VDChunk& stored, MapData& map, const Meshes& meshes) {
  // The full values are checked: narrowing first would let (64, 0, 0) wrap onto another slot.
  if (!stored.p || !ChunkPosition::Check(stored.p->x, stored.p->y, stored.p->z)) return false;
  const ChunkPosition position(stored.p->x, stored.p->y, stored.p->z);
  if (map.grid.Get(position) != nullptr) return false;  // a chunk stored twice
  Chunk* chunk = map.grid.GetChunkInstance(position);
  if (stored.blocks) {
    // The size must match exactly before the cells are unpacked.
    if (stored.blocks->size() != static_cast<size_t>(Chunk::SERIALIZED_SIZE)) return false;
    chunk->serialize(*stored.blocks);
    // Swapping with an empty vector releases the memory at once, where clear() would keep the
    // capacity until the whole record is dropped.
    std::vector<uint8_t>().swap(*stored.blocks);  // the cells live in the chunk now
  }
  // The cells are already in place here, so a chunk without materials is still a full chunk for
  // block queries and merely has nothing to draw.
  if (!stored.materials) return true;
  const auto found = meshes.find(std::to_string(position.ToIndex()));
  if (found == meshes.end()) return true;  // no mesh, no drawable
  const std::vector<uint8_t>& materials = *stored.materials;
  // Materials pair up with submeshes one to one: a mesh of 3 submeshes needs exactly 3 entries.
  if (materials.size() != static_cast<size_t>(found->second->subMeshCount())) return false;
  if (std::any_of(materials.begin(), materials.end(), [](uint8_t m) { return m >= BLOCK_MATERIAL_COUNT; }))
    return false;
  auto* renderer = new ChunkRenderer(position, found->second);
  // Attached before the materials are set, so that if a later step fails, RecycleChunkRenderers
  // finds the renderer through its chunk.
  chunk->chunkRenderer = renderer;
  renderer->meshMaterials(materials, MapsManager::blockMaterials());
  if (VEConfiguration::serializeTopology) {
    for (const VDTopology& run : stored.topologys) {
      // A run stored without a position takes the default one instead of failing the chunk.
      const VDPositionI cell = run.p.value_or(VDPositionI{});
      renderer->topology.emplace_back(LocalPosition(static_cast<int8_t>(cell.x), static_cast<int8_t>(cell.y),
                                                    static_cast<int8_t>(cell.z)),
                                      static_cast<BlockTopologyType>(run.type), static_cast<int>(run.count),
                                      run.onFace);
    }
  }
  return true;
}

}  // namespace

// The callbacks are taken by value and so live in the coroutine across its waits, while meta stays
// a reference and must remain valid until the end.
engine::Routine MapDeSerializer::DeSerialize(const WorldMapMeta& meta, std::function<void(float)> OnProgress,
                                             std::function<void(std::unique_ptr<MapData>)> onSuccess) {
  const std::string invalid = "The asset bundle of map: " + meta.name + " is invalid.";
  // Recycles the renderers while the partial map still exists; the map itself is destroyed when
  // the coroutine ends. Null is passed when no map has been made yet.
  auto fail = [&](MapData* partial) {
    if (partial != nullptr) partial->RecycleChunkRenderers();
    engine::Log::Warning(MapsManager::SUBJECT, invalid);
    if (OnProgress) OnProgress(1.0f);
  };

  std::optional<WorldData> world;
  Meshes meshes;
  if (!OpenContainer(meta, world, meshes)) {
    fail(nullptr);
    co_return;
  }
  if (OnProgress) {
    OnProgress(0.3f);
    co_await engine::Wait::EndOfFrame();
  }

  auto map = std::make_unique<MapData>(meta);
  bool ok = false;
  // A handler cannot contain co_await, so the try block covers just the load and the result leaves
  // it through ok.
  try {
    ok = LoadMapWide(*world, *map);
  } catch (const InvalidRecordError&) {
    ok = false;
  }
  if (!ok) {
    fail(map.get());
    co_return;
  }
  if (OnProgress) {
    OnProgress(0.5f);
    co_await engine::Wait::EndOfFrame();
  }

  const int totalChunks = static_cast<int>(world->chunks.size());
  if (totalChunks > 0) {
    const float totalChunksDiv = 1.0f / static_cast<float>(totalChunks);
    // 200 chunks give batches of 10; 40 chunks give 40 / 20 = 2, raised to 4, which keeps small
    // maps from waiting a frame at nearly every chunk.
    const int restCount = std::max(4, totalChunks / 20);
    for (int i = 0; i < totalChunks; ++i) {
      try {
        ok = LoadChunk(world->chunks[static_cast<size_t>(i)], *map, meshes);
      } catch (const InvalidRecordError&) {
        ok = false;
      }
      if (!ok) {
        fail(map.get());
        co_return;
      }
      // Index 0 also matches, so the first wait comes after one chunk. With 200 chunks, i = 100
      // reports 100 / 200 * 0.5 + 0.5 = 0.75.
      if (i % restCount == 0) {
        if (OnProgress) OnProgress(static_cast<float>(i) * totalChunksDiv * 0.5f + 0.5f);
        co_await engine::Wait::EndOfFrame();
      }
    }
  }
  // The record is no longer needed once the chunks are built, so it is released before the last
  // wait.
  world.reset();
  meshes.clear();  // the drawables hold the meshes they show

  if (OnProgress) {
    OnProgress(1.0f);
    co_await engine::Wait::EndOfFrame();
  }
  if (onSuccess) onSuccess(std::move(map));
}
