#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"

namespace engine {

// What the interface tree says about one object: its nearest panel (on it or above), that panel's place
// among the panels met so far in depth-first order (draws and hits break depth ties by it), and the
// product of the alphas of every UIRect on it and above it.
struct UITreeState {
  const UIPanel* panel = nullptr;
  int panelOrder = -1;
  float alpha = 1.f;
};

// Visits every object under (and including) `object` that is active in the hierarchy, depth first,
// parents before children, as visit(SceneObject&, const UITreeState&). Draw order and hit order both come
// from this one walk, so that what is touched is what is seen on top.
template <class Visit>
void WalkInterfaceTree(SceneObject& object, UITreeState state, int& panelCount, Visit& visit) {
  if (!object.activeInHierarchy()) return;
  for (int i = 0; i < object.componentCount(); ++i) {
    Component* component = object.GetComponentAt(i);
    if (auto* rect = dynamic_cast<UIRect*>(component)) state.alpha *= rect->alpha();
    if (auto* panel = dynamic_cast<UIPanel*>(component)) {
      state.panel = panel;
      state.panelOrder = panelCount++;
    }
  }
  visit(object, static_cast<const UITreeState&>(state));
  for (int i = 0; i < object.childCount(); ++i)
    WalkInterfaceTree(*object.GetChild(i), state, panelCount, visit);
}

}  // namespace engine
