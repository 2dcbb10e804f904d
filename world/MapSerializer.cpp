/*
 * Writes a map to disk as a data file plus one mesh file per drawn chunk. Everything goes into a
 * staging folder beside the output first, and only a complete set is swapped in, so a failed write
 * leaves the previous output where it was. The paths are resolved and checked before anything is
 * created. While the chunks are walked, each one adds its cells to the record and its mesh to the
 * staging folder; the entities follow, and the encoded record is written last.
 */
#include "world/MapSerializer.h"

#include <unistd.h>

#include <system_error>

#include "engine/assets/AssetContainerWriter.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/FileBytes.h"
#include "frame/VEConfiguration.h"
#include "world/ChunkRenderer.h"
#include "world/MapData.h"
#include "world/MapEntityChest.h"
#include "world/MapEntityEnderChest.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntitySign.h"
#include "world/MapsManager.h"
#include "world/MeshExporter.h"
#include "world/RendererInstance.h"
#include "world/WorldData.h"

namespace fs = std::filesystem;

namespace {

VDPositionI ToStored(Vector3i p) {
  return {p.x, p.y, p.z};
}

VDLights ToStored(const LightmapRecord& record) {
  VDLights lights;
  lights.indexes.assign(record.indexes.begin(), record.indexes.end());  // each 0 or 2048
  lights.values = record.values;
  return lights;
}

// The cast is unchecked. It relies on each list holding only entities of its own key's type, as
// MapData::AddMapEntity ensures by filing them under type().
template <class T>
const T& As(const std::unique_ptr<MapEntity>& entity) {
  return static_cast<const T&>(*entity);
}

// Uses find because the map is const and operator[] would insert; null stands for a kind with no
// list.
const std::vector<std::unique_ptr<MapEntity>>* EntityList(const MapData& map, MapEntityType type) {
  const auto found = map.mapEntities.find(type);
  return found == map.mapEntities.end() ? nullptr : &found->second;
}

void AddEntities(const MapData& map, WorldData& world) {
  if (auto* list = EntityList(map, MapEntityType::Chest))
    for (const auto& e : *list) world.chests.push_back({e->face, ToStored(e->blockPos)});
  if (auto* list = EntityList(map, MapEntityType::EnderChest))
    for (const auto& e : *list) world.enderChests.push_back({e->face, ToStored(e->blockPos)});
  if (auto* list = EntityList(map, MapEntityType::Sign))
    for (const auto& e : *list)
      world.signs.push_back({e->face, ToStored(e->blockPos), As<MapEntitySign>(e).text});
  if (auto* list = EntityList(map, MapEntityType::Painting)) {
    for (const auto& e : *list) {
      const auto& painting = As<MapEntityPainting>(e);
      const glm::vec3 m = painting.modelPos;
      world.paintings.push_back(
          {e->face, ToStored(e->blockPos), VDPositionF{m.x, m.y, m.z}, painting.motive});
    }
  }
}

// Compares whole path components, so /a/bc is not within /a/b although the text starts the same. A
// path equal to the tree counts as within it.
bool Within(const fs::path& path, const fs::path& tree) {
  auto p = path.begin();
  for (auto t = tree.begin(); t != tree.end(); ++t, ++p) {
    if (t->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *t) return false;
  }
  return true;
}

MapSerializer::Result Failed(std::string error) {
  MapSerializer::Result result;
  result.error = std::move(error);
  return result;
}

// Puts the staged folder in place of the output folder, keeping the old one until the new one stands.
bool Replace(const fs::path& staged, const fs::path& output, std::string& error) {
  std::error_code ec;
  // Lies in the same folder as the output, so moving it is a plain rename; the process id keeps
  // two running writers from sharing a name.
  const fs::path aside = output.parent_path() / (".Assetbundle.old-" + std::to_string(::getpid()));
  fs::remove_all(aside, ec);
  // Looks at the entry itself without following links, so a dangling link also counts as present
  // and is moved aside.
  const bool hadOutput = fs::exists(fs::symlink_status(output, ec));
  if (hadOutput) {
    fs::rename(output, aside, ec);
    if (ec) {
      error = "cannot move the previous output aside: " + ec.message();
      return false;
    }
  }
  fs::rename(staged, output, ec);
  if (ec) {
    error = "cannot put the new output in place: " + ec.message();
    std::error_code ignored;
    // Moves the previous output back. The staged folder is left to the caller, which removes it on
    // failure.
    if (hadOutput) fs::rename(aside, output, ignored);
    return false;
  }
  // The new output already stands, so failing to delete the old one does not change the result.
  fs::remove_all(aside, ec);
  return true;
}

}  // namespace

// Cuts the path at its first "Assets" component: /work/Assets/Maps/1.asset becomes
// Assets/Maps/1.asset. Without such a component the path is made relative to base by text alone,
// without touching the disk.
std::string MapSerializer::ProjectRelative(const fs::path& path, const fs::path& base) {
  fs::path relative;
  bool found = false;
  for (const fs::path& part : path) {
    if (!found && part == "Assets") found = true;
    if (found) relative /= part;
  }
  if (!found) relative = path.lexically_relative(base);
  return relative.generic_string();
}

MapSerializer::Result MapSerializer::Serialize(const fs::path& rootPath, const MapData& map,
                                               const fs::path& outputTree) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(rootPath, ec);
  if (ec || !fs::is_directory(status)) return Failed("the root is not a folder (or is a symbolic link)");
  const fs::path root = fs::canonical(rootPath, ec);
  if (ec) return Failed("cannot resolve the root: " + ec.message());
  if (!outputTree.empty()) {
    // The weak form also resolves a tree that does not fully exist. Both sides need their links
    // and dot-dots resolved, or the component comparison in Within would compare different
    // spellings.
    const fs::path tree = fs::weakly_canonical(outputTree, ec);
    if (ec || !Within(root, tree)) return Failed("the root lies outside the output tree");
  }
  const fs::path output = root / OUTPUT_FOLDER;
  if (fs::is_symlink(fs::symlink_status(output, ec))) return Failed("the output folder is a symbolic link");

  const fs::path staged = root / (".Assetbundle.new-" + std::to_string(::getpid()));
  // Clears a leftover of the same name, because create_directory returns false for a folder that
  // already exists and would end the write.
  fs::remove_all(staged, ec);
  if (!fs::create_directory(staged, ec) || !fs::create_directory(staged / MESH_FOLDER, ec))
    return Failed("cannot create the output folders: " + ec.message());
  // Removes the staging folder and passes the error on, for use at every failure from here on.
  auto abandon = [&](std::string error) {
    std::error_code ignored;
    fs::remove_all(staged, ignored);
    return Failed(std::move(error));
  };

  WorldData world;
  // Written for every map, as the reader refuses a record without a spawn.
  world.spawn = VDPositionF{map.spawnPosition.x, map.spawnPosition.y, map.spawnPosition.z};
  world.rayLights = map.sunLightmap.raymap.serialize();
  world.sunLights = ToStored(map.sunLightmap.lightmap.serialize());
  world.glowLights = ToStored(map.glowLightmap.lightmap.serialize());

  Result result;
  for (const auto& chunk : map.grid.chunks) {  // grid index order
    if (!chunk) continue;
    VDChunk& stored = world.chunks.emplace_back();
    stored.p = VDPositionI{chunk->position.x, chunk->position.y, chunk->position.z};
    stored.blocks = chunk->serialize();
    const ChunkRenderer* renderer = chunk->chunkRenderer;
    // A chunk without a drawable keeps its cells in the record but no materials, which the reader
    // takes as nothing to draw.
    if (renderer == nullptr || renderer->normalRenderer == nullptr) continue;
    stored.materials = renderer->meshMaterials(MapsManager::blockMaterials());
    if (VEConfiguration::serializeTopology) {
      for (const BlockTopology& run : renderer->topology)
        stored.topologys.push_back({static_cast<uint8_t>(run.type), run.count, run.isOnBlockFace,
                                    VDPositionI{run.pos.x, run.pos.y, run.pos.z}});
    }
    const std::string file = std::to_string(chunk->position.ToIndex()) + ".asset";
    const std::shared_ptr<engine::Mesh>& mesh = renderer->normalRenderer->sharedMesh();
    if (mesh) {
      engine::AssetContainerWriter writer;
      // Dropping the 6 characters of ".asset" turns "1234.asset" into the mesh name "1234", the
      // chunk index by which the reader finds it.
      if (!writer.AddMesh(file.substr(0, file.size() - 6), *mesh) ||
          !engine::FileBytes::Write(staged / MESH_FOLDER / file, writer.ToBytes()))
        return abandon("cannot write the mesh " + file);
      ++result.meshes;
    }
    engine::SceneObject* object = renderer->normalRenderer->sceneObject();
    MeshExporter* marker = object->GetComponent<MeshExporter>();
    // Reuses the marker from an earlier save, so saving again does not stack components on the
    // object.
    if (marker == nullptr) marker = object->AddComponent<MeshExporter>();
    // Names the final output folder and not the staging one, which is gone after the swap.
    marker->savePath = ProjectRelative(output / MESH_FOLDER / file, root);
  }
  AddEntities(map, world);

  if (!engine::FileBytes::Write(staged / DATA_FILE, MapsManager::serializer().Encode(world)))
    return abandon("cannot write the map data");
  std::string error;
  // On failure the staged files are dropped, while Replace has already tried to put any previous
  // output back.
  if (!Replace(staged, output, error)) return abandon(error);
  result.ok = true;
  return result;
}
