/*
 * Checks how the engine turns bytes into characters, characters into positioned and coloured
 * quads, and glyphs into atlas pixels. The layout tests share one font and pass a TextStyle to
 * LayoutText, then read the returned quads, size and line count. Expected widths are taken from a
 * first layout or compared loosely, so no test depends on exact glyph metrics. The atlas test
 * loads a font of its own, because it needs to watch the atlas grow from its starting height.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// The static local loads the font on the first call and hands the same pointer to later tests. A
// failed load would be kept too, which is why each layout test asserts the pointer before
// dereferencing it.
std::shared_ptr<Font> Sans() {
  static std::shared_ptr<Font> font = Font::Load(std::string(VE_TEST_DATA_DIR) + "/Fonts/DejaVuSans.ttf", 32);
  return font;
}

// The visible characters a layout draws, as a count of quads without shadows.
int GlyphCount(const TextLayout& layout, bool shadow) {
  // With a shadow each character yields two quads, so the total is halved; the flag has to match
  // the style the layout was made with.
  return shadow ? int(layout.quads.size()) / 2 : int(layout.quads.size());
}

}  // namespace

TEST(Utf8, DecodesCharactersAndReplacesWhatIsNotUtf8) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // Each rejected byte becomes its own U+FFFD: the overlong pair gives two and the three-byte
  // surrogate gives three. The literal "\xFF" "a" is split in two because a hex escape takes as
  // many hex digits as follow, and the 'a' would be read as part of it.
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xFF"
       "a",
       U"\uFFFDa"},                             // a byte that starts nothing
      {"\xC3", U"\uFFFD"},                      // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

TEST(TextLayout, MarkupColoursTextAndEscapedTextShowsAsTyped) {
  ASSERT_TRUE(Sans());
  TextStyle style;
  style.markup = true;
  // The half alpha makes the style's share visible: a tag with full alpha ends at 0.5, not 1.
  style.color = {1, 1, 1, 0.5f};
  struct Case {
    const char* text;
    int glyphs;
    glm::vec4 first, last;
  };
  const glm::vec4 base = style.color, red{1, 0, 0, 0.5f};
  // Glyph counts follow from which characters survive. "[FF0000]ab[-]c" draws a, b and c; in
  // "[[FF0000]a" the doubled bracket shows as one, leaving 8 characters of tag text plus the a, so
  // 9. Alpha byte 80 is 128, giving 128/255 * 0.5, about 0.25.
  const Case cases[] = {
      {"[FF0000]ab[-]c", 3, red, base},
      {"[FF000080]a",
       1,
       {1, 0, 0, 128.f / 255.f * 0.5f},
       {1, 0, 0, 128.f / 255.f * 0.5f}},  // tag alpha times the style's
      {"[[FF0000]a", 9, base, base},      // an escaped tag is plain text
      {"[XYZ]a", 6, base, base},          // not a tag: literal
      {"a[-][-]b", 2, base, base},        // closing past the start keeps the base
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayoutText(*Sans(), c.text, style);
    // Stops here on a wrong count, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(int(layout.quads.size()), c.glyphs) << c.text;
    EXPECT_EQ(layout.quads.front().color, c.first) << c.text;
    EXPECT_EQ(layout.quads.back().color, c.last) << c.text;
  }
  style.markup = false;
  EXPECT_EQ(int(LayoutText(*Sans(), "[FF0000]a", style).quads.size()), 9) << "markup off shows the tag";
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndHonoursLineLimits) {
  ASSERT_TRUE(Sans());
  TextStyle style;
  style.fontSize = 20;
  const float oneLine = LayoutText(*Sans(), "hello world", style).size.x;
  // Each word takes roughly half of the full line, so at 0.7 of it one word fits and two do not.
  style.maxWidth = oneLine * 0.7f;
  const TextLayout wrapped = LayoutText(*Sans(), "hello world", style);
  EXPECT_EQ(wrapped.lineCount, 2);
  // Eleven characters less the space leave ten quads.
  EXPECT_EQ(GlyphCount(wrapped, false), 10) << "the space at the break is dropped";
  EXPECT_LE(wrapped.size.x, style.maxWidth);

  // Without a space to break at, the word has to be cut between letters. It is nearly as wide as
  // oneLine, so a fifth of that width needs at least three lines.
  style.maxWidth = oneLine * 0.2f;
  EXPECT_GE(LayoutText(*Sans(), "helloworld", style).lineCount, 3) << "a word longer than the width breaks";

  style.maxWidth = 0;
  EXPECT_EQ(LayoutText(*Sans(), "a\nb\nc", style).lineCount, 3);
  // The limit cuts whole lines: the glyphs of b and c vanish from the quads, and lineCount reports
  // what is left rather than what the text asked for.
  style.maxLines = 1;
  const TextLayout limited = LayoutText(*Sans(), "a\nb\nc", style);
  EXPECT_EQ(limited.lineCount, 1);
  EXPECT_EQ(GlyphCount(limited, false), 1);
}

TEST(TextLayout, AlignmentShadowAndSize) {
  ASSERT_TRUE(Sans());
  TextStyle style;
  style.fontSize = 30;
  style.alignment = TextAlignment::Center;
  const TextLayout layout = LayoutText(*Sans(), "WWWWWW\nii", style);
  // The short second line is centred under the wide first one.
  const GlyphQuad& firstOfSecondLine = layout.quads[6];
  EXPECT_GT(firstOfSecondLine.min.x, 1.f);
  // The line height belongs to the loaded size of 32 and is scaled to the requested 30, but a line
  // is never lower than the font size itself.
  EXPECT_NEAR(layout.size.y, 2 * std::max(Sans()->lineHeight() * 30.f / 32.f, 30.f), 0.01f);
  EXPECT_LT(layout.quads.front().max.y, 0.f + 0.01f) << "text hangs below the top of its block";

  style.shadow = true;
  style.shadowOffset = {3, 3};
  const TextLayout shadowed = LayoutText(*Sans(), "ab", style);
  // Two letters and their shadows: quads 0 and 1 are the shadows, 2 and 3 the letters, so 0 and 2
  // are the same letter. Drawing in this order keeps a shadow from covering a neighbouring letter.
  ASSERT_EQ(shadowed.quads.size(), 4u);
  EXPECT_EQ(shadowed.quads[0].color, glm::vec4(0.2f, 0.2f, 0.2f, 1.f)) << "shadows come first";
  EXPECT_FLOAT_EQ(shadowed.quads[0].min.x - shadowed.quads[2].min.x, 3.f);
  // Layout y grows upwards, so a positive y offset moves the shadow down.
  EXPECT_FLOAT_EQ(shadowed.quads[0].min.y - shadowed.quads[2].min.y, -3.f);
}

TEST(Font, AtlasGrowsAndKeepsEveryGlyphWhereItsCoordinatesSay) {
  auto font = Font::Load(std::string(VE_TEST_DATA_DIR) + "/Fonts/DejaVuSans.ttf", 48);
  ASSERT_TRUE(font);
  const int startHeight = font->atlas().height();
  // These 1248 code points are enough to overflow the first atlas height.
  for (char32_t c = 0x20; c < 0x500; ++c) font->GetGlyph(c);
  EXPECT_GT(font->atlas().height(), startHeight);
  // 'A' enters the atlas early in the loop, before later glyphs make it taller. As the coordinates
  // are fractions of the atlas size, they must have been adjusted to the new height or the lookup
  // below lands on other pixels.
  for (char32_t c : {U'A', U'g', U'\u0416', U'\u03A9'}) {
    const Font::Glyph& glyph = font->GetGlyph(c);
    ASSERT_GT(glyph.size.x, 0.f);
    const glm::vec2 centre = (glyph.uvMin + glyph.uvMax) * 0.5f;
    int covered = 0;  // some of the glyph's own rectangle is inked
    // Samples a grid over the middle 60 percent of the rectangle instead of its centre alone,
    // because a letter such as Omega is hollow there.
    for (float dx = -0.3f; dx <= 0.3f; dx += 0.1f)
      for (float dy = -0.3f; dy <= 0.3f; dy += 0.1f) {
        const glm::vec2 uv = centre + glm::vec2(dx, dy) * (glyph.uvMax - glyph.uvMin);
        covered +=
            font->atlas().GetPixel(int(uv.x * font->atlas().width()), int(uv.y * font->atlas().height())).a >
            128;
      }
    EXPECT_GT(covered, 0) << uint32_t(c) << " uv " << glyph.uvMin.x << "," << glyph.uvMin.y << " - "
                          << glyph.uvMax.x << "," << glyph.uvMax.y << " atlas " << font->atlas().height();
  }
  EXPECT_FALSE(Font::Load("/no/such/font.ttf", 20));
}
