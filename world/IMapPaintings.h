#pragma once

#include <vector>

#include "world/PaintingInstance.h"

class MapData;

// The paintings of maps, kept by the world effects; the map registry calls it when it builds, shows,
// hides and discards a map (MapsManager::paintings).
class IMapPaintings {
 public:
  virtual ~IMapPaintings() = default;
  // Replaces the map's paintings with one per placement, in order.
  virtual void CreatePaintingsForMap(const MapData& map, const std::vector<PaintingInstance>& placements) = 0;
  virtual void ShowPaintingsForMap(const MapData& map) = 0;
  virtual void HidePaintingsForMap(const MapData& map) = 0;
  virtual void DestroyPaintingsForMap(const MapData& map) = 0;
};
