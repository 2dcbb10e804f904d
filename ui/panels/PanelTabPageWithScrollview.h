#pragma once

#include "ui/panels/PanelTabPage.h"

namespace engine {
class Transform;
class UIScrollView;
}  // namespace engine

class PanelTabAction;

// A page whose content is a vertical scroll view; the scroll goes back to the top on every showing.
class PanelTabPageWithScrollview : public PanelTabPage {
 public:
  void OnTabPageInited() override;
  void OnBecomeActive() override;

  // A touchable item of the scroll content that drags the page's scroll view.
  engine::Widget* CreateScrollItem(const engine::Rect& rect);
  // Gives an action bar room at its edge of the page (showWidget) or gives the room back. Both the
  // background and the clip region are computed from their stored base, so any order of calls is safe.
  void ShrinkScrollviewByAction(const PanelTabAction& panelAction, bool showWidget);

  engine::Transform* scrollContent() const { return _sc; }
  engine::UIScrollView* scrollView() const { return _sv; }

 protected:
  engine::Transform* _sc = nullptr;
  engine::UIScrollView* _sv = nullptr;
  glm::vec2 _clipCenter{0.f};
  glm::vec2 _clipSize{0.f};
};
