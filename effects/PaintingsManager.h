#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/PaintingMeta.h"
#include "world/PaintingInstance.h"

namespace engine {
class Transform;
struct Material;
}  // namespace engine
class MapData;
class Painting;

// The motive table, the reusable painting objects and the paintings of each built map.
class PaintingsManager {
 public:
  static constexpr int PRE_CREATED = 128;
  static constexpr int GROWTH = 16;

  static inline std::shared_ptr<engine::Material> paintingMaterial;
  static inline std::map<std::string, PaintingMeta, std::less<>> _metas;
  static inline std::vector<Painting*> _paintings;
  static inline std::map<const MapData*, std::vector<Painting*>> _mapPaintings;
  static inline engine::Transform* _container = nullptr;

  // Loads the material, registers the motives, makes "Paintings" (third-person layer) under the
  // persistent root with 128 free paintings, and plugs the paintings into the block world.
  static void InitPaintingsManager(engine::Transform* persistent);
  static void RegisterMeta(PaintingMeta meta);
  static const PaintingMeta* GetMeta(const std::string& art);
  // Makes count free paintings and returns the first.
  static Painting* PreCreatePaintings(int count);

  // Replaces the map's paintings with the placements, in list order. A placement naming no motive is
  // logged and skipped.
  static void CreatePaintingsForMap(const MapData& map, const std::vector<PaintingInstance>& paintings);
  static void ShowPaintingsForMap(const MapData& map);
  static void HidePaintingsForMap(const MapData& map);
  static void DestroyPaintingsForMap(const MapData& map);
  // The map's paintings, or null.
  static const std::vector<Painting*>* GetPaintingsForMap(const MapData& map);

  static void Reset();
};
