/*
 * Turns UTF-8 text with optional markup into positioned, coloured quads. Resolve decodes the text
 * and strips the tags, leaving one styled character per code point; LayoutText breaks these into
 * lines, measures them and then places the glyphs. The origin is the top left corner of the block
 * with y pointing up, so lines run into negative y. The breaking pass requests every glyph that is
 * placed later, so the atlas no longer grows once quads take their texture coordinates.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string>

#include "engine/ui/Font.h"

namespace engine {
namespace {

struct Character {
  char32_t code;
  glm::vec4 color;
  bool bold = false;
  bool underline = false;
};

// Whether text[i..] starts with the ASCII tag.
bool StartsWith(const std::u32string& text, size_t i, std::string_view tag) {
  if (i + tag.size() > text.size()) return false;
  for (size_t k = 0; k < tag.size(); ++k)
    if (text[i + k] != char32_t(tag[k])) return false;
  return true;
}

int HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  return -1;
}

// Reads a colour tag "[RRGGBB]" or "[RRGGBBAA]" starting at text[i]; the tag's length, or 0.
size_t ColorTag(const std::u32string& text, size_t i, glm::vec4& color) {
  // For "[FF8000]" at i = 0 the bracket is found at index 7, the channels become 255, 128, 0 with
  // alpha 255, and the result is 8. On 0 the colour is left unset and the text stays as typed.
  for (size_t digits : {size_t(6), size_t(8)}) {
    if (i + digits + 1 >= text.size() || text[i + digits + 1] != U']') continue;
    int channel[4] = {0, 0, 0, 255};
    bool ok = true;
    for (size_t d = 0; d < digits && ok; d += 2) {
      const int high = HexValue(text[i + 1 + d]), low = HexValue(text[i + 2 + d]);
      ok = high >= 0 && low >= 0;
      channel[d / 2] = high * 16 + low;
    }
    if (!ok) continue;
    color = glm::vec4(channel[0], channel[1], channel[2], channel[3]) / 255.f;
    return digits + 2;
  }
  return 0;
}

std::vector<Character> Resolve(std::string_view utf8, const TextStyle& style) {
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<Character> out;
  // The style's colour stays at the bottom, so back() is valid even after surplus "[-]" tags.
  std::vector<glm::vec4> colors{style.color};
  bool bold = false, underline = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (style.markup && text[i] == U'[') {
      // A doubled bracket stands for one literal "[".
      if (i + 1 < text.size() && text[i + 1] == U'[') {
        out.push_back({U'[', colors.back(), bold, underline});
        ++i;
        continue;
      }
      struct Switch {
        std::string_view tag;
        bool* flag;
        bool value;
      };
      const Switch switches[] = {{"[b]", &bold, true},
                                 {"[/b]", &bold, false},
                                 {"[u]", &underline, true},
                                 {"[/u]", &underline, false}};
      bool switched = false;
      for (const Switch& sw : switches)
        if (!switched && StartsWith(text, i, sw.tag)) {
          *sw.flag = sw.value;
          // One less than the tag's length, as the loop's own step adds the last character.
          i += sw.tag.size() - 1;
          switched = true;
        }
      if (switched) continue;
      if (i + 2 < text.size() && text[i + 1] == U'-' && text[i + 2] == U']') {
        if (colors.size() > 1) colors.pop_back();
        i += 2;
        continue;
      }
      glm::vec4 tag;
      if (const size_t length = ColorTag(text, i, tag)) {
        // The tag replaces the colour but multiplies the style's alpha, so fading the style fades
        // tagged text too: 0.5 with a tag alpha of 0.4 gives 0.2.
        colors.push_back(glm::vec4(tag.r, tag.g, tag.b, tag.a * style.color.a));
        i += length - 1;
        continue;
      }
    }
    out.push_back({text[i], colors.back(), bold, underline});
  }
  return out;
}

}  // namespace

// Appends one code point, at most U+10FFFF, as one to four bytes: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes the lead byte announces, or -1 when it cannot start a
    // character.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    char32_t code = extra == 0   ? byte
                    : extra == 1 ? (byte & 0x1F)
                    : extra == 2 ? (byte & 0x0F)
                                 : (byte & 0x07);
    // A sequence cut off by the end of the text is invalid.
    bool valid = extra >= 0 && i + size_t(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t SMALLEST[4] = {0, 0x80, 0x800, 0x10000};
    if (valid && (code < SMALLEST[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
      valid = false;
    if (!valid) {
      out.push_back(U'\uFFFD');
      // Skips only one byte, so a valid character after a broken lead survives: C3 41 gives U+FFFD
      // and "A".
      ++i;
      continue;
    }
    out.push_back(code);
    i += size_t(extra) + 1;
  }
  return out;
}

TextLayout LayoutText(Font& font, std::string_view text, const TextStyle& style) {
  const std::vector<Character> characters = Resolve(text, style);
  const float scale = style.fontSize / float(font.pixelSize());
  const float lineHeight = std::max(font.lineHeight() * scale, style.fontSize);
  const float lineStep = lineHeight + style.lineSpacing;

  // Break into lines: at line feeds, and at the last space before the width runs out.
  struct Line {
    size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  auto advanceOf = [&](size_t i) {
    // Letter spacing is in output units, so it is not scaled.
    float a = font.GetGlyph(characters[i].code).advance * scale + style.letterSpacing;
    if (i > 0) a += font.Kerning(characters[i - 1].code, characters[i].code) * scale;
    return a;
  };
  // Each pass makes one line. Empty text still gives one line, and a final line feed adds an empty
  // one.
  for (size_t begin = 0;;) {
    float width = 0.f, widthAtSpace = 0.f;
    size_t end = begin, lastSpace = SIZE_MAX, next = SIZE_MAX;
    for (; end < characters.size(); ++end) {
      if (characters[end].code == U'\n') {
        next = end + 1;
        break;
      }
      const float a = advanceOf(end);
      if (style.maxWidth > 0.f && width + a > style.maxWidth && end > begin) {
        if (lastSpace != SIZE_MAX) {  // break at the last space, which is dropped
          end = lastSpace;
          width = widthAtSpace;
          next = lastSpace + 1;
        } else {  // one long word: break inside it
          next = end;
        }
        break;
      }
      if (characters[end].code == U' ') {
        lastSpace = end;
        widthAtSpace = width;
      }
      width += a;
    }
    lines.push_back({begin, end, width});
    if (next == SIZE_MAX) break;  // the text ended
    begin = next;
  }
  // Cut before measuring, so dropped lines do not count in the size.
  if (style.maxLines > 0 && int(lines.size()) > style.maxLines) lines.resize(size_t(style.maxLines));

  TextLayout layout;
  layout.lineCount = int(lines.size());
  for (const Line& line : lines) layout.size.x = std::max(layout.size.x, line.width);
  layout.size.y =
      lines.empty() ? 0.f : lineHeight * float(lines.size()) + style.lineSpacing * float(lines.size() - 1);
  // Bold is the same quad drawn again, shifted sideways: 2 units at size 48, never less than 1.
  // The advance stays the same, so bold does not alter line breaks.
  const float boldShift = std::max(1.f, style.fontSize / 24.f);
  const float underlineThickness = std::max(1.f, style.fontSize / 14.f);
  const glm::vec2 solid = font.solidUv();

  std::vector<GlyphQuad> glyphs;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    // Lines are aligned within the widest line, not maxWidth: centred in 50, a line of 30 starts
    // at 10.
    float penX = style.alignment == TextAlignment::Left     ? 0.f
                 : style.alignment == TextAlignment::Center ? (layout.size.x - line.width) * 0.5f
                                                            : layout.size.x - line.width;
    const float baseline = -(float(n) * lineStep) - font.ascender() * scale;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Character& character = characters[i];
      const Font::Glyph& glyph = font.GetGlyph(character.code);
      if (i > line.begin) penX += font.Kerning(characters[i - 1].code, character.code) * scale;
      const float advance = glyph.advance * scale + style.letterSpacing;
      if (glyph.size.x > 0.f) {
        GlyphQuad quad;
        quad.min = {penX + glyph.bearing.x * scale, baseline + (glyph.bearing.y - glyph.size.y) * scale};
        quad.max = {quad.min.x + glyph.size.x * scale, baseline + glyph.bearing.y * scale};
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.color = character.color;
        glyphs.push_back(quad);
        if (character.bold) {
          quad.min.x += boldShift;
          quad.max.x += boldShift;
          glyphs.push_back(quad);
        }
      }
      // Outside the size test above, so spaces are underlined too. Each bar spans the full
      // advance, letter spacing included, to meet the next one.
      if (character.underline) {
        GlyphQuad bar;
        const float top = baseline - underlineThickness;
        bar.min = {penX, top - underlineThickness};
        bar.max = {penX + advance, top};
        bar.uvMin = bar.uvMax = solid;
        bar.color = character.color;
        glyphs.push_back(bar);
      }
      penX += advance;
    }
  }
  if (style.shadow) {
    for (GlyphQuad quad : glyphs) {
      // A positive shadowOffset.y moves the shadow down, hence the sign change.
      const glm::vec2 offset(style.shadowOffset.x, -style.shadowOffset.y);
      quad.min += offset;
      quad.max += offset;
      quad.color = glm::vec4(glm::vec3(style.shadowColor), style.shadowColor.a * quad.color.a);
      layout.quads.push_back(quad);
    }
  }
  // The glyphs follow all the shadows, so drawing in order puts no shadow over a neighbouring
  // letter.
  layout.quads.insert(layout.quads.end(), glyphs.begin(), glyphs.end());
  return layout;
}

}  // namespace engine
