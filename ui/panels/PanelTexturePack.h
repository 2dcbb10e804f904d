#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class UIButton;
class UISprite;
class Widget;
}  // namespace engine

class BlocksTexturePack;

// One row of the texture packs screen: icon, name, resolution, and either the owned box with the in-use
// mark or the price button.
class PanelTexturePack : public engine::Component {
 public:
  static constexpr float ROW_HEIGHT = 134.f;

  // Builds the row on the scroll item this component sits on; depth is the item's.
  void InitPanelTexturePack(BlocksTexturePack* pack, int depth);
  void RefreshTexturePack();

  // Set by the screen: the price button's buy, and a tap on the row.
  std::function<void(PanelTexturePack*)> onBuy;
  std::function<void(PanelTexturePack*)> onSelect;

  BlocksTexturePack* pack() const { return _tp; }
  engine::Widget* widgetAvailable() const { return _widgetAvailable; }
  engine::UISprite* spriteStatus() const { return _spriteStatus; }
  engine::UIButton* buttonUnavailable() const { return _buttonUnavailable; }

 private:
  BlocksTexturePack* _tp = nullptr;
  engine::Widget* _widgetAvailable = nullptr;
  engine::UISprite* _spriteStatus = nullptr;
  engine::UIButton* _buttonUnavailable = nullptr;
};
