#pragma once

#include "frame/VEComponent.h"

namespace engine {
class UISprite;
class UITexture;
class Widget;
}  // namespace engine

// The base of every grid cell: a body over the scroll item it sits on, a background, an icon texture and
// a highlight frame drawn above the cell's own widgets.
class PanelCell : public VEComponent {
 public:
  virtual void CreatePanelCell(int gap);

  bool isHighlight() const;
  void isHighlight(bool value);

  engine::Widget* widget() const { return _widget; }
  engine::UITexture* icon() const { return _icon; }

 protected:
  int _depth = 0;
  engine::Widget* _widget = nullptr;
  engine::UISprite* _background = nullptr;
  engine::UITexture* _icon = nullptr;
  engine::UISprite* _highlight = nullptr;
};
