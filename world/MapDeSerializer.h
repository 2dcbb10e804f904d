#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"

class MapData;
class WorldMapMeta;

// Reads one built-in map's container ("GameMaps/{name}/Assets.assetbundle" under the read-only data
// folder) into a map with its cells, light, entities, spawn and a chunk renderer per prebuilt mesh,
// spread over frames. Progress on success: 0.3 after the container is decoded, 0.5 after the light and
// entities, 0.5 + 0.5 * i / chunks for every batch of max(4, chunks / 20) chunks, then 1; the success
// callback follows one frame later. Without a progress callback only the batches wait a frame.
//
// Everything taken from the file is checked before use; any fault ends the read with the log line
// "The asset bundle of map: {name} is invalid.", progress 1, no success call, and every renderer the
// read had taken back in its pool.
class MapDeSerializer {
 public:
  // The description must outlive the routine (the registry keeps it).
  static engine::Routine DeSerialize(const WorldMapMeta& meta, std::function<void(float)> OnProgress,
                                     std::function<void(std::unique_ptr<MapData>)> onSuccess);
};
