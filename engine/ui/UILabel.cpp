/*
 * Lays text out on demand and turns the result into quads. Setters store a value and mark the
 * layout stale; Refresh rebuilds it when drawing or measuring asks, and the overflow mode decides
 * whether the widget, the number of lines or the font size gives way. Style supplies the settings
 * of each layout, so measuring and drawing agree. Fill places the cached quads in the rectangle
 * and applies alpha there, so fading needs no new layout.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

void UILabel::SetFont(std::shared_ptr<Font> font) {
  _font = std::move(font);
  _dirty = true;
}

void UILabel::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _dirty = true;
}

void UILabel::SetFontSize(int size) {
  _fontSize = std::max(1, size);
  _dirty = true;
}

void UILabel::SetSpacing(float letter, float line) {
  _spacingX = letter;
  _spacingY = line;
  _dirty = true;
}

void UILabel::SetAlignment(Alignment alignment) {
  _alignment = alignment;
  _dirty = true;
}

void UILabel::SetOverflow(Overflow overflow) {
  _overflow = overflow;
  _dirty = true;
}

void UILabel::SetMaxLineCount(int lines) {
  _maxLines = std::max(0, lines);
  _dirty = true;
}

void UILabel::SetSupportEncoding(bool markup) {
  _markup = markup;
  _dirty = true;
}

void UILabel::SetEffect(Effect effect, glm::vec2 distance, glm::vec4 color) {
  _effect = effect;
  _effectDistance = distance;
  _effectColor = color;
  _dirty = true;
}

TextStyle UILabel::Style(float fontSize, float maxWidth, int maxLines) const {
  TextStyle style;
  style.fontSize = fontSize;
  style.letterSpacing = _spacingX;
  style.lineSpacing = _spacingY;
  style.maxWidth = maxWidth;
  style.maxLines = maxLines;
  style.markup = _markup;
  style.color = color();  // markup colours replace it; their alpha multiplies its alpha
  style.shadow = _effect == Effect::Shadow;
  style.shadowOffset = _effectDistance;
  style.shadowColor = _effectColor;
  Alignment alignment = _alignment;
  if (alignment == Alignment::Automatic) {
    const float column = pivotOffset().x;
    // A pivot column of 0 aligns left, 0.5 centres and 1 aligns right.
    alignment = column < 0.25f ? Alignment::Left : column > 0.75f ? Alignment::Right : Alignment::Center;
  }
  style.alignment = alignment == Alignment::Left    ? TextAlignment::Left
                    : alignment == Alignment::Right ? TextAlignment::Right
                                                    : TextAlignment::Center;
  return style;
}

void UILabel::Refresh() {
  // Clears the quads of an earlier font; SetFont marks the label stale again when one arrives.
  if (!_font) {
    _layout = {};
    _finalSize = float(_fontSize);
    _dirty = false;
    return;
  }
  // Even an unchanged label lays out again when the atlas size differs, because its quads hold
  // texture coordinates for the old size.
  if (!_dirty && _atlasWidth == _font->atlas().width() && _atlasHeight == _font->atlas().height()) return;
  const float size = float(_fontSize);
  switch (_overflow) {
    case Overflow::ResizeFreely: {
      _layout = LayoutText(*_font, _text, Style(size, 0.f, _maxLines));
      _finalSize = size;
      // Resizing calls back into OnDimensionsChanged; the layout is already the new one.
      SetDimensions(int(std::ceil(_layout.size.x)), int(std::ceil(_layout.size.y)));
      break;
    }
    case Overflow::ResizeHeight: {
      _layout = LayoutText(*_font, _text, Style(size, float(width()), _maxLines));
      _finalSize = size;
      SetHeight(int(std::ceil(_layout.size.y)));
      break;
    }
    case Overflow::ClampContent: {
      // Only whole lines that fit the height.
      TextLayout probe = LayoutText(*_font, "A", Style(size, 0.f, 1));
      const float line = std::max(1.f, probe.size.y + _spacingY);
      // The spacing is added to the height because no gap follows the last line. With a probe
      // height of 30, spacing 2 and height 100, floor(102 / 32) gives 3 lines. At least one line
      // is kept, even in a rectangle too low for it.
      int fitting = std::max(1, int(std::floor((float(height()) + _spacingY) / line)));
      if (_maxLines > 0) fitting = std::min(fitting, _maxLines);
      _layout = LayoutText(*_font, _text, Style(size, float(width()), fitting));
      _finalSize = size;
      break;
    }
    case Overflow::ShrinkContent: {
      // Tries the full size and then one unit less each time, down to 1, where the result is taken
      // even if it does not fit. Each try has no line limit, so lineCount shows the true number of
      // lines; only the accepted size is laid out again with the limit if it still has too many.
      float tried = size;
      for (;;) {
        TextStyle style = Style(tried, float(width()), 0);
        TextLayout layout = LayoutText(*_font, _text, style);
        const bool fits = layout.size.y <= float(height()) + 0.01f &&
                          layout.size.x <= float(width()) + 0.01f &&
                          (_maxLines == 0 || layout.lineCount <= _maxLines);
        if (fits || tried <= 1.f) {
          if (_maxLines > 0 && layout.lineCount > _maxLines)
            layout = LayoutText(*_font, _text, Style(tried, float(width()), _maxLines));
          _layout = std::move(layout);
          break;
        }
        tried = std::max(1.f, tried - 1.f);
      }
      _finalSize = tried;
      break;
    }
  }
  _atlasWidth = _font->atlas().width();
  _atlasHeight = _font->atlas().height();
  // Cleared last, because resizing the widget above can mark the label stale through
  // OnDimensionsChanged, and it would then lay out again on each use.
  _dirty = false;
}

glm::vec2 UILabel::printedSize() {
  Refresh();
  return _layout.size;
}

float UILabel::finalFontSize() {
  Refresh();
  return _finalSize;
}

glm::vec2 UILabel::CalculatePrintedSize(std::string_view text, float maxWidth) {
  if (!_font) return glm::vec2(0.f);
  // Measures at the set font size, not the shrunk one, and leaves the cached layout alone.
  return LayoutText(*_font, text, Style(float(_fontSize), maxWidth, _maxLines)).size;
}

const Texture2D* UILabel::mainTexture() const {
  return _font ? &_font->atlas() : nullptr;
}

void UILabel::MakePixelPerfect() {
  if (!_font) return;
  const glm::vec2 size = LayoutText(*_font, _text, Style(float(_fontSize), 0.f, _maxLines)).size;
  SetDimensions(int(std::ceil(size.x)), int(std::ceil(size.y)));
}

void UILabel::Fill(UIGeometry& geometry, float alpha) {
  Refresh();
  if (_layout.quads.empty()) return;
  const Rect r = localRect();
  // The layout's origin is the top left of the text block; place the block in the rectangle.
  const TextStyle style = Style(_finalSize, 0.f, 0);
  float left = r.xMin();
  // In a rectangle from -100 to 100, text 80 wide starts at -100 + 60 = -40.
  if (style.alignment == TextAlignment::Center) left = r.xMin() + (r.width - _layout.size.x) * 0.5f;
  if (style.alignment == TextAlignment::Right) left = r.xMax() - _layout.size.x;
  const float row = pivotOffset().y;  // 1 top, 0.5 middle, 0 bottom
  float top = r.yMax();
  if (row < 0.75f && row > 0.25f) top = r.yMax() - (r.height - _layout.size.y) * 0.5f;
  // The origin is the block's top, so bottom text starts its own height above the lower edge.
  if (row <= 0.25f) top = r.yMin() + _layout.size.y;
  const glm::vec2 origin(std::round(left), std::round(top));
  // Only alpha is applied here, as the quads already carry the label's colour from Style.
  const glm::vec4 tint(1.f, 1.f, 1.f, alpha);
  for (const GlyphQuad& quad : _layout.quads)
    geometry.AddQuad(origin + quad.min, origin + quad.max, quad.uvMin, quad.uvMax, quad.color * tint);
}

}  // namespace engine
