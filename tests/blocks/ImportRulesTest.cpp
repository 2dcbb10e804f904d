/*
 * Checks how an imported 4-bit data value becomes a cell's data byte. The first two tests call
 * ImportRules::Apply directly, one of them against a table of expected bytes, and need no
 * registry. The fixture tests go through the made blocks instead, so they show which rule a type
 * really uses and what is drawn when the stored category has no variant.
 */
#include <gtest/gtest.h>

#include <array>

#include "CatalogueFixture.h"
#include "blocks/ImportRules.h"
#include "world/Block.h"
#include "world/BlockInstance.h"

namespace {

using Bytes = std::array<uint8_t, 16>;

// The cell's data byte for every imported value 0..15. Bits: 0-1 direction or two-bit data, 2 blockData1,
// 3 blockData2, 4-7 category; directions FORWARD 0, RIGHT 1, BACKWARD 2, LEFT 3.
struct RuleTable {
  const char* name;
  ImportRule rule;
  // Indexed by the imported value d.
  Bytes expected;
};

// Some entries worked through: Log at d = 9 takes category 1 from the low two bits and direction 2
// from the upper two, giving 0x12. Quartz at d = 7 is category 2 with direction (7 - 2) & 3 = 1,
// giving 0x21. Trapdoor at d = 13 puts the low two bits in the category and the upper two in bits
// 2 and 3, giving 0x1C. Facing and WallSide ignore bit 3 of the value, so d = 11 gives the same
// byte as d = 3.
const RuleTable RULES[] = {
    {"plain", ImportRule::Plain, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"cat = d",
     ImportRule::Category,
     {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0}},
    {"cat = d & 7",
     ImportRule::Category7,
     {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70}},
    {"cat = d & 3",
     ImportRule::Category3,
     {0x00, 0x10, 0x20, 0x30, 0x00, 0x10, 0x20, 0x30, 0x00, 0x10, 0x20, 0x30, 0x00, 0x10, 0x20, 0x30}},
    {"log",
     ImportRule::Log,
     {0x00, 0x10, 0x20, 0x30, 0x01, 0x11, 0x21, 0x31, 0x02, 0x12, 0x22, 0x32, 0x03, 0x13, 0x23, 0x33}},
    {"quartz",
     ImportRule::Quartz,
     {0x00, 0x10, 0x20, 0x21, 0x22, 0x23, 0x20, 0x21, 0x22, 0x23, 0x20, 0x21, 0x22, 0x23, 0x20, 0x21}},
    {"facing",
     ImportRule::Facing,
     {0x00, 0x00, 0x00, 0x02, 0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x03, 0x00, 0x00}},
    {"dispenser",
     ImportRule::Dispenser,
     {0x01, 0x01, 0x02, 0x00, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x00, 0x03, 0x01, 0x01, 0x01}},
    {"pumpkin",
     ImportRule::Pumpkin,
     {0x02, 0x01, 0x00, 0x03, 0x02, 0x01, 0x00, 0x03, 0x02, 0x01, 0x00, 0x03, 0x02, 0x01, 0x00, 0x03}},
    {"stair",
     ImportRule::Stair,
     {0x03, 0x01, 0x02, 0x00, 0x07, 0x05, 0x06, 0x04, 0x03, 0x01, 0x02, 0x00, 0x07, 0x05, 0x06, 0x04}},
    {"slab",
     ImportRule::Slab,
     {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x04, 0x14, 0x24, 0x34, 0x44, 0x54, 0x64, 0x74}},
    {"piston",
     ImportRule::Piston,
     {0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x04, 0x14, 0x24, 0x34, 0x44, 0x54, 0x64, 0x74}},
    {"trapdoor",
     ImportRule::Trapdoor,
     {0x00, 0x10, 0x20, 0x30, 0x04, 0x14, 0x24, 0x34, 0x08, 0x18, 0x28, 0x38, 0x0C, 0x1C, 0x2C, 0x3C}},
    // (d & 7) - 2 held to the four sides: codes 0 and 1 hang on +z, 6 and 7 on -x.
    {"wall side",
     ImportRule::WallSide,
     {0x00, 0x00, 0x00, 0x10, 0x20, 0x30, 0x30, 0x30, 0x00, 0x00, 0x00, 0x10, 0x20, 0x30, 0x30, 0x30}},
    {"button",
     ImportRule::Button,
     {0x00, 0x30, 0x20, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x20, 0x10, 0x00, 0x00, 0x00, 0x00}},
};

class ImportRulesTest : public CatalogueFixture {};

}  // namespace

TEST(ImportRules, EveryDataValueGivesTheDocumentedCell) {
  for (const RuleTable& table : RULES) {
    SCOPED_TRACE(table.name);
    for (int d = 0; d < 16; ++d) {
      // 42 is an arbitrary id; it must come back unchanged whatever the rule.
      const DataBlock cell = ImportRules::Apply(table.rule, 42, static_cast<uint8_t>(d));
      EXPECT_EQ(cell.blockId, 42);
      EXPECT_EQ(cell.blockData, table.expected[d]) << "d = " << d;
    }
  }
}

TEST(ImportRules, OnlyTheLowFourBitsOfTheValueCount) {
  // 0xF3 and 0x03 differ only in the high four bits, so equal results show that those bits are
  // dropped.
  for (const RuleTable& table : RULES)
    EXPECT_EQ(ImportRules::Apply(table.rule, 1, 0xF3), ImportRules::Apply(table.rule, 1, 0x03)) << table.name;
}

TEST_F(ImportRulesTest, EachTypeImportsWithItsRowsRule) {
  struct Case {
    int id;
    uint8_t d;
    uint8_t data;
    const char* why;
  } cases[] = {
      {1, 5, 0x50, "stone keeps the category"},
      {2, 5, 0x00, "grass is plain"},
      {17, 4, 0x01, "a log's axis goes to the direction bits"},
      {162, 9, 0x12, "the other logs too"},
      {18, 7, 0x30, "leaves keep two bits"},
      {35, 14, 0xE0, "red wool"},
      {155, 7, 0x21, "pillar quartz"},
      {23, 3, 0x00, "a dispenser with 3 faces forward"},
      {158, 3, 0x02, "a dropper with 3 faces backward"},
      {61, 3, 0x02, "so does a furnace"},
      {86, 0, 0x02, "a pumpkin with 0 faces backward"},
      {91, 1, 0x01, "the lantern imports as a pumpkin"},
      {99, 14, 0x00, "mushroom caps are plain: always the first variant"},
      {179, 2, 0x00, "red sandstone is plain"},
  };
  // The same d of 3 gives 0x00 for id 23 and 0x02 for id 158, so a mix-up between the Dispenser
  // and Facing rules would fail here.
  for (const Case& c : cases) {
    const Block* block = BlocksManager::GetBlock(c.id);
    ASSERT_NE(block, nullptr) << c.id;
    EXPECT_EQ(block->CreateBlockData(c.d), DataBlock(static_cast<uint8_t>(c.id), c.data)) << c.why;
  }
}

TEST_F(ImportRulesTest, ACategoryBeyondTheVariantsDrawsTheFirst) {
  const Block* stone = BlocksManager::GetBlock(1);
  BlockInstance instance;
  // Category 5 is stored as it came although stone has one variant. The fallback to 0 happens only
  // when GetBlockMetaIndex reads the cell, so the imported value isn't lost.
  instance.data = stone->CreateBlockData(5);
  EXPECT_EQ(instance.data.category(), 5);
  EXPECT_EQ(stone->GetBlockMetaIndex(instance), 0);
  EXPECT_EQ(stone->_blockMetas[stone->GetBlockMetaIndex(instance)].name, "Stone");
}
