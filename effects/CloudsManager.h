#pragma once

#include <memory>
#include <string>

#include "world/Vector3i.h"

namespace engine {
class Mesh;
class Transform;
struct Material;
}  // namespace engine
class CloudsUpdater;
class RendererInstance;

// The layer of 4 x 4 drifting cloud tiles high above the map shown, on the sky-box layer.
class CloudsManager {
 public:
  static constexpr int _CELLS_X = 4;
  static constexpr int _CELLS_Y = 4;

  static inline CloudsUpdater* _updater = nullptr;
  static inline float _sizeX = 0.f;
  static inline float _sizeZ = 0.f;
  static inline std::shared_ptr<engine::Material> material;

  // Makes "Clouds" under the persistent root with its 16 tiles from the renderer pool (which must exist)
  // and plugs the layer into the block world.
  static void InitCloudsManager(engine::Transform* persistent);
  static RendererInstance* CreateCloudFromMesh(engine::Transform* container,
                                               std::shared_ptr<engine::Mesh> mesh,
                                               std::shared_ptr<engine::Material> cloudMaterial);
  // Lays the layer over the box (grid coordinates): centred on it, 125 above its top, with a new speed.
  static void SetWorldDimensions(Vector3i minBlock, Vector3i maxBlock);
  // The name of tile n: "Clouds_00" .. "Clouds_15".
  static std::string TileName(int n);
  static void Reset();
};
