#pragma once

#include <functional>
#include <string>

#include "ui/panels/PanelBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class Widget;
}  // namespace engine

// A full screen with a header band across the top: a back button on the left, the title in the middle
// and a second button on the right.
class PanelWithHeader : public PanelBase {
 public:
  static constexpr int _HEADER_HEIGHT = _PANEL_BORDER + _BUTTON_HEIGHT;

  void DoInitPanel() override;

  // Sets the title; back plays "UIClose", runs onPrev and shows the previous panels. The right button
  // gets iconNext and a click ("UIClick", then onNext) only when iconNext is not empty. Each call adds
  // its actions.
  void SetHeaderPanel(const std::string& title, std::function<void()> onPrev, const std::string& iconNext,
                      std::function<void()> onNext);

  engine::UIButton* buttonPrev() const { return _buttonPrev; }
  engine::UIButton* buttonNext() const { return _buttonNext; }
  engine::UILabel* labelHeader() const { return _labelHeader; }
  engine::Widget* widgetHeader() const { return _widgetHeader; }

 protected:
  engine::Widget* _widgetHeader = nullptr;
  engine::UISprite* _spriteBg = nullptr;
  engine::UILabel* _labelHeader = nullptr;
  engine::UIButton* _buttonPrev = nullptr;
  engine::UIButton* _buttonNext = nullptr;
};
