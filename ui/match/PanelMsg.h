#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "ui/match/MsgRow.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
class Widget;
}  // namespace engine

// One message row on its widget: a translucent strip showing either one text or a left-to-right run of
// text pieces, atlas sprites and images. The piece widgets are made on demand and reused from one line
// to the next; a hidden one is free.
class PanelMsg : public engine::Component, public MsgRow {
 public:
  static constexpr float MEDIA_HEIGHT_RATIO = 0.86f;

  // The background and the first widgets (2 labels, 1 sprite, 1 image), all hidden.
  void InitPanelMsg();
  engine::UILabel* CreateLabel();
  engine::UISprite* CreateSprite();
  engine::UITexture* CreateTexture();

  void SetMessage(const std::string& text) override;
  void SetMediaMessage(const Medias& pieces) override;

  engine::Widget* widget() const { return _widget; }
  const std::vector<engine::UILabel*>& labels() const { return _labels; }
  const std::vector<engine::UISprite*>& sprites() const { return _sprites; }
  const std::vector<engine::UITexture*>& textures() const { return _textures; }

 private:
  void HideAll();
  template <class T>
  T* TakeFree(std::vector<T*>& list, T* (PanelMsg::*create)());

  engine::Widget* _widget = nullptr;
  std::vector<engine::UILabel*> _labels;
  std::vector<engine::UISprite*> _sprites;
  std::vector<engine::UITexture*> _textures;
};
