/*
 * Checks Texture2D on tiny pictures whose results can be worked out by hand: encoding and
 * decoding, sampling, and the building of mip levels. Row 0 is the bottom row throughout.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"

using engine::Color32;
using engine::Texture2D;

TEST(Texture2D, PngRoundTripKeepsEveryPixelAndRowOrder) {
  Texture2D texture(3, 2);
  texture.SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
  texture.SetPixel(2, 1, {0, 0, 255, 128});  // top right, half transparent
  texture.SetPixel(7, 7, {1, 2, 3, 4});      // outside: ignored
  const auto decoded = Texture2D::Decode(texture.EncodePNG());
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded->GetPixel(x, y), texture.GetPixel(x, y)) << x << "," << y;
}

TEST(Texture2D, JpegDecodesApproximatelyAndGarbageIsRefused) {
  Texture2D texture(16, 16, {200, 100, 50, 255});
  const auto decoded = Texture2D::Decode(texture.EncodeJPG(95));
  ASSERT_TRUE(decoded.has_value());
  const Color32 c = decoded->GetPixel(8, 8);
  EXPECT_NEAR(c.r, 200, 6);
  EXPECT_NEAR(c.g, 100, 6);
  EXPECT_NEAR(c.b, 50, 6);
  // The first four bytes match the PNG signature and the rest do not, so a decoder that recognised
  // only the start would still have to refuse it.
  const std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(Texture2D::Decode(garbage).has_value());
  EXPECT_FALSE(Texture2D::Decode({}).has_value());
}

TEST(Texture2D, SamplingHonoursFilterAndWrap) {
  Texture2D texture(2, 1);
  texture.SetPixel(0, 0, {0, 0, 0, 255});
  texture.SetPixel(1, 0, {255, 255, 255, 255});
  texture.filterMode = engine::FilterMode::Point;
  // With two texels across, the centres lie at u = 0.25 and 0.75, and u = 0.5 is halfway between
  // them.
  EXPECT_FLOAT_EQ(texture.Sample(0.25f, 0.5f).r, 0.f);
  EXPECT_FLOAT_EQ(texture.Sample(0.75f, 0.5f).r, 1.f);
  texture.filterMode = engine::FilterMode::Bilinear;
  EXPECT_NEAR(texture.Sample(0.5f, 0.5f).r, 0.5f, 1e-5);
  texture.wrapMode = engine::WrapMode::Repeat;
  // u = 1 lies halfway between the last centre at 0.75 and the next at 1.25. Repeat takes that
  // next texel from column 0, giving 0.5; Clamp takes the last one again, giving 1.
  EXPECT_NEAR(texture.Sample(1.0f, 0.5f).r, 0.5f, 1e-5) << "the right edge blends into the left column";
  texture.wrapMode = engine::WrapMode::Clamp;
  EXPECT_NEAR(texture.Sample(1.0f, 0.5f).r, 1.f, 1e-5);
}

TEST(Texture2D, MipLevelsHalveEachTileAndStopWhereTilesNoLongerHalve) {
  struct Case {
    const char* name;
    int width, height;
    engine::MipSettings mips;
    std::vector<int> widths;  // of the levels built
  };
  // The mips values are the most levels to build, the tile width and height, and the smallest tile
  // size. A tile of 0 means the whole picture: 16 x 8 gives 8 x 4, 4 x 2 and 2 x 1, then stops as
  // 1 cannot be halved. A tile of 6 stops at 3 for the same reason.
  const Case cases[] = {
      {"none asked", 16, 16, {0, 4, 4, 1}, {}},
      {"whole picture", 16, 8, {8, 0, 0, 1}, {8, 4, 2}},
      {"tiles of 8 down to 2 texels", 32, 16, {8, 8, 8, 2}, {16, 8}},
      {"level cap", 32, 16, {1, 8, 8, 1}, {16}},
      {"tile of 6 halves once", 12, 12, {8, 6, 6, 1}, {6}},
      {"tiles that do not divide the picture", 20, 16, {8, 8, 8, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D texture(c.width, c.height, {10, 20, 30, 255});
    texture.mips = c.mips;
    std::vector<int> widths;
    for (const Texture2D& level : texture.BuildMipLevels()) widths.push_back(level.width());
    EXPECT_EQ(widths, c.widths);
  }
}

TEST(Texture2D, MipLevelsAverageByCoverageSoClearTexelsNeverDarkenAnEdge) {
  Texture2D texture(2, 2, {0, 0, 0, 0});
  texture.SetPixel(0, 0, {200, 100, 40, 255});
  texture.SetPixel(1, 1, {100, 50, 20, 255});
  texture.mips = {1, 0, 0, 1};
  const auto levels = texture.BuildMipLevels();
  ASSERT_EQ(levels.size(), 1u);
  // Only the two covered texels count for colour: (200 + 100) / 2 = 150. Alpha is the mean of all
  // four, 127.5, rounded up to 128. A plain mean would give a red of 75.
  EXPECT_EQ(levels[0].GetPixel(0, 0), (Color32{150, 75, 30, 128}));
  Texture2D clear(2, 2, {9, 9, 9, 0});
  clear.mips = {1, 0, 0, 1};
  // With no coverage at all there is no weight to divide by, so only the alpha is checked.
  EXPECT_EQ(clear.BuildMipLevels()[0].GetPixel(0, 0).a, 0);
}
