#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/geometry/Rect.h"
#include "engine/ui/Widget.h"

namespace engine {
class Font;
class Texture2D;
class Transform;
class UIBoxCollider;
class UIButton;
class UIInput;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
class UIToggle;
}  // namespace engine

// Builds the interface in code: rectangles computed from a widget's own centre-origin rectangle, and
// creators of the standard widgets of the game's look. Every creator takes the draw depth of what it
// creates; the caller passes its running counter and advances it. Inner widgets of one call take the
// passed depth + 1 (+ 2) without advancing the caller's counter.
//
// Text from outside (nicknames, chat, room names) goes through SetOutsideText or CreatePlainLabel, so
// that it can never open, close or fake a colour.
class WidgetEx {
 public:
  static inline const glm::vec4 DISABLED_TINT{0.5f, 0.5f, 0.5f, 1.f};
  static inline const glm::vec4 SHADOW_COLOR{0.2f, 0.2f, 0.2f, 1.f};
  static constexpr int INPUT_CHARACTER_LIMIT = 128;

  // Rectangles, (x, y) the lower-left corner, in w's own space.
  static void SetWidgetRect(engine::Widget* w, const engine::Rect& rect);
  static void SetDimensions(engine::Widget* w, int width, int height);
  // Changes the pivot and keeps the widget's rectangle where it was (the origin moves instead).
  static void SetPivotInPlace(engine::Widget* w, engine::Pivot pivot);
  // A label pivoted and aligned to the left, covering the same rect.
  static void AlignLeftInPlace(engine::UILabel* label);
  // A rect given in `part`'s own space, moved into the space of the widget that holds `part`.
  static engine::Rect InParentSpace(const engine::Widget* part, engine::Rect rect);
  static engine::Rect FullRect(const engine::Widget* w);
  static engine::Rect ShrinkRect(const engine::Widget* w, float d);
  static engine::Rect ShrinkRect(const engine::Widget* w, float l, float r, float b, float t);
  static engine::Rect ShrinkMiddle(const engine::Widget* w, float width, float height);
  // The band below the top edge from t to tb down.
  static engine::Rect ShrinkTop(const engine::Widget* w, float l, float r, float tb, float t);
  // The band above the bottom edge from b to bt up.
  static engine::Rect ShrinkBottom(const engine::Widget* w, float l, float r, float b, float bt);
  // The band from l to lr right of the left edge.
  static engine::Rect ShrinkLeft(const engine::Widget* w, float l, float lr, float b, float t);
  // The band from r to rl left of the right edge.
  static engine::Rect ShrinkRight(const engine::Widget* w, float rl, float r, float b, float t);

  // Widgets and touch areas.
  static engine::Widget* CreateWidget(engine::Transform* t, int depth, const engine::Rect& rect);
  template <class T>
  static T* CreateWidget(engine::Transform* t, int depth, const engine::Rect& rect) {
    return CreateWidget(t, depth, rect)->sceneObject()->template AddComponent<T>();
  }
  static engine::UIBoxCollider* AttackCollider(engine::Widget* w);
  static void ReCalcCollider(engine::Widget* w);

  // Atlas sprites.
  static engine::UISprite* CreateSlicedSprite(engine::Transform* t, int depth, const std::string& sprite,
                                              const engine::Rect& rect);
  // At its atlas size with margins when height is 0, else sized by ResizeSimpleSprite.
  static engine::UISprite* CreateSimpleSprite(engine::Transform* t, int depth, const std::string& sprite,
                                              float height = 0.f, glm::vec2 pos = {0.f, 0.f});
  static void ResizeSimpleSprite(engine::UISprite* s, float max);
  static engine::UISprite* CreateAnimatedSprite(engine::Transform* t, int depth, const std::string& prefix,
                                                int fps, float scale);

  // Textures.
  static engine::UITexture* CreateTexture(engine::Transform* t, int depth, const engine::Rect& rect,
                                          std::shared_ptr<engine::Texture2D> texture = nullptr);
  static engine::UITexture* CreateTexture(engine::Transform* t, int depth, const engine::Rect& rect,
                                          std::shared_ptr<engine::Texture2D> texture, const engine::Rect& uv);
  static void ResizeSimpleTexture(engine::UITexture* s, float max);

  // Labels in the five fonts; the dynamic-font ones carry a shadow.
  static engine::UILabel* CreateLabel(engine::Transform* t, int depth, int fontSize,
                                      const engine::Rect& rect);
  static engine::UILabel* CreateBoldLabel(engine::Transform* t, int depth, int fontSize,
                                          const engine::Rect& rect);
  static engine::UILabel* CreateTitleLabel(engine::Widget* w, int depth);
  static engine::UILabel* CreateNormalLabel(engine::Transform* t, int depth, int fontSize,
                                            const engine::Rect& rect);
  static engine::UILabel* CreateNormalBoldLabel(engine::Transform* t, int depth, int fontSize,
                                                const engine::Rect& rect);
  static engine::UILabel* CreateHeaderLabel(engine::Transform* t, int depth, int fontSize,
                                            const engine::Rect& rect);
  // The shadow offset of a dynamic-font label of that size: 3 above 26, else 2.
  static float ShadowOffset(int fontSize) { return fontSize > 26 ? 3.f : 2.f; }

  // Outside text: a normal label with markup switched off, so brackets show as typed.
  static engine::UILabel* CreatePlainLabel(engine::Transform* t, int depth, int fontSize,
                                           const engine::Rect& rect);
  // Shows outside text on a markup label, escaped, optionally in one colour ("FFFF55").
  static void SetOutsideText(engine::UILabel* label, std::string_view text, std::string_view color = {});

  // Inputs, sliders, toggles.
  static engine::UIInput* CreateInput(engine::Transform* t, int depth, const engine::Rect& rect,
                                      const std::string& bg);
  static void SetInputValue(engine::UIInput* input, const std::string& text);
  static engine::UISlider* CreateSlider(engine::Transform* t, int depth, const engine::Rect& rect);
  static engine::UIToggle* CreateSimpleToggle(engine::Transform* t, int depth, const engine::Rect& rect,
                                              const std::string& bg, const std::string& fg);
  static engine::UIToggle* CreateSlicedToggle(engine::Transform* t, int depth, const engine::Rect& rect,
                                              const std::string& bg, const std::string& fg);

  // Buttons. The background keeps its colour when disabled; SetIsEnabled greys icons and captions.
  static void SetIsEnabled(engine::UIButton* button, bool isEnabled);
  static engine::UIButton* CreateButton(engine::Transform* t, int depth, const engine::Rect& rect);
  static engine::UIButton* CreateButton(engine::Transform* t, int depth, const engine::Rect& rect,
                                        const std::string& bg, const std::string& fg);
  static engine::UIButton* CreateButtonWithPrice(engine::Transform* t, int depth, int price,
                                                 const engine::Rect& rect);
  static engine::UIButton* CreateButtonWithPrice(engine::Transform* t, int depth, int price,
                                                 const engine::Rect& rect, const std::string& bg,
                                                 const std::string& fg);
  static engine::UIButton* CreateButtonWithIconLabel(engine::Transform* t, int depth,
                                                     const engine::Rect& rect, const std::string& bg,
                                                     const std::string& fg, const std::string& icon,
                                                     const std::string& text, std::function<void()> action);
  static engine::UISprite* CreateButtonIcon(engine::UIButton* b, const std::string& icon);
  static engine::UISprite* CreateButtonIcon(engine::UIButton* b, const std::string& icon, float height);
  static engine::UILabel* CreateButtonLabel(engine::UIButton* b);
  static void ResizeButton(engine::UIButton* b, const engine::Rect& rect);
  // The button's background sprite (its tint target).
  static engine::UISprite* ButtonSprite(const engine::UIButton* b);

  // Vertical scroll views.
  static engine::Transform* CreateScrollView(engine::Widget* w);
  static engine::Widget* CreateScrollViewItem(engine::Transform* t, const engine::Rect& rect,
                                              engine::Transform* sv);

 private:
  static engine::UILabel* MakeLabel(engine::Transform* t, int depth, int fontSize, const engine::Rect& rect,
                                    const std::shared_ptr<engine::Font>& font, bool dynamic);
  static engine::UIToggle* MakeToggle(engine::UISprite* bg, int depth, const std::string& fg, bool sliced);
};
