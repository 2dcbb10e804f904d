/*
 * Finds the part's widget and seeds its depth; without a widget, _depth starts at 1.
 */
#include "frame/hud/HUDBase.h"

#include "engine/ui/Widget.h"

void HUDBase::InitVEComponent() {
  VEComponent::InitVEComponent();
  _root = _sceneObject->GetComponent<engine::Widget>();
  _depth = (_root != nullptr ? _root->depth() : 0) + 1;
}
