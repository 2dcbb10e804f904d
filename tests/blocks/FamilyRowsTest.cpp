/*
 * Registers two hand-made rows in place of the full catalogue and checks what registration makes
 * of them. Id 27 goes through a family with its own InitBlock, and id 28 through a plain CubeBlock
 * whose row sets optional fields. The registry is built anew in SetUp for each test and taken down
 * in TearDown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "blocks/CatalogueBlock.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/VEStorage.h"
#include "world/BlocksManager.h"
#include "world/CubeBlock.h"

namespace {

// A shape family whose own InitBlock runs last over the variants of its members.
class CuttingFamily : public CubeBlock {
 public:
  static constexpr bool FAMILY_INIT_BLOCK = true;
  Block* InitBlock(const AtlasRectangles&) override {
    variantsSeen = static_cast<int>(_blockMetas.size());
    // Scales in place, so the width shows both order and count: run before the row's faces are
    // set, the factor would not show, and run twice it would be 1/16.
    for (BlockMeta& meta : _blockMetas) meta.faces[4].width *= 0.25f;
    return this;
  }
  float Solidness() const override { return 0.0f; }
  // Starts at -1 so that an InitBlock that never ran differs from one that saw an empty list.
  int variantsSeen = -1;
};

using CutMember = CatalogueBlock<CuttingFamily, 27>;
using HalfMember = CatalogueBlock<CubeBlock, 28>;

BlockTypeRow MakeRow(uint8_t id, BlockTypeRow::Factory make) {
  BlockTypeRow row;
  row.id = id;
  row.make = make;
  row.variants = {{"A", {{FaceWord::All, "stone"}}, -1, std::nullopt},
                  {"B", {{FaceWord::All, "dirt"}}, 7, BlockMaterial::Alpha}};
  row.import = ImportRule::Slab;
  return row;
}

class FamilyRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    rows = {MakeRow(27, &MakeBlock<CutMember>), MakeRow(28, &MakeBlock<HalfMember>)};
    rows[1].halfHeightSides = true;
    rows[1].solidness = 0.0f;
    rows[1].glow = 15;
    BlocksCatalogue::AddRows(rows);
    BlocksManager::InitBlocksManager();
  }
  void TearDown() override {
    BlocksManager::Reset();
    BlocksManager::UnregisterBlockTypes();
    BlocksCatalogue::Reset();
    VEStorage::Reset();
  }
  std::vector<BlockTypeRow> rows;
};

}  // namespace

TEST_F(FamilyRowsTest, TheFamilysInitBlockRunsAfterTheRowsVariants) {
  const auto* member = dynamic_cast<const CutMember*>(BlocksManager::GetBlock(27));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->variantsSeen, 2);
  const engine::Rect stone = BlocksManager::rectangles().at("stone");
  EXPECT_FLOAT_EQ(member->_blockMetas[0].faces[4].width, stone.width * 0.25f);
  EXPECT_EQ(member->_blockMetas[0].faces[0], stone);
  EXPECT_EQ(member->_blockMetas[1].subId, 7);
  EXPECT_EQ(member->_blockMetas[1].material, BlockMaterial::Alpha);
  EXPECT_EQ(member->Solidness(), 0.0f) << "the family's, where the row gives none";
  EXPECT_EQ(member->Glow(), 1);
  // 0x0B is 11: the low three bits give category 3 (0x30) and bit 3 becomes 0x04, together 0x34.
  // The category is kept although the row has only two variants.
  EXPECT_EQ(member->CreateBlockData(0x0B), DataBlock(27, 0x34));
}

TEST_F(FamilyRowsTest, TheSlabStepHalvesTheFourSideRectangles) {
  const Block* half = BlocksManager::GetBlock(28);
  ASSERT_NE(half, nullptr);
  const engine::Rect dirt = BlocksManager::rectangles().at("dirt");
  const BlockMeta& meta = half->_blockMetas[1];
  // Only the height shrinks, by half from the same y; top and bottom keep the full tile.
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(meta.faces[side].y, dirt.y);
    EXPECT_FLOAT_EQ(meta.faces[side].height, dirt.height * 0.5f);
  }
  EXPECT_EQ(meta.faces[4], dirt);
  EXPECT_EQ(meta.faces[5], dirt);
  EXPECT_EQ(half->Solidness(), 0.0f);
  EXPECT_EQ(half->Glow(), 15);
}
