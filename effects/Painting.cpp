/*
 * Draws one wall picture by building a thin quad for its child renderer. InitVEComponent must run
 * first, since the other methods use the child without a check. SetPainting can be called again on
 * the same object, as it drops the old mesh before building the next.
 */
#include "effects/Painting.h"

#include "effects/PaintingMeta.h"
#include "effects/PaintingsManager.h"
#include "engine/core/Log.h"
#include "world/BoxBuilder.h"
#include "world/MapData.h"
#include "world/PaintingInstance.h"
#include "world/RendererInstance.h"

void Painting::InitVEComponent() {
  VEComponent::InitVEComponent();
  _painting = CreateChild<RendererInstance>("P");
  _painting->InitVEComponent();
  _painting->sharedMaterial(PaintingsManager::paintingMaterial);
}

void Painting::CleanVEComponent() {
  VEComponent::CleanVEComponent();
  _painting->mesh(nullptr);
}

// Switches only the child, so a hidden painting is still active itself and PaintingsManager does
// not take it for a free one.
void Painting::paintingVisible(bool value) {
  _painting->active(value);
}
bool Painting::paintingVisible() const {
  return _painting->active();
}

void Painting::SetPainting(const MapData& map, const PaintingMeta& meta, const PaintingInstance& instance) {
  _painting->mesh(nullptr);
  const glm::vec3 a = glm::vec3(map.GetBlockPos(instance.position - Vector3i(0, 3, 0)));
  const float w = float(meta.blockWidth()), h = float(meta.blockHeight());
  constexpr float INNER = 0.484375f;  // the panel is 1/64 thick, flush on the wall face
  glm::vec3 at, min, max;
  bool mirrored = true;
  BoxSide side;
  const glm::vec3 n = instance.normal;
  // Each branch puts the panel just outside the block cell at a. Here the centre is at z + 1.5 and
  // the local range -0.5 to -0.484375, so the panel spans z + 1 to z + 1.015625.
  if (n == glm::vec3(0, 0, 1)) {
    at = a + glm::vec3(w / 2, h / 2, 1.5f);
    min = {-w / 2, -h / 2, -0.5f};
    max = {w / 2, h / 2, -INNER};
    side = BoxSide::Front;
  } else if (n == glm::vec3(0, 0, -1)) {
    at = a + glm::vec3(w / 2, h / 2, -0.5f);
    min = {-w / 2, -h / 2, INNER};
    max = {w / 2, h / 2, 0.5f};
    mirrored = false;
    side = BoxSide::Back;
  } else if (n == glm::vec3(1, 0, 0)) {
    at = a + glm::vec3(1.5f, h / 2, w / 2);
    min = {-0.5f, -h / 2, -w / 2};
    max = {-INNER, h / 2, w / 2};
    side = BoxSide::Right;
  } else if (n == glm::vec3(-1, 0, 0)) {
    at = a + glm::vec3(-0.5f, h / 2, w / 2);
    min = {INNER, -h / 2, -w / 2};
    max = {0.5f, h / 2, w / 2};
    side = BoxSide::Left;
  } else {
    engine::Log::Warning("Painting", ERROR_TEXT);
    return;
  }
  BoxBuilder builder(false);
  builder.BuildBoxFace(min, max, meta.uvRect(), mirrored, side);
  position(at);
  _painting->mesh(std::shared_ptr<engine::Mesh>(builder.CreateMesh()));
}
