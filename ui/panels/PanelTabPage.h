#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/geometry/Rect.h"

namespace engine {
class UISprite;
class Widget;
}  // namespace engine

// One page of a tab container: an optional background sprite and the content widget the subclass fills
// once in OnTabPageInited; OnBecomeActive / OnBecomeInactive bracket each showing.
class PanelTabPage : public engine::Component {
 public:
  void InitPanelTabPage(const std::string& cg, const engine::Rect& rectCg, const engine::Rect& rectContent);

  virtual void OnTabPageInited() = 0;
  virtual void OnBecomeActive() = 0;
  virtual void OnBecomeInactive() {}

  engine::Widget* rootWidget() const { return _rootWidget; }
  engine::UISprite* spriteBackground() const { return _spriteBackground; }
  int depth() const { return _depth; }

 protected:
  int _depth = 0;
  engine::Widget* _rWidget = nullptr;
  engine::Widget* _rootWidget = nullptr;
  engine::Rect _rectBackground;
  engine::UISprite* _spriteBackground = nullptr;
};
