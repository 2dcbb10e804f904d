/*
 * Answers whether a world point survives the clipping of a panel and of its ancestors, climbing
 * the scene objects through parentPanel and Find.
 */
#include "engine/ui/UIPanel.h"

#include "engine/core/SceneObject.h"

namespace engine {

Rect UIPanel::clipRect() const {
  const glm::vec2 center = _clipCenter + _clipOffset;
  return {center.x - _clipSize.x * 0.5f, center.y - _clipSize.y * 0.5f, _clipSize.x, _clipSize.y};
}

bool UIPanel::IsInsideClip(const glm::vec3& world) const {
  for (const UIPanel* panel = this; panel != nullptr; panel = panel->parentPanel()) {
    if (panel->_clipping == Clipping::None) continue;
    // Each panel tests the point in its own space, so a rotated or scaled panel still clips along
    // its own axes; a point exactly on an edge counts as inside.
    const glm::vec3 local = panel->transform()->InverseTransformPoint(world);
    const Rect r = panel->clipRect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
  }
  return true;
}

UIPanel* UIPanel::Find(const SceneObject* object) {
  for (; object != nullptr; object = object->parent())
    if (UIPanel* panel = object->GetComponent<UIPanel>()) return panel;
  return nullptr;
}

UIPanel* UIPanel::parentPanel() const {
  return sceneObject() ? Find(sceneObject()->parent()) : nullptr;
}

}  // namespace engine
