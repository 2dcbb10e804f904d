/*
 * Draws a line by hiding all piece widgets of the row and then showing as many as the line needs.
 * The three lists work as pools in which an inactive object is a free one. TakeFree reuses the
 * first free widget and otherwise makes one with the Create method it is given. Media pieces are
 * laid out from the left edge by a cursor that each drawn piece moves on. InitPanelMsg has to run
 * first, since it sets _widget and makes the label that SetMessage takes.
 */
#include "ui/match/PanelMsg.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/Widget.h"
#include "ui/match/MsgMediaSprite.h"
#include "ui/match/MsgMediaText.h"
#include "ui/match/MsgMediaTexture.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"

namespace {

constexpr float GAP = PanelBase::_BORDER_GAP;

void Show(engine::Component* c, bool shown) {
  c->sceneObject()->SetActive(shown);
}

}  // namespace

void PanelMsg::InitPanelMsg() {
  _widget = sceneObject()->GetComponent<engine::Widget>();
  // The background is in none of the lists, so HideAll leaves it on. Its depth, one above the
  // row's, stays below that of labels, sprites and images.
  engine::UISprite* background = WidgetEx::CreateSlicedSprite(transform(), _widget->depth() + 1, "SquarBlack",
                                                              WidgetEx::FullRect(_widget));
  background->SetAlpha(0.25f);
  CreateLabel();
  CreateLabel();
  CreateSprite();
  CreateTexture();
}

engine::UILabel* PanelMsg::CreateLabel() {
  engine::UILabel* label = WidgetEx::CreateLabel(transform(), _widget->depth() + 2, 26,
                                                 WidgetEx::ShrinkRect(_widget, GAP, GAP, 0.f, 0.f));
  WidgetEx::AlignLeftInPlace(label);
  label->SetMaxLineCount(1);
  label->SetOverflow(engine::UILabel::Overflow::ClampContent);
  label->SetSupportEncoding(true);
  // A new label starts inactive, which marks it as free; whoever takes it switches it on.
  Show(label, false);
  _labels.push_back(label);
  return label;
}

engine::UISprite* PanelMsg::CreateSprite() {
  engine::UISprite* sprite =
      WidgetEx::CreateSimpleSprite(transform(), _widget->depth() + 3, "SquarBlack", float(_widget->height()));
  Show(sprite, false);
  _sprites.push_back(sprite);
  return sprite;
}

engine::UITexture* PanelMsg::CreateTexture() {
  const float h = float(_widget->height());
  engine::UITexture* texture =
      WidgetEx::CreateTexture(transform(), _widget->depth() + 4, WidgetEx::ShrinkMiddle(_widget, h, h));
  Show(texture, false);
  _textures.push_back(texture);
  return texture;
}

void PanelMsg::HideAll() {
  for (engine::UILabel* label : _labels) Show(label, false);
  for (engine::UISprite* sprite : _sprites) Show(sprite, false);
  for (engine::UITexture* texture : _textures) Show(texture, false);
}

// The pools grow and do not shrink: a line with three texts adds a third label, and later lines
// reuse it. Switching the item on is what reserves it, so the next call for the same line gets
// another one.
template <class T>
T* PanelMsg::TakeFree(std::vector<T*>& list, T* (PanelMsg::*create)()) {
  for (T* item : list)
    if (!item->sceneObject()->activeSelf()) {
      Show(item, true);
      return item;
    }
  T* made = (this->*create)();
  Show(made, true);
  return made;
}

void PanelMsg::SetMessage(const std::string& text) {
  HideAll();
  engine::UILabel* label = _labels.front();
  Show(label, true);
  // A media line may have moved and narrowed this label, so it gets the full row back.
  label->SetRect(WidgetEx::ShrinkRect(_widget, GAP, GAP, 0.f, 0.f));
  label->SetText(text);
}

void PanelMsg::SetMediaMessage(const Medias& pieces) {
  HideAll();
  const float w = float(_widget->width()), h = float(_widget->height());
  const float H = MEDIA_HEIGHT_RATIO * h;
  float cursor = -w / 2.f + GAP;
  // Sprites and images sit at the cursor wherever it is; only text is clamped to the row.
  auto place = [&](engine::Widget* item, float width) {
    // Only the drawn size is rounded; the cursor moves by the exact width. In a row 46 high H is
    // 39.56, so a piece of aspect 2 is drawn 79 by 40 and takes 79.12 plus two gaps.
    item->SetDimensions(int(std::lround(width)), int(std::lround(H)));
    item->transform()->SetLocalPosition({cursor + width / 2.f + GAP, 0.f, 0.f});
    cursor += width + 2.f * GAP;
  };
  for (const auto& piece : pieces) {
    if (!piece) continue;
    if (const auto* text = dynamic_cast<const MsgMediaText*>(piece.get())) {
      engine::UILabel* label = TakeFree(_labels, &PanelMsg::CreateLabel);
      // Text gets what is left up to the row's right edge: with w = 600 and the cursor at 200 that
      // is 100. A cursor already past the edge gives width 0, not a negative one.
      label->SetRect({cursor, -h / 2.f, std::max(0.f, w / 2.f - cursor), h});
      label->SetText(text->text);
      // Moves on by the printed width without a gap, so neighbouring texts read as one run.
      cursor += label->printedSize().x;
    } else if (const auto* sprite = dynamic_cast<const MsgMediaSprite*>(piece.get())) {
      engine::UISprite* s = TakeFree(_sprites, &PanelMsg::CreateSprite);
      s->SetSpriteName(sprite->sprite);
      // Read after the name is set, as the aspect has to be that of the new sprite. Missing data
      // or a height of 0 counts as square.
      const engine::UISpriteData* data = s->sprite();
      const float aspect = data && data->height > 0 ? float(data->width) / float(data->height) : 1.f;
      place(s, H * aspect);
    } else if (const auto* image = dynamic_cast<const MsgMediaTexture*>(piece.get())) {
      if (!image->texture) continue;  // an icon that was never made: nothing to draw
      engine::UITexture* t = TakeFree(_textures, &PanelMsg::CreateTexture);
      t->SetTexture(image->texture);
      const float aspect = image->texture->height() > 0
                               ? float(image->texture->width()) / float(image->texture->height())
                               : 1.f;
      place(t, H * aspect);
    }
  }
}
