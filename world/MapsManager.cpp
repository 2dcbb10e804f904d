/*
 * Holds the map descriptions, the built maps and the map shown now as static state, and takes maps
 * through build, show, hide and destroy. InitMapsManager comes first: it makes the host that runs
 * the icon and reading routines and files the descriptions that later calls look up by name.
 * BuildGameMap has MapDeSerializer read a map, files it in _maps and hides it; ShowChunkRenderers
 * then makes it the activated one. DestroyChunkRenderers frees a filed map, while its description
 * stays for a later build.
 */
#include "world/MapsManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/BuiltInMaps.h"
#include "world/MapData.h"
#include "world/MapDeSerializer.h"
#include "world/MapHandler.h"
#include "world/WorldEffects.h"

namespace {

// The built maps by name (here, as the map type is not complete in the header).
std::map<std::string, std::unique_ptr<MapData>> _maps;

// Runs the routine on the map host and waits for it, or runs it in place when there is no host.
engine::Routine RunOnHost(engine::Routine routine) {
  if (MapsManager::_mapHandler == nullptr) {
    co_await routine;
    co_return;
  }
  // The handle is captured by value, so the wait condition does not depend on the moved-from
  // routine.
  const engine::RoutineHandle handle = MapsManager::_mapHandler->StartRoutine(std::move(routine));
  co_await engine::Wait::Until([handle] { return !handle.IsRunning(); });
}

// A time of 0 is how HideChunkRenderers hides a map; ShowChunkRenderers passes the occlusion live
// time. Null chunks and chunks without a renderer are skipped.
void SetHideTime(MapData& map, float time) {
  for (const auto& chunk : map.grid.chunks)
    if (chunk && chunk->chunkRenderer != nullptr) chunk->chunkRenderer->hideThisRendererTime(time);
}

}  // namespace

VoxelDataSerializer& MapsManager::serializer() {
  static VoxelDataSerializer codec;
  return codec;
}

// The host must exist before the icon loop, or RunOnHost would run the icon routines in place. The
// descriptions are registered before the loop too, as it walks _mapMetas.
engine::Routine MapsManager::InitMapsManager(engine::Transform* persistentRoot) {
  _mapHandler = TransformEx::CreateChild<MapHandler>(persistentRoot, "Maps");
  _mapHandler->InitVEComponent();
  _mapHandler->InitMapHandler();
  for (std::unique_ptr<WorldMapMeta>& meta : BuiltInMaps::Create()) RegisterMapMeta(std::move(meta));
  // By index: the list does not change while the icons load, but a pointer per step stays simple.
  for (size_t i = 0; i < _mapMetas.size(); ++i) {
    WorldMapMeta& meta = *_mapMetas[i];
    if (meta.name == LOBBY_MAP || meta.name == HALL_MAP) continue;
    co_await RunOnHost(meta.DoLoadingIcon());
  }
}

bool MapsManager::RegisterMapMeta(std::unique_ptr<WorldMapMeta> meta) {
  if (!meta) return false;
  // A refused duplicate is destroyed on return with the unique_ptr that owns it; the description
  // filed first stays.
  if (GetGameMapMeta(meta->name) != nullptr) {
    engine::Log::Error(SUBJECT, "The meta of map: " + meta->name + " is registered twice.");
    return false;
  }
  _mapMetas.push_back(std::move(meta));
  return true;
}

WorldMapMeta* MapsManager::GetGameMapMeta(const std::string& mapName) {
  for (const auto& meta : _mapMetas)
    if (meta->name == mapName) return meta.get();
  return nullptr;
}

std::vector<WorldMapMeta*> MapsManager::GetAllGameMapMetas() {
  std::vector<WorldMapMeta*> list;
  for (const auto& meta : _mapMetas)
    if (meta->isPlayable()) list.push_back(meta.get());
  return list;
}

// The index counts playable maps, not registry places: with A playable, B not and C playable, the
// action gets (0, A) and (1, C).
void MapsManager::ExecuteForAllGameMaps(const std::function<void(int, WorldMapMeta&)>& action) {
  int index = 0;
  for (WorldMapMeta* meta : GetAllGameMapMetas()) action(index++, *meta);
}

// The pointer does not own the map. It dangles once DestroyChunkRenderers or Reset has freed the
// map.
MapData* MapsManager::GetGameMapData(const std::string& mapName) {
  const auto found = _maps.find(mapName);
  return found == _maps.end() ? nullptr : found->second.get();
}

// The name is taken by value because the coroutine still needs it after the caller's argument may
// be gone.
engine::Routine MapsManager::BuildGameMap(std::string mapName, std::function<void(float)> progress,
                                          std::function<void(MapBuildResult)> onFinished) {
  auto endEarly = [&](const std::string& line, MapBuildResult result) {
    engine::Log::Warning(SUBJECT, line);
    if (progress) progress(1.0f);
    if (onFinished) onFinished(result);
  };
  WorldMapMeta* meta = GetGameMapMeta(mapName);
  if (meta == nullptr) {
    endEarly("The meta of map: " + mapName + " doesn't exist.", MapBuildResult::UnknownMap);
    co_return;
  }
  if (GetGameMapData(mapName) != nullptr) {
    endEarly("Map : " + mapName + " already built.", MapBuildResult::AlreadyBuilt);
    co_return;
  }
  // Shared with the reader, which runs on the host and may outlive this routine.
  auto built = std::make_shared<bool>(false);
  // Captures copies, not references, because the reader may call this after the routine's own
  // frame is gone. The description is held by plain pointer, so it must stay registered until the
  // read ends.
  auto onSuccess = [meta, mapName, built](std::unique_ptr<MapData> map) {
    meta->LoadGameRelatedData(*map);
    // Taken before the move, which leaves map null.
    MapData* raw = map.get();
    _maps[mapName] = std::move(map);
    HideChunkRenderers(raw);
    *built = true;
  };
  co_await RunOnHost(MapDeSerializer::DeSerialize(*meta, progress, onSuccess));
  // The flag is still false when the reader ended without handing over a map.
  if (!*built) engine::Log::Warning(SUBJECT, "Need to serialize: " + mapName);
  if (onFinished) onFinished(*built ? MapBuildResult::Built : MapBuildResult::ReadFailed);
}

// Compares addresses, not just names: a map made from another description that shares a filed name
// gives null, so the registry's description is not told of events of a map that is not its own.
WorldMapMeta* MapsManager::FiledMeta(const MapData& map) {
  WorldMapMeta* meta = map.meta != nullptr ? GetGameMapMeta(map.meta->name) : nullptr;
  return meta == map.meta ? meta : nullptr;
}

// The renderers of a map shown earlier are not touched here; they keep their time until
// HideChunkRenderers runs for that map.
void MapsManager::ShowChunkRenderers(MapData* map) {
  if (map == nullptr) return;
  SetHideTime(*map, VEConfiguration::occlusionLiveTime);
  activated = map;
  if (WorldMapMeta* meta = FiledMeta(*map)) meta->OnMapDataVisibilityChanged(true);
  if (WorldEffects::paintings != nullptr) WorldEffects::paintings->ShowPaintingsForMap(*map);
  if (WorldEffects::clouds != nullptr)
    WorldEffects::clouds->SetWorldDimensions(map->meta->realMinBlock, map->meta->realMaxBlock);
}

void MapsManager::HideChunkRenderers(MapData* map) {
  if (map == nullptr) return;
  SetHideTime(*map, 0.0f);
  if (WorldEffects::paintings != nullptr) WorldEffects::paintings->HidePaintingsForMap(*map);
  // Cleared for this map only: when B is built and hidden while A is shown, activated still points
  // to A.
  if (activated == map) activated = nullptr;
  if (WorldMapMeta* meta = FiledMeta(*map)) meta->OnMapDataVisibilityChanged(false);
}

void MapsManager::DestroyChunkRenderers(MapData* map) {
  if (map == nullptr) return;
  map->RecycleChunkRenderers();
  if (WorldEffects::paintings != nullptr) WorldEffects::paintings->DestroyPaintingsForMap(*map);
  if (activated == map) activated = nullptr;
  WorldMapMeta* meta = FiledMeta(*map);
  if (meta != nullptr) {
    const auto found = _maps.find(meta->name);
    // The address check keeps another map that is filed under the same name. After the erase the
    // map is gone, so the steps that read it come before, and only the description, owned by
    // _mapMetas, is used after.
    if (found != _maps.end() && found->second.get() == map) _maps.erase(found);  // frees the map
    meta->OnMapDataDestroyed();
  }
}

const ChunkRenderer::Materials& MapsManager::blockMaterials() {
  // Setting an empty list therefore brings the registry's materials back.
  return _blockMaterials.empty() ? BlocksManager::materials : _blockMaterials;
}

void MapsManager::Reset() {
  // The pointer into _maps goes first, then the maps, then the descriptions that the maps point
  // to.
  activated = nullptr;
  _maps.clear();
  _mapMetas.clear();
  _mapHandler = nullptr;
  _blockMaterials.clear();
  WorldMapMeta::ForgetAmbienceOwner();
}
