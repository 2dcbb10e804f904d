#pragma once

#include <vector>

#include "world/PaintingInstance.h"

class MapData;

// The paintings of the built maps, as the map registry drives them.
class IPaintings {
 public:
  virtual ~IPaintings() = default;
  // Replaces the map's paintings with the placements, in list order.
  virtual void CreatePaintingsForMap(const MapData& map, const std::vector<PaintingInstance>& placements) = 0;
  virtual void ShowPaintingsForMap(const MapData& map) = 0;
  virtual void HidePaintingsForMap(const MapData& map) = 0;
  // Returns the map's paintings to their pool and forgets the map.
  virtual void DestroyPaintingsForMap(const MapData& map) = 0;
};
