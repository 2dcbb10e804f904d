/*
 * Creates typed pages in a shared body and switches between them through a strip of buttons. The
 * template part only adds the component and starts the page; everything that does not depend on
 * the page's type sits in two private helpers called before and after it. The page list and the
 * sprite map are filled together, so each listed page has its button looks.
 */
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/geometry/Rect.h"
#include "frame/TransformEx.h"
#include "ui/panels/PanelTabPage.h"
#include "ui/panels/TabButtonsAlignment.h"

namespace engine {
class UIButton;
class UISprite;
class Widget;
}  // namespace engine

// A strip of tab buttons beside a body that shows one page at a time.
class PanelTabPages : public engine::Component {
 public:
  void InitPanelTabPages(const engine::Rect& rect, TabButtonsAlignment alignment, float btnSize);

  // Tab `index` of `total`: bg / fg the button's normal and active sprites, cg the page background
  // (empty for none), icon empty for a caption-only button.
  template <class T>
  T* CreateTabPage(int index, int total, const std::string& bg, const std::string& fg, const std::string& cg,
                   const std::string& icon, const std::string& label, float scale) {
    engine::UIButton* button = nullptr;
    const engine::Rect content = DoCreateTabButton(index, total, bg, fg, cg, &button);
    // Without a body the helper has made no button either, so this must return before the null
    // button is used.
    if (!_widgetBody) return nullptr;
    engine::Transform* child = TransformEx::CreateChild(WidgetTransform(_widgetBody), "T");
    T* page = child->sceneObject()->template AddComponent<T>();
    page->InitPanelTabPage(cg, BodyRect(), content);
    DoFinishTabButton(page, button, icon, label, scale);
    return page;
  }

  int GetTabPagesCount() const { return int(_tabPagesList.size()); }
  int GetActivedTabPageIndex() const;
  void ShowFirstTabPage();
  void ShowTabPageIndex(int index);
  // Null leaves no page shown.
  void ShowTabPage(PanelTabPage* page);

  PanelTabPage* page(int index) const { return _tabPagesList.at(size_t(index)); }
  engine::UISprite* activeSprite(int index) const;
  engine::Widget* widgetButtons() const { return _widgetBtns; }
  engine::Widget* widgetBody() const { return _widgetBody; }

 private:
  // Lets the template reach a widget's transform while this header only forward declares Widget.
  static engine::Transform* WidgetTransform(engine::Widget* w);
  engine::Rect BodyRect() const;
  engine::Rect DoCreateTabButton(int index, int total, const std::string& bg, const std::string& fg,
                                 const std::string& cg, engine::UIButton** button);
  void DoFinishTabButton(PanelTabPage* page, engine::UIButton* button, const std::string& icon,
                         const std::string& label, float scale);

  engine::Widget* _widgetBtns = nullptr;
  engine::Widget* _widgetBody = nullptr;
  TabButtonsAlignment _btnsAlignment = TabButtonsAlignment::Left;
  // Grows with each widget made, so later ones get a higher depth.
  int _depth = 0;
  std::vector<PanelTabPage*> _tabPagesList;
  // For each page its button's normal sprite at 0 and active sprite at 1.
  std::map<PanelTabPage*, std::array<engine::UISprite*, 2>> _tabPageButtons;
  // Meaningful only between DoCreateTabButton and DoFinishTabButton of the same tab.
  std::array<engine::UISprite*, 2> _pendingSprites{};
};
