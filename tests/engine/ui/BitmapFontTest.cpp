/*
 * Saves a dynamic font as a picture and a JSON file, loads the pair back as a bitmap font, and
 * checks that both lay out text alike. It also covers characters that were not saved and files
 * that cannot be loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "tests/TempDir.h"

using namespace engine;

namespace {
std::string Read(const std::filesystem::path& file) {
  // Binary mode, so that the comparison sees the bytes as they are, without line ending
  // conversion.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TEST(BitmapFont, SavedGlyphsLayOutAsTheDynamicFontAndOthersShowTheReplacement) {
  const std::string source = std::string(VE_TEST_DATA_DIR) + "/Fonts/DejaVuSans-Bold.ttf";
  auto dynamic = Font::Load(source, 24);
  ASSERT_TRUE(dynamic);
  TempDir dir;
  const std::u32string characters = U"Hello, wörld!";
  ASSERT_TRUE(dynamic->SaveBitmap(dir.path() / "a.png", dir.path() / "a.json", characters));
  // A freshly loaded font rather than the first one, whose atlas already holds glyphs, so both
  // saves start from the same state.
  auto again = Font::Load(source, 24);
  ASSERT_TRUE(again->SaveBitmap(dir.path() / "b.png", dir.path() / "b.json", characters));
  EXPECT_EQ(Read(dir.path() / "a.json"), Read(dir.path() / "b.json")) << "the same every build";
  EXPECT_EQ(Read(dir.path() / "a.png"), Read(dir.path() / "b.png"));

  auto bitmap = Font::LoadBitmap(dir.path() / "a.png", dir.path() / "a.json");
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(bitmap->isBitmap());
  EXPECT_FALSE(dynamic->isBitmap());
  EXPECT_EQ(bitmap->lineHeight(), dynamic->lineHeight());

  TextStyle style;
  style.fontSize = 30;
  style.markup = true;
  const TextLayout fromBitmap = LayoutText(*bitmap, "[FF0000]Hello[-] wörld", style);
  const TextLayout fromDynamic = LayoutText(*dynamic, "[FF0000]Hello[-] wörld", style);
  ASSERT_EQ(fromBitmap.quads.size(), fromDynamic.quads.size());
  // Without kerning the bitmap line may differ by the kerning pairs only.
  EXPECT_NEAR(fromBitmap.size.x, fromDynamic.size.x, 3.f);
  EXPECT_EQ(fromBitmap.quads[0].uvMin, fromDynamic.quads[0].uvMin) << "the saved atlas is the dynamic one";

  // Z is not among the saved characters, so it must share the picture of U+FFFD and still have an
  // advance.
  const Font::Glyph& missing = bitmap->GetGlyph(U'Z');
  const Font::Glyph& replacement = bitmap->GetGlyph(U'\uFFFD');
  EXPECT_EQ(missing.uvMin, replacement.uvMin);
  EXPECT_GT(missing.advance, 0.f);

  EXPECT_FALSE(Font::LoadBitmap(dir.path() / "none.png", dir.path() / "a.json"));
  // Valid JSON of the wrong shape. The temporary stream closes at the end of the statement, so the
  // file is complete before it is read.
  std::ofstream(dir.path() / "bad.json") << "{\"glyphs\": 3}";
  EXPECT_FALSE(Font::LoadBitmap(dir.path() / "a.png", dir.path() / "bad.json"));
}
