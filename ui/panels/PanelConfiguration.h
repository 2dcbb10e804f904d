#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/geometry/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {
class Transform;
class UIButton;
class UIInput;
class UILabel;
class UIScrollView;
class UISlider;
class UISprite;
class UIToggle;
}  // namespace engine

// A scrolling list of 86-unit property rows: a title on the left half, a control on the right half.
class PanelConfiguration : public engine::Component {
 public:
  static constexpr int ROW_HEIGHT = 86;

  void InitPanelConfiguration(const engine::Rect& rect);
  engine::Widget* CreateProperty();
  engine::Widget* CreateProperty(const std::string& title);

  engine::UIInput* DoCreateInput(engine::Widget* row);
  engine::UIToggle* DoCreateToggle(engine::Widget* row);
  // A sprite "RadioOff" / "RadioOn" that flips on a click ("UITab"), then tells onChanged whether it is on.
  engine::UISprite* DoCreateSpriteToggle(engine::Widget* row, std::function<void(bool)> onChanged);
  engine::UIButton* DoCreateButton(engine::Widget* row);
  engine::UISlider* DoCreateSlider(engine::Widget* row);
  engine::UILabel* DoCreateSliderLabel(engine::UISlider* slider, engine::Pivot pivot);

  void RegisterRefreshAction(std::function<void()> action);
  // Scrolls to the top, then runs every registered action in order.
  void DoRefreshConfigurations();

  engine::Transform* sheet() const { return _sc; }
  engine::Widget* widget() const { return _widget; }
  int depth() const { return _depth; }

 private:
  engine::Rect ToggleRect(const engine::Widget* row) const;

  int _depth = 1;
  engine::Widget* _widget = nullptr;
  engine::Transform* _sc = nullptr;
  engine::UIScrollView* _sv = nullptr;
  engine::Rect _propertyRect;
  std::vector<std::function<void()>> _actionsOnRefresh;
};
