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

// The base of every popup: a dark mask over the screen, a header bar with icon and title, a body and a
// bottom bar that holds the buttons. While a popup is up, the avatar previews are hidden.
class PanelPopup : public PanelBase {
 public:
  static constexpr float HEADER_HEIGHT = 72.f;
  static constexpr float BODY_HEIGHT = 142.f;
  static constexpr float MIN_BODY_HEIGHT = 120.f;

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void DoWhenDisable() override;

  // The header's title and its icon (an atlas sprite sized to 0.72 x the header height).
  void SetHeaderInfo(const std::string& icon, const std::string& title);
  // Resizes the body (at least 120 high) and stacks the header above it and the bottom bar below it.
  void ResizeBodyDimension(float height);

  engine::UISprite* spriteMask() const { return _spriteMask; }
  engine::Widget* header() const { return _header; }
  engine::UISprite* headerSprite() const { return _headerSprite; }
  engine::UILabel* headerLabel() const { return _headerLabel; }
  engine::UISprite* body() const { return _body; }
  engine::Widget* bottom() const { return _bottom; }

 protected:
  // The bottom bar's two halves: "IconNo" on the left closes the popup ("UIClose"), "IconYes" on the
  // right plays "UIClick" and runs onYes, which decides whether the popup closes.
  void CreateNoYesButtons(engine::UIButton*& no, engine::UIButton*& yes, std::function<void()> onYes);

  engine::UISprite* _spriteMask = nullptr;
  engine::Widget* _header = nullptr;
  engine::UISprite* _headerSprite = nullptr;
  engine::UILabel* _headerLabel = nullptr;
  engine::UISprite* _body = nullptr;
  engine::Widget* _bottom = nullptr;
};
