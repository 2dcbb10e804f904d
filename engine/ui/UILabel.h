#pragma once

#include <memory>
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

class Font;

// Text over the widget's rectangle. Lines wrap at the rectangle's width (except when resizing freely)
// and the block is placed in the rectangle by the alignment (horizontally) and the pivot's row
// (vertically: a top pivot puts the text at the top). The overflow mode says what happens when the text
// does not fit: shrink the font until it does, clamp (drop lines that do not fit), or resize the widget
// to the text (freely, or only its height).
class UILabel : public Widget {
 public:
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Alignment { Automatic, Left, Center, Right };  // Automatic follows the pivot's column
  enum class Effect { None, Shadow };

  const std::shared_ptr<Font>& font() const { return _font; }
  void SetFont(std::shared_ptr<Font> font);
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  int fontSize() const { return _fontSize; }
  void SetFontSize(int size);
  float spacingX() const { return _spacingX; }
  float spacingY() const { return _spacingY; }
  void SetSpacing(float letter, float line);
  Alignment alignment() const { return _alignment; }
  void SetAlignment(Alignment alignment);
  Overflow overflow() const { return _overflow; }
  void SetOverflow(Overflow overflow);
  int maxLineCount() const { return _maxLines; }  // 0: no limit
  void SetMaxLineCount(int lines);
  // Colour markup ("[RRGGBB]", "[-]", "[b]", "[u]"); off, a text shows its brackets as typed.
  bool supportEncoding() const { return _markup; }
  void SetSupportEncoding(bool markup);
  Effect effect() const { return _effect; }
  const glm::vec2& effectDistance() const { return _effectDistance; }
  const glm::vec4& effectColor() const { return _effectColor; }
  void SetEffect(Effect effect, glm::vec2 distance = {2.f, 2.f}, glm::vec4 color = {0.2f, 0.2f, 0.2f, 1.f});

  // The size the text takes after fitting (shrinking, clamping), in interface units.
  glm::vec2 printedSize();
  // The font size in use after shrinking.
  float finalFontSize();
  // The size the given text would print at this label's settings, wrapped at maxWidth (0: no wrapping).
  glm::vec2 CalculatePrintedSize(std::string_view text, float maxWidth = 0.f);

  const Texture2D* mainTexture() const override;
  void Fill(UIGeometry& geometry, float alpha) override;
  // Resizes the widget to the printed size of its text.
  void MakePixelPerfect() override;

 protected:
  void OnDimensionsChanged() override { _dirty = true; }
  void OnColorChanged() override { _dirty = true; }

 private:
  TextStyle Style(float fontSize, float maxWidth, int maxLines) const;
  void Refresh();

  std::shared_ptr<Font> _font;
  std::string _text;
  int _fontSize = 26;
  float _spacingX = 0.f, _spacingY = 0.f;
  Alignment _alignment = Alignment::Automatic;
  Overflow _overflow = Overflow::ShrinkContent;
  int _maxLines = 0;
  bool _markup = true;
  Effect _effect = Effect::None;
  glm::vec2 _effectDistance{2.f, 2.f};
  glm::vec4 _effectColor{0.2f, 0.2f, 0.2f, 1.f};

  bool _dirty = true;
  int _atlasWidth = 0, _atlasHeight = 0;  // the glyph coordinates are stale once the font's atlas grows
  TextLayout _layout;
  float _finalSize = 0.f;
};

}  // namespace engine
