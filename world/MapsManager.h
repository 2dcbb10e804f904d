#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "world/ChunkRenderer.h"
#include "world/VoxelDataSerializer.h"
#include "world/WorldMapMeta.h"

namespace engine {
class Transform;
}
class MapData;
class MapHandler;

// How a BuildGameMap call ended, for the caller that must not go on without the map.
enum class MapBuildResult { Built, AlreadyBuilt, UnknownMap, ReadFailed };

// The registry of maps: the built-in descriptions, the built maps by name and the map shown now.
class MapsManager {
 public:
  static constexpr const char* LOBBY_MAP = "Lobby";
  static constexpr const char* HALL_MAP = "Hall";
  static constexpr const char* SUBJECT = "MapsManager";

  // The map shown now, read by the voxel queries and the character collider; null while none is shown.
  static inline MapData* activated = nullptr;
  static inline MapHandler* _mapHandler = nullptr;

  // The codec of the map format, made on first use and shared by the reader and the writer.
  static VoxelDataSerializer& serializer();

  // The block materials that chunk meshes index into (BlockMaterial order). The block registry hands
  // its list over at start-up; until then the list is empty and chunk meshes draw nothing.
  // The block materials chunk meshes are drawn with: the registry's, unless a test set its own.
  static const ChunkRenderer::Materials& blockMaterials();
  static void SetBlockMaterials(ChunkRenderer::Materials materials) {
    _blockMaterials = std::move(materials);
  }

  // Makes the host "Maps" under the persistent root, registers the built-in descriptions and loads the
  // playable maps' icons one after another.
  static engine::Routine InitMapsManager(engine::Transform* persistentRoot);

  // Files the description under its name; false (and a log line) for a name filed before.
  static bool RegisterMapMeta(std::unique_ptr<WorldMapMeta> meta);
  static WorldMapMeta* GetGameMapMeta(const std::string& mapName);
  // The playable descriptions (icon loaded and container present), in registration order.
  static std::vector<WorldMapMeta*> GetAllGameMapMetas();
  static void ExecuteForAllGameMaps(const std::function<void(int, WorldMapMeta&)>& action);
  static MapData* GetGameMapData(const std::string& mapName);

  // Reads the named map on the host and files it hidden. The name is only ever looked up among the
  // descriptions. Progress ends at 1 in every case; onFinished, when given, learns how it ended.
  static engine::Routine BuildGameMap(std::string mapName, std::function<void(float)> progress,
                                      std::function<void(MapBuildResult)> onFinished = {});

  // Each does nothing for no map.
  static void ShowChunkRenderers(MapData* map);
  static void HideChunkRenderers(MapData* map);
  // Recycles the map's renderers, discards its paintings and, when filed, removes (and frees) it.
  static void DestroyChunkRenderers(MapData* map);

  // Forgets every map, description, host and hook (tests and teardown).
  static void Reset();

 private:
  // The registry's own description of a map, or null for a map made from another description.
  static WorldMapMeta* FiledMeta(const MapData& map);

  static inline std::vector<std::unique_ptr<WorldMapMeta>> _mapMetas;
  static inline ChunkRenderer::Materials _blockMaterials;
};
