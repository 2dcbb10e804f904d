/*
 * Places the active children by their index alone, so hidden ones leave no gap until the next
 * Reposition changes the layout.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

void UIGrid::Reposition() {
  std::vector<SceneObject*> children;
  SceneObject* self = sceneObject();
  for (int i = 0; i < self->childCount(); ++i)
    if (self->GetChild(i)->activeSelf()) children.push_back(self->GetChild(i));
  if (_sorted)
    std::stable_sort(children.begin(), children.end(),
                     [](const SceneObject* a, const SceneObject* b) { return a->name() < b->name(); });
  for (size_t i = 0; i < children.size(); ++i) {
    const int index = int(i);
    int along = index, across = 0;
    // With 3 per line, index 7 gives along 1 and across 2: in a vertical grid, third column,
    // second cell down. A limit of 0 skips the division.
    if (_maxPerLine > 0) {
      along = index % _maxPerLine;
      across = index / _maxPerLine;
    }
    Transform& t = children[i]->transform();
    const float z = t.localPosition().z;
    if (_arrangement == Arrangement::Vertical)
      t.SetLocalPosition({float(across) * _cellWidth, -float(along) * _cellHeight, z});
    else
      t.SetLocalPosition({float(along) * _cellWidth, -float(across) * _cellHeight, z});
  }
}

}  // namespace engine
