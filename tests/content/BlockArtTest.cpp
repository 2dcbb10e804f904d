/*
 * Checks the block textures and icons that the build left under VE_TEST_DATA_DIR, then runs
 * BlockArtGenerator to see that it reproduces them. The picture tests go through each texture
 * pack, load its PNG with TestImage and find tiles by their key in BlockAtlasLayout, scaled to the
 * pack's resolution. The last test works on raw bytes instead, comparing two fresh runs with each
 * other and with the build's copy.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/BlockTexturePacks.h"
#include "content/blockart/gen/BlockArtGenerator.h"
#include "tests/content/TestImage.h"

namespace fs = std::filesystem;

namespace {

using Image = TestImage;
constexpr auto Load = TestImage::Load;

fs::path PackFile(const BlockTexturePackInfo& pack, const char* file) {
  return fs::path(VE_TEST_DATA_DIR) / "BlockAtlas" / std::string(pack.name) / file;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Counts the pixels of a key's tile whose alpha is below full.
int SeeThroughPixels(const Image& atlas, int resolution, std::string_view key) {
  // The key must be in the layout, because the optional is dereferenced without a check. Column
  // and row count tiles, not pixels: at resolution 32, column 2 begins at pixel x 64.
  const AtlasTile t = *BlockAtlasLayout::FindTile(key);
  int count = 0;
  for (int y = 0; y < resolution; ++y) {
    for (int x = 0; x < resolution; ++x) {
      count += atlas.Pixel(t.column * resolution + x, t.row * resolution + y)[3] < 255;
    }
  }
  return count;
}

}  // namespace

TEST(BlockArt, EveryPackHasATextureAtItsResolutionAndAnIcon) {
  for (const BlockTexturePackInfo& pack : BLOCK_TEXTURE_PACKS) {
    // A file that cannot be opened leaves the width and height at 0, so the size checks also prove
    // that the file exists.
    const Image texture = Load(PackFile(pack, "Texture.png"));
    EXPECT_EQ(texture.width, BlockAtlasLayout::COLUMNS * pack.resolution) << pack.name;
    EXPECT_EQ(texture.height, BlockAtlasLayout::ROWS * pack.resolution) << pack.name;
    const Image icon = Load(PackFile(pack, "Icon.png"));
    EXPECT_EQ(icon.width, BlockArtGenerator::PACK_ICON_WIDTH) << pack.name;
    EXPECT_EQ(icon.height, BlockArtGenerator::PACK_ICON_HEIGHT) << pack.name;
  }
  const Image icons = Load(fs::path(VE_TEST_DATA_DIR) / "BlockIcons" / "BlockIconsAtlas.png");
  // Block icons are cells of BLOCK_ICON_SIZE laid out in as many columns as the block atlas; the
  // number of rows is not checked here.
  EXPECT_EQ(icons.width, BlockAtlasLayout::COLUMNS * BlockArtGenerator::BLOCK_ICON_SIZE);
}

TEST(BlockArt, SeeThroughTilesHaveAlphaAndSolidTilesHaveNone) {
  struct Case {
    const char* key;
    bool seeThrough;
  };
  const Case cases[] = {
      {"glass", true},
      {"glass_red", true},
      {"glass_pane_top", true},
      {"leaves_oak_opaque", true},
      {"leaves_big_oak_opaque", true},
      {"water_flow", true},
      {"web", true},
      {"flower_rose", true},
      {"ladder", true},
      {"iron_bars", true},
      {"stone", false},
      {"cobblestone", false},
      {"planks_oak", false},
      {"dirt", false},
      {"grass_side", false},
      {"brick", false},
      {"wool_colored_red", false},
      {"lava_flow", false},
      {"log_oak_top", false},
      {"gold_ore", false},
  };
  for (const BlockTexturePackInfo& pack : BLOCK_TEXTURE_PACKS) {
    const Image atlas = Load(PackFile(pack, "Texture.png"));
    // Pixel indexes the vector directly, so an image that failed to load has to end the test here.
    ASSERT_FALSE(atlas.rgba.empty()) << pack.name;
    for (const Case& c : cases) {
      const int clear = SeeThroughPixels(atlas, pack.resolution, c.key);
      if (c.seeThrough) {
        EXPECT_GT(clear, 0) << pack.name << " " << c.key;
      } else {
        EXPECT_EQ(clear, 0) << pack.name << " " << c.key;
      }
    }
  }
}

// Packs of one resolution must look clearly different from each other, not merely differ in noise.
TEST(BlockArt, PacksOfOneResolutionDifferInLook) {
  std::vector<std::pair<std::string_view, Image>> packs;
  for (const BlockTexturePackInfo& pack : BLOCK_TEXTURE_PACKS) {
    if (pack.resolution == 16) packs.emplace_back(pack.name, Load(PackFile(pack, "Texture.png")));
  }
  for (size_t a = 0; a < packs.size(); ++a) {
    for (size_t b = a + 1; b < packs.size(); ++b) {
      const auto& x = packs[a].second.rgba;
      const auto& y = packs[b].second.rgba;
      // The inner loop uses one index for both images, so their sizes must agree first.
      ASSERT_EQ(x.size(), y.size());
      double sum = 0;
      for (size_t i = 0; i < x.size(); ++i) sum += std::abs(int(x[i]) - int(y[i]));
      // This is the mean difference per byte, alpha included. For a 512 by 256 sheet, which is
      // 524288 bytes, the sum must exceed 3145728.
      EXPECT_GT(sum / x.size(), 6.0) << packs[a].first << " vs " << packs[b].first;
    }
  }
}

TEST(BlockArt, RegeneratingWritesTheSameBytes) {
  const fs::path base = fs::temp_directory_path() / ("blockart-test-" + std::to_string(::getpid()));
  // Removes what an earlier run with the same process id may have left, so that only fresh files
  // are compared.
  fs::remove_all(base);
  const BlockArtGenerator::Result first = BlockArtGenerator::Generate(base / "a");
  const BlockArtGenerator::Result second = BlockArtGenerator::Generate(base / "b");
  ASSERT_TRUE(first.ok);
  // The message is evaluated only when the check fails, and then the list has a first element.
  EXPECT_TRUE(first.unpainted.empty()) << first.unpainted.front();
  ASSERT_EQ(first.files, second.files);
  for (const std::string& file : first.files) {
    const std::string bytes = Bytes(base / "a" / file);
    EXPECT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(bytes, Bytes(base / "b" / file)) << file;
    // Two runs of this program could agree and still differ from the installed art, so the build's
    // copy is compared as well.
    EXPECT_EQ(bytes, Bytes(fs::path(VE_TEST_DATA_DIR) / file)) << "differs from the build's copy: " << file;
  }
  fs::remove_all(base);
}
