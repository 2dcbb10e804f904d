#include <gtest/gtest.h>

#include "blocks/SlabBlock.h"
#include "game/BotPath.h"
#include "tests/blocks/CatalogueFixture.h"
#include "world/BlockFamily.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/WorldMapMeta.h"

namespace {

class BotPathTest : public CatalogueFixture {
 protected:
  template <class Pick>
  static const Block* First(Pick pick) {
    for (int id = 1; id < 256; ++id)
      if (const Block* b = BlocksManager::GetBlock(id); b != nullptr && pick(*b)) return b;
    return nullptr;
  }
};

}  // namespace

// The scripted player's line of sight is the test a shot makes: a block stops it only where its shape
// crosses the line, so two players either side of a low slab see each other while a full block or a slab
// at eye height hides them; water lets the line through.
TEST_F(BotPathTest, ALineOfSightIsStoppedByBlockShapesNotWholeCells) {
  const Block* stone = BlocksManager::GetBlock(1);
  const Block* slab = First([](const Block& b) { return dynamic_cast<const SlabBlock*>(&b) != nullptr; });
  const Block* water = First([](const Block& b) { return b.family() == BlockFamily::Fluid; });
  ASSERT_NE(stone, nullptr);
  ASSERT_NE(slab, nullptr);
  ASSERT_NE(water, nullptr);
  const struct {
    const char* what;
    const Block* block;
    float height;  // of the line over the cell's floor
    bool clear;
  } cases[] = {
      {"nothing", nullptr, 0.5f, true},       {"a full block", stone, 0.9f, false},
      {"over a low slab", slab, 0.75f, true}, {"through a low slab", slab, 0.25f, false},
      {"through water", water, 0.5f, true},
  };
  const WorldMapMeta meta{"Sight", {0, 0, 0}, {15, 15, 15}};
  for (const auto& c : cases) {
    MapData map(meta);
    if (c.block != nullptr) map.SetBlock(5, 3, 5, c.block);
    const BotPath path(map);
    const glm::vec3 from(5.5f, 3.f + c.height, 1.5f), to(5.5f, 3.f + c.height, 9.5f);
    EXPECT_EQ(path.ClearLine(from, to), c.clear) << c.what;
    EXPECT_EQ(path.ClearLine(to, from), c.clear) << c.what << ", the other way";
  }
  // A line that ends before the block is clear whatever lies beyond.
  MapData map(meta);
  map.SetBlock(5, 3, 5, stone);
  EXPECT_TRUE(BotPath(map).ClearLine({5.5f, 3.5f, 1.5f}, {5.5f, 3.5f, 4.9f}));
}
