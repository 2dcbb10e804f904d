/*
 * Checks that BlockAtlasLayout gives each texture key one tile of its own and that the generated
 * BlocksAtlas.json says the same. Lookups by key are compared with positions by index, with the
 * grid's limits and with the sprite rectangles in the JSON. The tile for missing textures is kept
 * apart from the listed keys throughout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "content/blockart/BlockAtlasLayout.h"

TEST(BlockAtlasLayout, EveryKeyHasItsOwnTileInsideTheGrid) {
  std::set<std::string> seen;
  std::set<std::pair<int, int>> tiles;
  const auto keys = BlockAtlasLayout::Keys();
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(seen.insert(std::string(keys[i])).second) << "listed twice: " << keys[i];
    const auto tile = BlockAtlasLayout::FindTile(keys[i]);
    ASSERT_TRUE(tile.has_value()) << keys[i];
    // Ties the lookup to the order of Keys(): the key at index i must sit on TileAt(i), so
    // reordering the list moves tiles.
    EXPECT_EQ(*tile, BlockAtlasLayout::TileAt(i)) << keys[i];
    EXPECT_NE(*tile, BlockAtlasLayout::MissingTile()) << keys[i];
    EXPECT_LT(tile->column, BlockAtlasLayout::COLUMNS);
    EXPECT_LT(tile->row, BlockAtlasLayout::ROWS);
    EXPECT_TRUE(tiles.insert({tile->column, tile->row}).second) << keys[i];
  }
  // The missing key can be looked up but is not part of Keys(), which is why the sprite list below
  // holds one entry more.
  EXPECT_FALSE(seen.contains(std::string(BlockAtlasLayout::MISSING_KEY)));
}

TEST(BlockAtlasLayout, LooksUpTheMissingTileAndRejectsUnknownKeys) {
  EXPECT_EQ(BlockAtlasLayout::FindTile(BlockAtlasLayout::MISSING_KEY), BlockAtlasLayout::MissingTile());
  EXPECT_EQ(BlockAtlasLayout::FindTile("stone"), (AtlasTile{0, 0}));
  // Matching is exact: a bare family prefix such as "glass_", a capital letter or a trailing space
  // finds no tile.
  for (const char* key : {"", "no_such_texture", "glass_", "wool_colored_", "Stone", "stone "}) {
    EXPECT_FALSE(BlockAtlasLayout::FindTile(key).has_value()) << '"' << key << '"';
  }
}

// The keys the catalogue builds from the colour table, crop stages and pane edges are all in the layout.
TEST(BlockAtlasLayout, HoldsTheBuiltKeyFamilies) {
  const char* colours[] = {"white",  "orange", "magenta", "light_blue", "yellow", "lime",  "pink", "gray",
                           "silver", "cyan",   "purple",  "blue",       "brown",  "green", "red",  "black"};
  for (const char* c : colours) {
    for (const char* prefix : {"wool_colored_", "hardened_clay_stained_", "glass_", "glass_pane_top_"}) {
      EXPECT_TRUE(BlockAtlasLayout::FindTile(std::string(prefix) + c)) << prefix << c;
    }
  }
  for (int stage = 0; stage < 8; ++stage) {
    EXPECT_TRUE(BlockAtlasLayout::FindTile("wheat_stage_" + std::to_string(stage))) << stage;
  }
}

TEST(BlockAtlasLayout, GeneratedSpriteListMatchesTheLayout) {
  std::ifstream in(std::string(VE_TEST_DATA_DIR) + "/BlockAtlas/BlocksAtlas.json");
  ASSERT_TRUE(in) << "the build writes the sprite list";
  const nlohmann::json layout = nlohmann::json::parse(in);
  EXPECT_EQ(layout["width"], 512);
  EXPECT_EQ(layout["height"], 256);
  const auto& sprites = layout["sprites"];
  ASSERT_EQ(sprites.size(), BlockAtlasLayout::Keys().size() + 1);
  for (const auto& s : sprites) {
    const auto tile = BlockAtlasLayout::FindTile(s["name"].get<std::string>());
    ASSERT_TRUE(tile.has_value()) << s["name"];
    // The list is written for 16-pixel tiles, so a tile in column 3 and row 2 must start at x 48,
    // y 32.
    EXPECT_EQ(s["x"], tile->column * 16) << s["name"];
    EXPECT_EQ(s["y"], tile->row * 16) << s["name"];
    EXPECT_EQ(s["width"], 16);
    EXPECT_EQ(s["height"], 16);
  }
  // The extra sprite comes last, after those for the ordinary keys.
  EXPECT_EQ(sprites.back()["name"], "missing");
}
