/*
 * Builds interface widgets as children of a given transform and computes the rectangles they are
 * placed by. The rectangle helpers read a widget's width and height at the moment of the call, so
 * a parent has to be sized before its children are laid out, and a later resize does not move
 * them. The composite creators start from a background sprite, fit a collider to it, hang icons
 * and labels below it and put the button, input, slider or toggle component on the sprite's own
 * object. The button helpers depend on that shared object, finding the background again through
 * ButtonSprite. No state is kept between calls; atlas and fonts are fetched from PanelResources at
 * each creation.
 */
#include "ui/panels/WidgetEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "frame/HexColors.h"
#include "frame/TransformEx.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelResources.h"

using engine::Rect;

namespace {

constexpr float LETTER_SPACING = 2.f;
const glm::vec4 WHITE{1.f};

template <class T>
T* Child(engine::Transform* t, const char* name) {
  return TransformEx::CreateChild<T>(t, name);
}

// The aspect of a width x height picture with the longer side = max; a square without a picture.
void FitLongerSide(engine::Widget* s, int width, int height, float max) {
  // Covers a picture that is not there yet or has no size, and keeps the divisions below away from
  // zero.
  if (width <= 0 || height <= 0) {
    s->SetDimensions(int(std::lround(max)), int(std::lround(max)));
    return;
  }
  // With max = 50, a 200 x 100 picture becomes 50 x 25 and a 100 x 200 one 25 x 50. Small pictures
  // are enlarged too, since max is a target and not just a limit.
  const float w = float(width), h = float(height);
  if (w >= h)
    s->SetDimensions(int(std::lround(max)), int(std::lround(max * h / w)));
  else
    s->SetDimensions(int(std::lround(max * w / h)), int(std::lround(max)));
}

}  // namespace

// --- rectangles ---

void WidgetEx::SetWidgetRect(engine::Widget* w, const Rect& rect) {
  w->SetRect(rect);
}

void WidgetEx::SetDimensions(engine::Widget* w, int width, int height) {
  w->SetDimensions(width, height);
}

void WidgetEx::AlignLeftInPlace(engine::UILabel* label) {
  SetPivotInPlace(label, engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
}

// Only the local position is added, so the result is exact for a part without scale or rotation. A
// part at (10, 5) turns the rect corner (-20, -20) into (-10, -15).
engine::Rect WidgetEx::InParentSpace(const engine::Widget* part, engine::Rect rect) {
  const glm::vec3 at = part->transform()->localPosition();
  rect.x += at.x;
  rect.y += at.y;
  return rect;
}

// The rectangle is taken in the parent's space before the pivot changes, because the local
// rectangle is relative to the origin that is about to move. A 100 x 40 widget centred at (10, 0)
// gives the corner (-40, -20); setting that same rectangle after switching to a Left pivot leaves
// the picture in place and the origin on its left edge.
void WidgetEx::SetPivotInPlace(engine::Widget* w, engine::Pivot pivot) {
  Rect rect = w->localRect();
  rect.x += w->transform()->localPosition().x;
  rect.y += w->transform()->localPosition().y;
  w->SetPivot(pivot);
  w->SetRect(rect);
}

Rect WidgetEx::FullRect(const engine::Widget* w) {
  return ShrinkRect(w, 0.f);
}

Rect WidgetEx::ShrinkRect(const engine::Widget* w, float d) {
  return ShrinkRect(w, d, d, d, d);
}

// The origin is taken to be the centre of w; its pivot is not consulted, so the result does not
// fit the children of a widget with another pivot. For a 200 x 100 widget, l = 10, r = 20, b = 5,
// t = 15 gives the corner (-90, -45) and the size 170 x 80. Nothing is clamped: insets larger than
// the widget produce a negative size.
Rect WidgetEx::ShrinkRect(const engine::Widget* w, float l, float r, float b, float t) {
  const float width = float(w->width()), height = float(w->height());
  return {l - width / 2.f, b - height / 2.f, width - l - r, height - b - t};
}

// The size of the widget plays no part, so the result may be larger than the widget itself.
Rect WidgetEx::ShrinkMiddle(const engine::Widget*, float width, float height) {
  return {-width / 2.f, -height / 2.f, width, height};
}

// Both tb and t are distances down from the top edge, the farther one passed first. At height 100,
// tb = 30 and t = 10 give y = 20 and a height of 20, which is the band from 20 to 40 with the top
// edge at 50.
Rect WidgetEx::ShrinkTop(const engine::Widget* w, float l, float r, float tb, float t) {
  const float width = float(w->width()), height = float(w->height());
  return {l - width / 2.f, height / 2.f - tb, width - l - r, tb - t};
}

// Both b and bt are distances up from the bottom edge, the nearer one first. At height 100, b = 0
// and bt = 38 give y = -50 and a height of 38.
Rect WidgetEx::ShrinkBottom(const engine::Widget* w, float l, float r, float b, float bt) {
  const float width = float(w->width()), height = float(w->height());
  return {l - width / 2.f, b - height / 2.f, width - l - r, bt - b};
}

// Both l and lr are measured from the left edge. At width 200, l = 10 and lr = 60 give x = -90 and
// a width of 50.
Rect WidgetEx::ShrinkLeft(const engine::Widget* w, float l, float lr, float b, float t) {
  const float width = float(w->width()), height = float(w->height());
  return {l - width / 2.f, b - height / 2.f, lr - l, height - b - t};
}

// Both rl and r are measured from the right edge, the farther one first. At width 200, rl = 60 and
// r = 10 give x = 40 and a width of 50, ending 10 short of the edge at 100.
Rect WidgetEx::ShrinkRight(const engine::Widget* w, float rl, float r, float b, float t) {
  const float width = float(w->width()), height = float(w->height());
  return {width / 2.f - rl, b - height / 2.f, rl - r, height - b - t};
}

// --- widgets and colliders ---

engine::Widget* WidgetEx::CreateWidget(engine::Transform* t, int depth, const Rect& rect) {
  auto* w = Child<engine::Widget>(t, "W");
  w->SetDepth(depth);
  w->SetRect(rect);
  return w;
}

// Reuses a collider already on the object, so repeated calls do not stack them. The fit uses the
// current size: call it after the rectangle is set, and call ReCalcCollider after a resize.
engine::UIBoxCollider* WidgetEx::AttackCollider(engine::Widget* w) {
  auto* collider = w->sceneObject()->GetComponent<engine::UIBoxCollider>();
  if (!collider) collider = w->sceneObject()->AddComponent<engine::UIBoxCollider>();
  collider->FitToWidget();
  return collider;
}

// Unlike AttackCollider this never adds a collider; a widget without one stays without one.
void WidgetEx::ReCalcCollider(engine::Widget* w) {
  if (auto* collider = w->sceneObject()->GetComponent<engine::UIBoxCollider>()) collider->FitToWidget();
}

// --- sprites ---

engine::UISprite* WidgetEx::CreateSlicedSprite(engine::Transform* t, int depth, const std::string& sprite,
                                               const Rect& rect) {
  auto* s = Child<engine::UISprite>(t, "S");
  s->SetAtlas(PanelResources::uiAtlas());
  s->SetSpriteName(sprite);
  s->SetType(engine::UISprite::Type::Sliced);
  s->SetDepth(depth);
  s->SetRect(rect);
  return s;
}

engine::UISprite* WidgetEx::CreateSimpleSprite(engine::Transform* t, int depth, const std::string& sprite,
                                               float height, glm::vec2 pos) {
  auto* s = Child<engine::UISprite>(t, "S");
  s->transform()->SetLocalPosition({pos.x, pos.y, 0.f});
  s->SetDepth(depth);
  s->SetAtlas(PanelResources::uiAtlas());
  s->SetSpriteName(sprite);
  s->SetType(engine::UISprite::Type::Simple);
  // Despite its name, height is the target for the longer side: an 80 x 40 icon created with 40
  // comes out as 40 x 20. Atlas and sprite name have to be set by now, since both branches take
  // the size from the sprite.
  if (height <= 0.f)
    s->MakePixelPerfect();
  else
    ResizeSimpleSprite(s, height);
  return s;
}

// A name the atlas does not resolve leaves no sprite data, and the widget becomes a square of side
// max.
void WidgetEx::ResizeSimpleSprite(engine::UISprite* s, float max) {
  const engine::UISpriteData* data = s->sprite();
  FitLongerSide(s, data ? data->fullWidth() : 0, data ? data->fullHeight() : 0, max);
}

engine::UISprite* WidgetEx::CreateAnimatedSprite(engine::Transform* t, int depth, const std::string& prefix,
                                                 int fps, float scale) {
  engine::Transform* holder = TransformEx::CreateChild(t, "A");
  // The scale sits on the transform and not in the widget's dimensions, so it stays in force on
  // top of the pixel size set by MakePixelPerfect.
  holder->SetLocalScale({scale, scale, scale});
  auto* s = holder->sceneObject()->AddComponent<engine::UISprite>();
  s->SetAtlas(PanelResources::uiAtlas());
  // Shows the first frame at once: the prefix "Run" needs a sprite called "Run00" in the atlas.
  s->SetSpriteName(prefix + "00");
  s->SetType(engine::UISprite::Type::Simple);
  s->SetDepth(depth);
  s->MakePixelPerfect();
  auto* animation = holder->sceneObject()->AddComponent<engine::UISpriteAnimation>();
  animation->SetFramesPerSecond(fps);
  animation->SetNamePrefix(prefix);
  animation->SetLoop(true);
  return s;
}

// --- textures ---

engine::UITexture* WidgetEx::CreateTexture(engine::Transform* t, int depth, const Rect& rect,
                                           std::shared_ptr<engine::Texture2D> texture) {
  auto* s = Child<engine::UITexture>(t, "T");
  s->SetDepth(depth);
  s->SetRect(rect);
  // A null texture leaves the widget in place at its rectangle, ready for a picture assigned
  // later.
  if (texture) s->SetTexture(std::move(texture));
  return s;
}

engine::UITexture* WidgetEx::CreateTexture(engine::Transform* t, int depth, const Rect& rect,
                                           std::shared_ptr<engine::Texture2D> texture, const Rect& uv) {
  auto* s = CreateTexture(t, depth, rect, std::move(texture));
  s->SetUvRect(uv);
  return s;
}

// Without a texture the widget becomes a square of side max, so call this again once the picture
// is assigned to get its real proportions.
void WidgetEx::ResizeSimpleTexture(engine::UITexture* s, float max) {
  const engine::Texture2D* texture = s->texture().get();
  FitLongerSide(s, texture ? texture->width() : 0, texture ? texture->height() : 0, max);
}

// --- labels ---

// Dynamic fonts carry the shadow; bitmap fonts have no effect and a letter spacing of 2.
engine::UILabel* WidgetEx::MakeLabel(engine::Transform* t, int depth, int fontSize, const Rect& rect,
                                     const std::shared_ptr<engine::Font>& font, bool dynamic) {
  // The dynamic flag is not derived from the font; each caller has to pass the value that matches
  // the font it hands in.
  auto* label = Child<engine::UILabel>(t, "L");
  label->SetRect(rect);
  label->SetFont(font);
  label->SetDepth(depth);
  label->SetFontSize(fontSize);
  if (dynamic) {
    // The offset steps up with the size: 26 gives 2, 28 gives 3.
    const float offset = ShadowOffset(fontSize);
    label->SetEffect(engine::UILabel::Effect::Shadow, {offset, offset}, SHADOW_COLOR);
  } else {
    // The current vertical spacing is passed back in, so only the gap between letters changes.
    label->SetSpacing(LETTER_SPACING, label->spacingY());
  }
  return label;
}

engine::UILabel* WidgetEx::CreateLabel(engine::Transform* t, int depth, int fontSize, const Rect& rect) {
  return MakeLabel(t, depth, fontSize, rect, PanelResources::fontDynamicRegular(), true);
}

engine::UILabel* WidgetEx::CreateBoldLabel(engine::Transform* t, int depth, int fontSize, const Rect& rect) {
  return MakeLabel(t, depth, fontSize, rect, PanelResources::fontDynamicArcade(), true);
}

// The label covers w as it is sized now; w has to have its final rectangle before the title is
// made.
engine::UILabel* WidgetEx::CreateTitleLabel(engine::Widget* w, int depth) {
  return MakeLabel(w->transform(), depth, 36, FullRect(w), PanelResources::fontTextureHeadTitle(), false);
}

engine::UILabel* WidgetEx::CreateNormalLabel(engine::Transform* t, int depth, int fontSize,
                                             const Rect& rect) {
  return MakeLabel(t, depth, fontSize, rect, PanelResources::fontTextureNormalText(), false);
}

engine::UILabel* WidgetEx::CreateNormalBoldLabel(engine::Transform* t, int depth, int fontSize,
                                                 const Rect& rect) {
  return MakeLabel(t, depth, fontSize, rect, PanelResources::fontTextureNormalBoldText(), false);
}

engine::UILabel* WidgetEx::CreateHeaderLabel(engine::Transform* t, int depth, int fontSize,
                                             const Rect& rect) {
  return MakeLabel(t, depth, fontSize, rect, PanelResources::fontTextureHeadTitle(), false);
}

// Switching markup off here also steers SetOutsideText, which reads this flag and then hands the
// text over unescaped.
engine::UILabel* WidgetEx::CreatePlainLabel(engine::Transform* t, int depth, int fontSize, const Rect& rect) {
  auto* label = CreateNormalLabel(t, depth, fontSize, rect);
  label->SetSupportEncoding(false);
  return label;
}

void WidgetEx::SetOutsideText(engine::UILabel* label, std::string_view text, std::string_view color) {
  std::string safe = HexColors::EscapeMarkup(text);
  // Escaping has to come before wrapping, or the colour tags added here would be escaped as well.
  // On a label without markup the colour is dropped, because its tags would appear as text.
  if (!color.empty() && label->supportEncoding()) safe = HexColors::Wrap(safe, color);
  // A label without markup gets the original text, as the escaped form would show its escapes to
  // the player.
  label->SetText(label->supportEncoding() ? std::move(safe) : std::string(text));
}

// --- inputs, sliders, toggles ---

engine::UIInput* WidgetEx::CreateInput(engine::Transform* t, int depth, const Rect& rect,
                                       const std::string& bg) {
  engine::UISprite* sprite = CreateSlicedSprite(t, depth, bg, rect);
  AttackCollider(sprite);
  engine::UILabel* label =
      CreateLabel(sprite->transform(), depth + 1, 26, ShrinkRect(sprite, PanelBase::_BORDER_GAP));
  label->SetAlignment(engine::UILabel::Alignment::Left);
  const Rect labelRect = ShrinkRect(sprite, PanelBase::_BORDER_GAP);
  // Changing the pivot moves the rectangle relative to the origin, so the same rectangle is set
  // again afterwards. The label keeps its area and is anchored at its left edge.
  label->SetPivot(engine::Pivot::Left);
  label->SetRect(labelRect);
  label->SetSupportEncoding(true);
  label->SetMaxLineCount(1);
  // The input shares the object with the background and its collider, so the whole field takes the
  // touch and not just the text.
  auto* input = sprite->sceneObject()->AddComponent<engine::UIInput>();
  input->SetLabel(label);
  input->SetCharacterLimit(INPUT_CHARACTER_LIMIT);
  input->SetInputType(engine::UIInput::InputType::Standard);
  // The handler holds the label by plain pointer, so the label must stay alive as long as the
  // input can submit.
  input->onSubmit.Add([label](const std::string&) { label->SetSupportEncoding(true); });
  // Comes after SetLabel, because SetInputValue switches markup on through the input's label.
  SetInputValue(input, "");
  return input;
}

// Markup is switched on after the value is set, so the label ends up with it whatever SetValue
// does to that flag. An input without a label only gets the value.
void WidgetEx::SetInputValue(engine::UIInput* input, const std::string& text) {
  input->SetValue(text);
  if (input->label()) input->label()->SetSupportEncoding(true);
}

engine::UISlider* WidgetEx::CreateSlider(engine::Transform* t, int depth, const Rect& rect) {
  engine::UISprite* bg = CreateSlicedSprite(t, depth, "PanelStyle10", rect);
  // The collider belongs to the background, so the whole track reacts and not only the filled
  // part.
  AttackCollider(bg);
  engine::UISprite* fg =
      CreateSlicedSprite(bg->transform(), depth + 1, "PanelStyle4", ShrinkRect(bg, PanelBase::_PANEL_BORDER));
  fg->SetColor(HexColors::hexToColor(HexColors::GREEN));
  auto* slider = bg->sceneObject()->AddComponent<engine::UISlider>();
  slider->SetFillDirection(engine::UIProgressBar::FillDirection::LeftToRight);
  slider->SetForeground(fg);
  return slider;
}

// The background must have its final size, since collider and mark are both fitted to it here. The
// component goes on the background's object, next to the collider.
engine::UIToggle* WidgetEx::MakeToggle(engine::UISprite* bg, int depth, const std::string& fg, bool sliced) {
  AttackCollider(bg);
  engine::UISprite* mark = sliced ? CreateSlicedSprite(bg->transform(), depth + 1, fg, FullRect(bg))
                                  : CreateSimpleSprite(bg->transform(), depth + 1, fg);
  // A simple mark was created at its atlas size, so it is stretched to the background here and
  // does not keep its own proportions.
  mark->SetDimensions(bg->width(), bg->height());
  auto* toggle = bg->sceneObject()->AddComponent<engine::UIToggle>();
  toggle->SetActiveSprite(mark);
  // Set after the mark is attached, so that a new toggle starts switched off with its mark in the
  // matching state.
  toggle->SetValue(false);
  return toggle;
}

engine::UIToggle* WidgetEx::CreateSimpleToggle(engine::Transform* t, int depth, const Rect& rect,
                                               const std::string& bg, const std::string& fg) {
  engine::UISprite* back = CreateSimpleSprite(t, depth, bg);
  // Replaces the atlas size the sprite was created with, and has to precede MakeToggle, which
  // copies the background's size to the mark.
  back->SetRect(rect);
  return MakeToggle(back, depth, fg, false);
}

engine::UIToggle* WidgetEx::CreateSlicedToggle(engine::Transform* t, int depth, const Rect& rect,
                                               const std::string& bg, const std::string& fg) {
  return MakeToggle(CreateSlicedSprite(t, depth, bg, rect), depth, fg, true);
}

// --- buttons ---

engine::UISprite* WidgetEx::ButtonSprite(const engine::UIButton* b) {
  // Works because CreateButton adds the button to the sprite's own object. The helpers here use
  // the result without a null check, so a button passed to them must have a sprite on its object.
  return b->sceneObject()->GetComponent<engine::UISprite>();
}

void WidgetEx::SetIsEnabled(engine::UIButton* button, bool isEnabled) {
  const glm::vec4 tint = isEnabled ? WHITE : DISABLED_TINT;
  engine::SceneObject* own = button->sceneObject();
  for (auto* widget : own->GetComponentsInChildren<engine::Widget>(true)) {
    // The search also covers the button's own object; skipping it leaves the background out of the
    // tinting.
    if (widget->sceneObject() == own) continue;
    // Textures and bare widgets inside the button keep their colour in either state.
    if (dynamic_cast<engine::UISprite*>(widget) || dynamic_cast<engine::UILabel*>(widget))
      widget->SetColor(tint);
  }
  // The background keeps its colour: the button's own disabled tint is its normal one.
  button->SetDisabledColor(button->defaultColor());
  // Comes last, so that the disabled colour is already in place when the state changes.
  button->SetIsEnabled(isEnabled);
}

engine::UIButton* WidgetEx::CreateButton(engine::Transform* t, int depth, const Rect& rect) {
  return CreateButton(t, depth, rect, "PanelStyle4", "PanelStyle10");
}

engine::UIButton* WidgetEx::CreateButton(engine::Transform* t, int depth, const Rect& rect,
                                         const std::string& bg, const std::string& fg) {
  engine::UISprite* sprite = CreateSlicedSprite(t, depth, bg, rect);
  AttackCollider(sprite);
  auto* button = sprite->sceneObject()->AddComponent<engine::UIButton>();
  button->SetTweenTarget(sprite);
  // Here fg names the background shown while the button is held down, not a picture on top of it.
  button->SetPressedSprite(fg);
  button->SetDisabledColor(button->defaultColor());
  return button;
}

engine::UIButton* WidgetEx::CreateButtonWithPrice(engine::Transform* t, int depth, int price,
                                                  const Rect& rect) {
  return CreateButtonWithPrice(t, depth, price, rect, "PanelStyle4", "PanelStyle10");
}

engine::UIButton* WidgetEx::CreateButtonWithPrice(engine::Transform* t, int depth, int price,
                                                  const Rect& rect, const std::string& bg,
                                                  const std::string& fg) {
  engine::UIButton* button = CreateButton(t, depth, rect, bg, fg);
  engine::UISprite* sprite = ButtonSprite(button);
  // The icon's centre lies 33 to the right of the left edge: on a button 200 wide that is x = -67.
  engine::UISprite* coins =
      CreateSimpleSprite(sprite->transform(), depth + 1, "IconCoins", 0.f, {-rect.width / 2.f + 33.f, 0.f});
  // The fixed size replaces the atlas size. At 40 wide around 33, the icon ends 53 from the left
  // edge, which is the 53 in the label's left inset below; change these numbers together.
  coins->SetDimensions(40, 38);
  engine::UILabel* label = CreateNormalLabel(
      sprite->transform(), depth + 2, 28,
      ShrinkRect(sprite, PanelBase::_PANEL_BORDER + 53.f, float(PanelBase::_PANEL_BORDER), 0.f, 0.f));
  label->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  label->SetText(std::to_string(price));
  return button;
}

engine::UIButton* WidgetEx::CreateButtonWithIconLabel(engine::Transform* t, int depth, const Rect& rect,
                                                      const std::string& bg, const std::string& fg,
                                                      const std::string& icon, const std::string& text,
                                                      std::function<void()> action) {
  constexpr float CAPTION_HEIGHT = 38.f;
  engine::UIButton* button = CreateButton(t, depth, rect, bg, fg);
  engine::UISprite* sprite = ButtonSprite(button);
  engine::UILabel* caption = CreateNormalLabel(sprite->transform(), depth + 1, 26,
                                               ShrinkBottom(sprite, 0.f, 0.f, 0.f, CAPTION_HEIGHT));
  caption->SetColor(HexColors::hexToColor(HexColors::YELLOW));
  caption->SetText(text);
  // Raising the icon by half the caption height centres it in the space above the caption. On a
  // button 138 high that space runs from -31 to 69, with its middle at 19.
  engine::UISprite* image =
      CreateSimpleSprite(sprite->transform(), depth + 2, icon, 0.f, {0.f, CAPTION_HEIGHT / 2.f});
  // What remains above the caption, less a gap at top and bottom. The button must be taller than
  // the caption plus both gaps, or this is no longer positive.
  const int height = sprite->height() - int(CAPTION_HEIGHT) - 2 * PanelBase::_BORDER_GAP;
  const engine::UISpriteData* data = image->sprite();
  // The width follows the sprite's proportions: at height 60 an 80 x 40 sprite becomes 120 wide.
  // It is not limited by the button's width. Without sprite data the icon is a square.
  const int width = data && data->height > 0
                        ? int(std::lround(float(height) * float(data->width) / float(data->height)))
                        : height;
  image->SetDimensions(width, height);
  // The handler owns the action, so the caller need not keep it. The click sounds before the
  // action runs, and an empty action leaves just the sound.
  button->onClick.Add([action = std::move(action)] {
    VEAudioPlayer::PlayUIClick();
    if (action) action();
  });
  return button;
}

engine::UISprite* WidgetEx::CreateButtonIcon(engine::UIButton* b, const std::string& icon) {
  return CreateButtonIcon(b, icon, 0.f);
}

// The depth comes from the button's background, so no counter is passed in. CreateButtonLabel
// derives its depth the same way.
engine::UISprite* WidgetEx::CreateButtonIcon(engine::UIButton* b, const std::string& icon, float height) {
  engine::UISprite* sprite = ButtonSprite(b);
  return CreateSimpleSprite(sprite->transform(), sprite->depth() + 1, icon, height);
}

engine::UILabel* WidgetEx::CreateButtonLabel(engine::UIButton* b) {
  engine::UISprite* sprite = ButtonSprite(b);
  return CreateNormalLabel(sprite->transform(), sprite->depth() + 1, 28,
                           ShrinkRect(sprite, PanelBase::_BORDER_GAP));
}

// Fits buttons whose content is centred: children keep their size and height position and only
// move to x = 0. The coins of a price button would lose their place at the left edge.
void WidgetEx::ResizeButton(engine::UIButton* b, const Rect& rect) {
  engine::UISprite* sprite = ButtonSprite(b);
  sprite->SetRect(rect);
  // Has to follow SetRect, since the collider takes the widget's current size.
  ReCalcCollider(sprite);
  engine::SceneObject* own = b->sceneObject();
  // Changes x alone, so an icon raised above a caption stays raised. The zero is relative to the
  // direct parent.
  auto centreX = [](engine::Component* c) {
    glm::vec3 p = c->transform()->localPosition();
    p.x = 0.f;
    c->transform()->SetLocalPosition(p);
  };
  // Only the first label found is centred, and none if that one sits on the button's own object.
  // Centring the button's object itself would undo the x just set by SetRect. The sprites below
  // are all centred, with the same exception.
  auto labels = own->GetComponentsInChildren<engine::UILabel>(true);
  if (!labels.empty() && labels.front()->sceneObject() != own) centreX(labels.front());
  for (auto* s : own->GetComponentsInChildren<engine::UISprite>(true))
    if (s->sceneObject() != own) centreX(s);
}

// --- scroll views ---

engine::Transform* WidgetEx::CreateScrollView(engine::Widget* w) {
  engine::Transform* view = TransformEx::CreateChild(w->transform(), "ScrollView");
  const engine::UIPanel* enclosing = engine::UIPanel::Find(w->sceneObject());
  auto* panel = view->sceneObject()->AddComponent<engine::UIPanel>();
  // One above the enclosing panel, so the list is ordered over the panel it lies in; 1 when there
  // is none.
  panel->SetDepth(enclosing ? enclosing->depth() + 1 : 1);
  panel->SetClipping(engine::UIPanel::Clipping::SoftClip);
  panel->SetClipSoftness({0.f, 0.f});
  panel->SetClipOffset({0.f, 0.f});
  // The region is centred on the view and copies the size of w now; after a resize of w it has to
  // be set again.
  panel->SetClipRegion({0.f, 0.f}, {float(w->width()), float(w->height())});
  auto* scroll = view->sceneObject()->AddComponent<engine::UIScrollView>();
  scroll->SetMovement(engine::UIScrollView::Movement::Vertical);
  return view;
}

// The item gets no draw depth here, only its rectangle. Its collider catches the touch, and the
// drag component passes the movement on to the list.
engine::Widget* WidgetEx::CreateScrollViewItem(engine::Transform* t, const Rect& rect,
                                               engine::Transform* sv) {
  auto* item = Child<engine::Widget>(t, "C");
  item->SetRect(rect);
  AttackCollider(item);
  auto* drag = item->sceneObject()->AddComponent<engine::UIDragScrollView>();
  // The scroll view is looked up on the object of sv itself, so pass the transform returned by
  // CreateScrollView, not a child of it. With a null sv no scroll view is assigned here.
  if (sv) drag->SetScrollView(sv->sceneObject()->GetComponent<engine::UIScrollView>());
  return item;
}
