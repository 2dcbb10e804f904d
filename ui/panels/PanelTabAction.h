#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/Rect.h"

namespace engine {
class Widget;
}

// The base of the action bars shown at an edge of a page while an item is highlighted.
class PanelTabAction : public engine::Component {
 public:
  virtual void InitPanelAction(int depth, const engine::Rect& rect);

  float height() const;
  // The bar's local y: above 0 it sits over the page centre.
  float posY() const;
  engine::Widget* widget() const { return _widget; }

 protected:
  int _depth = 0;
  engine::Widget* _widget = nullptr;
};
