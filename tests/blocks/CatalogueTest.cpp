/*
 * Checks the registry built from the real catalogue against id tables and against expected values
 * written out by hand. The fixture builds that registry once for the whole suite, so the tests
 * share it and only read from it. One test proves that the id tables split 1 to 192 without
 * overlap, and others use those tables to decide whether an id must give a block. Texture keys are
 * followed from the rows to the atlas layout, then to the rectangles on the made blocks.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "CatalogueIds.h"
#include "blocks/CubeTypes.h"
#include "blocks/PlaneBlock.h"
#include "content/blockart/BlockAtlasLayout.h"

namespace {

class CatalogueTest : public CatalogueFixture {};

// Every texture key a row names, with the row's class.
std::vector<std::pair<std::string, std::string>> RowKeys() {
  std::vector<std::pair<std::string, std::string>> keys;
  // The scan takes in every value a byte can hold. Ids without a row give null and are passed
  // over, and a key used by several faces is listed once for each, so the result holds duplicates.
  for (int id = 0; id < 256; ++id)
    if (const BlockTypeRow* row = BlocksCatalogue::Row(id))
      for (const auto& v : row->variants)
        for (const auto& f : v.faces) keys.emplace_back(row->className, f.key);
  return keys;
}

}  // namespace

TEST_F(CatalogueTest, TheIdTableCoversOneTo192) {
  // The sizes add up to 192 (74 + 75 + 43), so once the loop finds each id from 1 to 192 in
  // exactly one table, no entry is left over that could lie outside that range.
  EXPECT_EQ(CUBE_TYPES.size(), 74u);
  EXPECT_EQ(SHAPED_TYPES.size(), 75u);
  EXPECT_EQ(GAPS.size(), 43u);
  for (int id = 1; id <= 192; ++id)
    EXPECT_EQ(CUBE_TYPES.count(id) + SHAPED_TYPES.count(id) + GAPS.count(id), 1u) << id;
}

TEST_F(CatalogueTest, EveryIdResolvesAsTheCatalogueSays) {
  int shapedRegistered = 0;
  for (int id = 0; id < 256; ++id) {
    SCOPED_TRACE(id);
    const Block* block = BlocksManager::GetBlock(id);
    const BlockTypeRow* row = BlocksCatalogue::Row(id);
    if (CUBE_TYPES.contains(id)) {
      // ASSERT rather than EXPECT, as the lines below dereference both pointers and the test must
      // stop on null.
      ASSERT_NE(block, nullptr);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(block->id, id);
      EXPECT_EQ(row->className, CUBE_TYPES.at(id));
      EXPECT_FALSE(block->_blockMetas.empty());
    } else if (SHAPED_TYPES.contains(id)) {
      // Filed by the shape families; until a family is in, its ids give no block.
      if (block != nullptr) {
        ++shapedRegistered;
        EXPECT_EQ(block->id, id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className, SHAPED_TYPES.at(id));
      }
    } else {
      // Reached by the ids in GAPS as well as by those in no table, 0 and 193 to 255.
      EXPECT_EQ(block, nullptr) << "0, the gaps, 116 and everything above 192";
    }
  }
  // Id 116 has a row and a type that is never made.
  ASSERT_NE(BlocksCatalogue::Row(116), nullptr);
  EXPECT_FALSE(BlocksCatalogue::Row(116)->registered);
  EXPECT_EQ(BlocksManager::GetBlock(116), nullptr);
  // The casts check the C++ type of the made object, which the comparison of className strings
  // above can't show.
  EXPECT_NE(dynamic_cast<const StoneBlock*>(BlocksManager::GetBlock(1)), nullptr);
  EXPECT_NE(dynamic_cast<const PumpkinBlock*>(BlocksManager::GetBlock(91)), nullptr)
      << "the lantern is a pumpkin";
  // A shaped id without a block passes inside the loop, so this count is what makes it fail: 75 is
  // the size of SHAPED_TYPES.
  EXPECT_EQ(shapedRegistered, 75);
}

TEST_F(CatalogueTest, EveryKeyOfTheCatalogueIsInTheAtlasLayout) {
  const auto keys = RowKeys();
  // Keeps the loop below from passing on an empty or nearly empty list.
  EXPECT_GT(keys.size(), 100u);
  for (const auto& [className, key] : keys)
    EXPECT_TRUE(BlockAtlasLayout::FindTile(key).has_value()) << className << " names \"" << key << "\"";
  // And every face of every made variant carries its key's tile: none fell back to the missing tile, and
  // none is left empty.
  const engine::Rect missing = BlocksManager::rectangles().at("missing");
  // The barrier has no face set at all, and panes dress only their broad faces and edges.
  for (int id = 1; id < 256; ++id)
    if (const Block* block = BlocksManager::GetBlock(id))
      for (const BlockMeta& meta : block->_blockMetas)
        for (size_t i = 0; i < meta.faces.size(); ++i) {
          const engine::Rect& face = meta.faces[i];
          // Applies to every face, dressed or not. A face left empty passes here, and only the
          // width check below tells it from a real tile.
          EXPECT_NE(face, missing) << meta.name;
          // Id 166 is let off for all its faces and a PlaneBlock for faces 2 to 5, so a pane needs
          // a width above zero only in faces 0 and 1.
          const bool dressed = id != 166 && (dynamic_cast<const PlaneBlock*>(block) == nullptr || i < 2);
          if (dressed) {
            EXPECT_GT(face.width, 0.0f) << meta.name;
          }
        }
}

TEST_F(CatalogueTest, VariantsTakeTheirRowsNamesFacesAndMaterials) {
  const AtlasRectangles& uvs = BlocksManager::rectangles();
  // Faces in CubeSide order: front, back, right, left, top, bottom.
  struct Case {
    int id;
    int category;
    const char* name;
    std::array<const char*, 6> keys;
    BlockMaterial material;
    // Compared separately from the index because the two can differ: the second variant of id 99
    // has category 1 but subId 15.
    int subId;
  } cases[] = {
      {1, 0, "Stone", {"stone", "stone", "stone", "stone", "stone", "stone"}, BlockMaterial::Diffuse, 0},
      {2,
       0,
       "Grass",
       {"grass_side", "grass_side", "grass_side", "grass_side", "grass_top", "dirt"},
       BlockMaterial::Diffuse,
       0},
      {3,
       2,
       "Podzol",
       {"dirt_podzol_side", "dirt_podzol_side", "dirt_podzol_side", "dirt_podzol_side", "dirt_podzol_top",
        "dirt"},
       BlockMaterial::Diffuse,
       2},
      {17,
       3,
       "Wooden (Jungle)",
       {"log_jungle", "log_jungle", "log_jungle", "log_jungle", "log_jungle_top", "log_jungle_top"},
       BlockMaterial::Diffuse,
       3},
      {20, 0, "Glass", {"glass", "glass", "glass", "glass", "glass", "glass"}, BlockMaterial::Alpha, 0},
      {23,
       0,
       "Dispenser",
       {"dispenser_front_horizontal", "dispenser_front_vertical", "dispenser_front_vertical",
        "dispenser_front_vertical", "dispenser_front_vertical", "dispenser_front_vertical"},
       BlockMaterial::Diffuse,
       0},
      {35,
       3,
       "Light Blue Wool",
       {"wool_colored_light_blue", "wool_colored_light_blue", "wool_colored_light_blue",
        "wool_colored_light_blue", "wool_colored_light_blue", "wool_colored_light_blue"},
       BlockMaterial::Diffuse,
       3},
      {58,
       0,
       "Workbench",
       {"crafting_table_front", "crafting_table_front", "crafting_table_side", "crafting_table_side",
        "crafting_table_top", "crafting_table_top"},
       BlockMaterial::Diffuse,
       0},
      {99,
       1,
       "Brown Mushroom (Block)",
       {"mushroom_block_skin_stem", "mushroom_block_skin_stem", "mushroom_block_skin_stem",
        "mushroom_block_skin_stem", "mushroom_block_skin_stem", "mushroom_block_skin_stem"},
       BlockMaterial::Diffuse,
       15},
      {155,
       1,
       "Chiseled Quartz Block",
       {"quartz_block_chiseled", "quartz_block_chiseled", "quartz_block_chiseled", "quartz_block_chiseled",
        "quartz_block_chiseled_top", "quartz_block_bottom"},
       BlockMaterial::Diffuse,
       1},
      {158,
       0,
       "Dropper",
       {"dropper_front_horizontal", "stone", "stone", "stone", "jukebox_top", "jukebox_top"},
       BlockMaterial::Diffuse,
       0},
      {159,
       15,
       "Black Hardened Clay",
       {"hardened_clay_stained_black", "hardened_clay_stained_black", "hardened_clay_stained_black",
        "hardened_clay_stained_black", "hardened_clay_stained_black", "hardened_clay_stained_black"},
       BlockMaterial::Diffuse,
       15},
      {179,
       2,
       "Block of Red Sandstone",
       {"sandstone_smooth", "sandstone_smooth", "sandstone_smooth", "sandstone_smooth", "sandstone_top",
        "sandstone_bottom"},
       BlockMaterial::Diffuse,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Block* block = BlocksManager::GetBlock(c.id);
    ASSERT_NE(block, nullptr);
    ASSERT_LT(c.category, static_cast<int>(block->_blockMetas.size()));
    const BlockMeta& meta = block->_blockMetas[c.category];
    EXPECT_EQ(meta.name, c.name);
    EXPECT_EQ(meta.subId, c.subId);
    EXPECT_EQ(meta.material, c.material);
    // The expected rectangle is looked up by key, so a case stays right when tiles move in the
    // atlas. For id 2, sides 0 to 3 must equal grass_side, side 4 grass_top and side 5 dirt.
    for (int side = 0; side < 6; ++side) EXPECT_EQ(meta.faces[side], uvs.at(c.keys[side])) << "side " << side;
  }
}

TEST_F(CatalogueTest, VariantCountsAndConstants) {
  // id, variants, Glow, Solidness, IsAlpha
  struct Case {
    int id;
    size_t variants;
    int glow;
    float solidness;
    bool alpha;
  } cases[] = {
      {1, 1, 1, 100, false},    {3, 3, 1, 100, false},   {5, 6, 1, 100, false},    {17, 4, 1, 100, false},
      {18, 4, 1, 0, false},     {19, 2, 1, 100, false},  {20, 1, 1, 100, true},    {24, 3, 1, 100, false},
      {35, 16, 1, 100, false},  {52, 1, 1, 100, true},   {73, 1, 9, 100, false},   {74, 1, 9, 100, false},
      {89, 1, 15, 100, false},  {91, 1, 15, 100, false}, {97, 6, 1, 100, false},   {98, 4, 1, 100, false},
      {99, 2, 1, 100, false},   {106, 1, 1, 100, true},  {124, 1, 15, 100, false}, {155, 3, 1, 100, false},
      {159, 16, 1, 100, false}, {161, 2, 1, 0, false},   {162, 2, 1, 100, false},  {168, 3, 1, 100, false},
      {169, 1, 15, 100, false}, {179, 3, 1, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Block* block = BlocksManager::GetBlock(c.id);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->_blockMetas.size(), c.variants);
    EXPECT_EQ(block->Glow(), c.glow);
    // Exact float comparison works here because 0 and 100 are both represented exactly.
    EXPECT_EQ(block->Solidness(), c.solidness);
    EXPECT_EQ(block->IsAlpha(), c.alpha);
    EXPECT_EQ(block->LightStep(), 2);
    // Asked of every case, so IsSolid doesn't follow from Solidness: ids 18 and 161 have Solidness
    // 0 and must still be solid.
    EXPECT_TRUE(block->IsSolid());
  }
  // Every other cube type has the defaults.
  int alpha = 0;
  // Each true adds 1. The table above already holds three alpha ids, 20, 52 and 106, so a total of
  // 3 leaves no room for another.
  for (const auto& [id, name] : CUBE_TYPES) alpha += BlocksManager::GetBlock(id)->IsAlpha();
  EXPECT_EQ(alpha, 3) << "glass, the spawner and vines";
}
