#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  float fontSize = 26.f;      // line height in interface units is about this
  float letterSpacing = 0.f;  // extra units between characters
  float lineSpacing = 0.f;    // extra units between lines
  TextAlignment alignment = TextAlignment::Left;
  float maxWidth = 0.f;  // wraps at spaces beyond it; 0: no wrapping
  int maxLines = 0;      // lines past it are dropped; 0: no limit
  bool markup = false;   // reads colour markup (see below)
  glm::vec4 color{1.f};
  bool shadow = false;
  glm::vec2 shadowOffset{2.f, 2.f};  // right and down
  glm::vec4 shadowColor{0.2f, 0.2f, 0.2f, 1.f};
};

struct GlyphQuad {
  glm::vec2 min{0.f}, max{0.f};  // interface units, y up, origin at the top left of the text block
  glm::vec2 uvMin{0.f}, uvMax{0.f};
  glm::vec4 color{1.f};
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // shadows first, so the text draws over them
  glm::vec2 size{0.f};           // width of the widest line, height of all lines
  int lineCount = 0;
};

// Lays out UTF-8 text. With markup, "[RRGGBB]" or "[RRGGBBAA]" sets the colour (its alpha multiplies
// the style's), "[-]" goes back to the colour before, "[b]" .. "[/b]" draws bold (each glyph twice, a
// little apart), "[u]" .. "[/u]" underlines, "[[" is one literal '[', and any other '[' is literal;
// "\n" breaks the line. Invalid UTF-8 shows as the replacement character.
TextLayout LayoutText(Font& font, std::string_view text, const TextStyle& style);

// The characters of UTF-8 text; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
