/*
 * Builds a drifting sky layer from a grid of mesh tiles and fits it to the current map.
 * InitCloudsManager fills the updater's tile list row by row and then puts a private adapter in
 * WorldEffects::clouds, through which the block world reaches SetWorldDimensions. That method
 * places the tiles and hands the updater its wrap limits and speed; the updater does the moving
 * from then on. Before InitCloudsManager and after Reset the updater pointer is null, and
 * SetWorldDimensions does nothing.
 */
#include "effects/CloudsManager.h"

#include <cstdio>

#include "effects/CloudsUpdater.h"
#include "effects/EffectsResources.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "frame/ObjectsPool.h"
#include "frame/VEConfiguration.h"
#include "world/RendererInstance.h"
#include "world/WorldEffects.h"

namespace {

class CloudsSlot : public IClouds {
 public:
  void SetWorldDimensions(Vector3i minBlock, Vector3i maxBlock) override {
    CloudsManager::SetWorldDimensions(minBlock, maxBlock);
  }
};
CloudsSlot slot;

}  // namespace

std::string CloudsManager::TileName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "Clouds_%02d", n);
  return name;
}

void CloudsManager::InitCloudsManager(engine::Transform* persistent) {
  engine::Transform* host = TransformEx::CreateChild(persistent, "Clouds");
  _updater = host->sceneObject()->AddComponent<CloudsUpdater>();
  // The models' lit material, with the cloud picture; all tiles share it.
  material = engine::Material::Create("Clouds", engine::ShaderKind::Lit,
                                      EffectsResources::LoadTexture("Clouds/clouds"));
  for (int i = 0; i < _CELLS_Y; ++i)
    for (int j = 0; j < _CELLS_X; ++j) {
      const std::string name = TileName(j + _CELLS_X * i);
      std::shared_ptr<engine::Mesh> mesh = EffectsResources::LoadMesh("Clouds/Meshes/" + name);
      // Tile 0 alone gives the spacing of the whole grid, so the other meshes must have the same
      // extent.
      if (i == 0 && j == 0 && mesh) {
        const engine::AABB& bounds = mesh->bounds();
        _sizeX = bounds.size().x;
        _sizeZ = bounds.size().y;  // the mesh's y is the world's z once the tile lies flat
      }
      RendererInstance* tile = CreateCloudFromMesh(host, std::move(mesh), material);
      if (tile == nullptr) continue;
      tile->sceneObject()->SetName(name);
      _updater->clouds.push_back(tile);
    }
  WorldEffects::clouds = &slot;
}

RendererInstance* CloudsManager::CreateCloudFromMesh(engine::Transform* container,
                                                     std::shared_ptr<engine::Mesh> mesh,
                                                     std::shared_ptr<engine::Material> cloudMaterial) {
  RendererInstance* tile = ObjectsPool<RendererInstance>::instance().Get(container);
  if (tile == nullptr) return nullptr;
  tile->mesh(std::move(mesh));
  tile->sharedMaterial(std::move(cloudMaterial));
  tile->layer(VEConfiguration::LayerSkyBox);
  tile->euler(glm::vec3(90.f, 0.f, 0.f));
  return tile;
}

void CloudsManager::SetWorldDimensions(Vector3i minBlock, Vector3i maxBlock) {
  if (_updater == nullptr) return;
  // For a box from x 0 to 128 and tiles 64 wide, the centre is 64 and startX is 64 - 128 + 32 =
  // -32, giving tile centres -32, 32, 96 and 160.
  const Vector3i c = (minBlock + maxBlock) / 2;  // per axis, toward zero
  const float startX = float(c.x) - _sizeX * _CELLS_X / 2.f + _sizeX / 2.f;
  const float startZ = float(c.z) - _sizeZ * _CELLS_Y / 2.f + _sizeZ / 2.f;
  const float y = float(maxBlock.y + 125);
  for (int i = 0; i < _CELLS_Y; ++i)
    for (int j = 0; j < _CELLS_X; ++j) {
      const size_t index = size_t(j + _CELLS_X * i);
      if (index < _updater->clouds.size())
        _updater->clouds[index]->position(
            glm::vec3(startX + float(j) * _sizeX, y, startZ + float(i) * _sizeZ));
    }
  // This is one tile past the last column: with startX -32 and width 256 a tile reaching 224
  // returns to -32, the place of column 0.
  _updater->wrapDistanceX = startX + _CELLS_X * _sizeX;
  _updater->wrapRebackDistance = _CELLS_X * _sizeX;
  _updater->cloudsMoveSpeed = engine::Random::Range(2.f, 2.8f);
}

void CloudsManager::Reset() {
  // Unplugged only if the slot is still this one, so another implementation set meanwhile stays.
  if (WorldEffects::clouds == &slot) WorldEffects::clouds = nullptr;
  _updater = nullptr;
  _sizeX = _sizeZ = 0.f;
  material.reset();
}
