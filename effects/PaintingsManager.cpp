/*
 * Keeps a stock of painting objects and lends them to maps. CreatePaintingsForMap looks up each
 * placement's motive, activates a free painting and records it under the map's address;
 * DestroyPaintingsForMap cleans and deactivates them, which is what makes them free again. The
 * active flag is thus the only mark of use, while showing and hiding go through paintingVisible
 * and leave it alone. InitPaintingsManager must run first, and the block world calls in through
 * the slot it installs.
 */
#include "effects/PaintingsManager.h"

#include "effects/EffectsResources.h"
#include "effects/Painting.h"
#include "effects/PaintingMotives.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "world/WorldEffects.h"

namespace {

class PaintingsSlot : public IPaintings {
 public:
  void CreatePaintingsForMap(const MapData& map, const std::vector<PaintingInstance>& placements) override {
    PaintingsManager::CreatePaintingsForMap(map, placements);
  }
  void ShowPaintingsForMap(const MapData& map) override { PaintingsManager::ShowPaintingsForMap(map); }
  void HidePaintingsForMap(const MapData& map) override { PaintingsManager::HidePaintingsForMap(map); }
  void DestroyPaintingsForMap(const MapData& map) override { PaintingsManager::DestroyPaintingsForMap(map); }
};
PaintingsSlot slot;

}  // namespace

void PaintingsManager::InitPaintingsManager(engine::Transform* persistent) {
  paintingMaterial = engine::Material::Create("Paintings", engine::ShaderKind::Lit,
                                              EffectsResources::LoadTexture("Paintings/Paintings"));
  for (const PaintingMotive& m : PAINTING_MOTIVES)
    RegisterMeta(PaintingMeta{0, std::string(m.art), m.posX, m.posY, m.width, m.height});
  // The container must exist before PreCreatePaintings, which parents each new painting to it.
  _container = TransformEx::CreateChild(persistent, "Paintings");
  TransformEx::SetLayerForAllChildren(_container, VEConfiguration::LayerTpvModels);
  PreCreatePaintings(PRE_CREATED);
  WorldEffects::paintings = &slot;
}

void PaintingsManager::RegisterMeta(PaintingMeta meta) {
  // The id is the table size before insertion, so Kebab gets 0 and Aztec 1, matching their index
  // in PAINTING_MOTIVES.
  meta.id = int(_metas.size());
  // The name is copied first because meta is moved from in the assignment that uses it as key.
  const std::string art = meta.art;
  _metas[art] = std::move(meta);
}

const PaintingMeta* PaintingsManager::GetMeta(const std::string& art) {
  auto found = _metas.find(art);
  return found == _metas.end() ? nullptr : &found->second;
}

Painting* PaintingsManager::PreCreatePaintings(int count) {
  Painting* first = nullptr;
  for (int i = 0; i < count; ++i) {
    auto* painting = TransformEx::CreateChild<Painting>(_container, "Painting");
    painting->InitVEComponent();
    painting->active(false);
    _paintings.push_back(painting);
    if (first == nullptr) first = painting;
  }
  return first;
}

void PaintingsManager::CreatePaintingsForMap(const MapData& map,
                                             const std::vector<PaintingInstance>& paintings) {
  if (_container == nullptr) return;
  // Destroying the old set first frees its paintings for the loop below and avoids listing them
  // twice.
  if (_mapPaintings.count(&map) != 0) DestroyPaintingsForMap(map);
  // The entry is made even when no placement succeeds, so GetPaintingsForMap then returns an empty
  // list, not null.
  std::vector<Painting*>& list = _mapPaintings[&map];
  for (const PaintingInstance& placement : paintings) {
    const PaintingMeta* meta = GetMeta(placement.motive);
    if (meta == nullptr) {  // nothing to draw: take no painting for it
      engine::Log::Warning("PaintingsManager", "The motive: " + placement.motive + " doesn't exist.");
      continue;
    }
    Painting* painting = nullptr;
    for (Painting* p : _paintings)
      if (!p->active()) {
        painting = p;
        break;
      }
    // With 128 paintings in use, the next placement makes 16 more and takes the first; the other
    // 15 stay free for later placements.
    if (painting == nullptr) painting = PreCreatePaintings(GROWTH);
    painting->active(true);
    painting->SetPainting(map, *meta, placement);
    list.push_back(painting);
  }
}

void PaintingsManager::ShowPaintingsForMap(const MapData& map) {
  auto found = _mapPaintings.find(&map);
  if (found == _mapPaintings.end()) return;
  for (Painting* p : found->second) p->paintingVisible(true);
}

void PaintingsManager::HidePaintingsForMap(const MapData& map) {
  auto found = _mapPaintings.find(&map);
  if (found == _mapPaintings.end()) return;
  for (Painting* p : found->second) p->paintingVisible(false);
}

// Call this before the map object goes away: the key is its address, and a later map at the same
// address would find the old entry.
void PaintingsManager::DestroyPaintingsForMap(const MapData& map) {
  auto found = _mapPaintings.find(&map);
  if (found == _mapPaintings.end()) return;
  for (Painting* p : found->second) {
    p->CleanVEComponent();
    p->active(false);
  }
  _mapPaintings.erase(found);
}

const std::vector<Painting*>* PaintingsManager::GetPaintingsForMap(const MapData& map) {
  auto found = _mapPaintings.find(&map);
  return found == _mapPaintings.end() ? nullptr : &found->second;
}

void PaintingsManager::Reset() {
  if (WorldEffects::paintings == &slot) WorldEffects::paintings = nullptr;
  paintingMaterial.reset();
  _metas.clear();
  // Only the pointers are dropped here; the painting objects themselves are not destroyed.
  _paintings.clear();
  _mapPaintings.clear();
  _container = nullptr;
}
