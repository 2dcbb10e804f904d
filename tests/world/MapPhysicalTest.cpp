#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "FakeBlocks.h"
#include "world/BlocksManager.h"
#include "world/MapPhysical.h"

namespace {

constexpr uint8_t STONE = 1, WATER = 9, SLAB = 44, FENCE = 85, SIGN = 68, BARRIER = 166, UNREGISTERED = 200;

class MapPhysicalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Block* b : {&stone, &water, &slab, &fence, &sign, &barrier}) BlocksManager::SetBlock(b);
  }
  void TearDown() override { BlocksManager::Reset(); }

  FakeBoxBlock stone{STONE};
  FakeBoxBlock water{WATER, glm::vec3(1.0f), false, BlockFamily::Fluid};
  FakeBoxBlock slab{SLAB, glm::vec3(1.0f, 0.5f, 1.0f)};
  FakeBoxBlock fence{FENCE, glm::vec3(1.0f), true, BlockFamily::Other, false};
  FakeBoxBlock sign{SIGN, glm::vec3(1.0f), false, BlockFamily::Sign, false};
  FakeBoxBlock barrier{BARRIER, glm::vec3(1.0f), true, BlockFamily::Barrier};
  WorldMapMeta meta{"Phys", {0, 0, 0}, {1023, 255, 1023}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
};

}  // namespace

TEST_F(MapPhysicalTest, RayQueriesPassOrStopByTheirOwnRules) {
  // Along +x from x 0.5: water, barrier, fence, sign, unregistered, slab (at x 6), stone (at x 7).
  const uint8_t row[] = {WATER, BARRIER, FENCE, SIGN, UNREGISTERED, SLAB, STONE};
  for (int i = 0; i < 7; ++i) map->SetBlock(1 + i, 0, 0, DataBlock(row[i], 0));
  const engine::Ray ray({0.5f, 0.25f, 0.5f}, {1, 0, 0});

  const auto shape = MapPhysical::CheckBlockRaycast(*map, ray, 20.0f);
  ASSERT_TRUE(shape.has_value());
  EXPECT_EQ(shape->dataBlock.blockId, SLAB);
  EXPECT_EQ(shape->position, glm::vec3(6.0f, 0.25f, 0.5f));
  EXPECT_EQ(shape->normal, glm::vec3(-1, 0, 0));
  // Above the slab's half box the ray goes on to the stone.
  const auto over = MapPhysical::CheckBlockRaycast(*map, engine::Ray({0.5f, 0.75f, 0.5f}, {1, 0, 0}), 20.0f);
  ASSERT_TRUE(over.has_value());
  EXPECT_EQ(over->dataBlock.blockId, STONE);

  Vector3i cell;
  EXPECT_TRUE(MapPhysical::CheckBlockRaycast(*map, ray, 20.0f, cell));
  EXPECT_EQ(cell, Vector3i(2, 0, 0));  // stops at the barrier, after the water
  EXPECT_EQ(MapPhysical::CheckBlockRaycastDirectly(*map, ray, 20.0f), Vector3i(1, 0, 0));  // stops at water

  // Signs are passed by the bool form; an unregistered id stops it (it is neither empty nor a fluid).
  map->SetBlock(1, 0, 0, DataBlock::blank);
  map->SetBlock(2, 0, 0, DataBlock::blank);
  map->SetBlock(3, 0, 0, DataBlock::blank);
  EXPECT_TRUE(MapPhysical::CheckBlockRaycast(*map, ray, 20.0f, cell));
  EXPECT_EQ(cell, Vector3i(5, 0, 0));
  // The direct form skips the unregistered id.
  map->SetBlock(4, 0, 0, DataBlock::blank);
  EXPECT_EQ(MapPhysical::CheckBlockRaycastDirectly(*map, ray, 20.0f), Vector3i(6, 0, 0));
  EXPECT_FALSE(MapPhysical::CheckBlockRaycastDirectly(*map, ray, 4.5f).has_value());
}

TEST_F(MapPhysicalTest, RayStartingInsideABlockHitsTheNextOne) {
  map->SetBlock(0, 0, 0, DataBlock(STONE, 0));
  map->SetBlock(2, 0, 0, DataBlock(STONE, 0));
  const auto hit = MapPhysical::CheckBlockRaycast(*map, engine::Ray({0.5f, 0.5f, 0.5f}, {1, 0, 0}), 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->position, glm::vec3(2.0f, 0.5f, 0.5f));
  EXPECT_EQ(hit->dataBlock.blockId, STONE);
  // Beyond the distance: the entry at 1.5 is past 1.4.
  EXPECT_FALSE(MapPhysical::CheckBlockRaycast(*map, engine::Ray({0.5f, 0.5f, 0.5f}, {1, 0, 0}), 1.4f));
}

TEST_F(MapPhysicalTest, NeighbourAcrossTheFaceEnteredAndHitNormal) {
  map->SetBlock(4, 10, 4, DataBlock(STONE, 0));
  map->SetBlock(4, 12, 8, DataBlock(SLAB, 0));
  struct Case {
    glm::vec3 origin, direction;
    Vector3i expected;
  };
  const Case cases[] = {
      {{4.5f, 14.5f, 4.5f}, {0, -1, 0}, {4, 11, 4}}, {{4.5f, 5.5f, 4.5f}, {0, 1, 0}, {4, 9, 4}},
      {{0.5f, 10.5f, 4.5f}, {1, 0, 0}, {3, 10, 4}},  {{9.5f, 10.5f, 4.5f}, {-1, 0, 0}, {5, 10, 4}},
      {{4.5f, 10.5f, 0.5f}, {0, 0, 1}, {4, 10, 3}},  {{4.5f, 10.5f, 9.5f}, {0, 0, -1}, {4, 10, 5}},
  };
  for (const Case& c : cases) {
    Vector3i cell(-1, -1, -1);
    const engine::Ray ray(c.origin, c.direction);
    EXPECT_EQ(MapPhysical::CheckBlockRaycastNeighborly(*map, ray, 20.0f, cell), c.expected)
        << c.expected.ToString();
    EXPECT_EQ(cell, Vector3i(4, 10, 4));
    EXPECT_EQ(MapPhysical::GetRaycastHitNormal(*map, ray, cell), -c.direction);
  }
  // The unit cube counts whatever the shape: the slab's top face is met at y 13, not at its half height.
  const engine::Ray down({4.5f, 20.5f, 8.5f}, {0, -1, 0});
  EXPECT_EQ(MapPhysical::GetRaycastHitNormal(*map, down, {4, 12, 8}), glm::vec3(0, 1, 0));
  EXPECT_FALSE(MapPhysical::GetRaycastHitNormal(*map, down, {4, 13, 8}).has_value());  // empty cell
  map->SetBlock(4, 13, 8, DataBlock(UNREGISTERED, 0));
  EXPECT_FALSE(MapPhysical::GetRaycastHitNormal(*map, down, {4, 13, 8}).has_value());
}

TEST_F(MapPhysicalTest, CharacterIsLiftedOntoLowEdgesAndPushedBackFromWalls) {
  // Floor of stone at y 9 (top at 10).
  for (int x = 0; x < 8; ++x)
    for (int z = 0; z < 8; ++z) map->SetBlock(x, 9, z, DataBlock(STONE, 0));

  {  // Feet 0.1 below the floor's top: lifted straight up by 0.1.
    FakeCollider c({2.5f, 9.9f, 2.5f});
    MapPhysical::CheckCollisionWithCharacter(*map, c);
    EXPECT_NEAR(c.foot.y, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.foot.x, 2.5f);
    EXPECT_FLOAT_EQ(c.foot.z, 2.5f);
    ASSERT_EQ(c.normals.size(), 1u);
    EXPECT_EQ(c.normals[0], glm::vec3(0, 1, 0));
  }
  {  // Walking into a slab (0.5 high): lifted onto it, not pushed sideways.
    map->SetBlock(4, 10, 2, DataBlock(SLAB, 0));
    // At the edge the lower sphere is raised until it rests on the slab's edge.
    FakeCollider c({3.7f, 10.0f, 2.5f});
    MapPhysical::CheckCollisionWithCharacter(*map, c);
    EXPECT_NEAR(c.foot.y, 10.5f - (0.4f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f)), 1e-4f);
    EXPECT_FLOAT_EQ(c.foot.x, 3.7f);
    // With the axis over the slab the feet end on its top.
    FakeCollider over({4.1f, 10.0f, 2.5f});
    MapPhysical::CheckCollisionWithCharacter(*map, over);
    EXPECT_NEAR(over.foot.y, 10.5f, 1e-4f);
    EXPECT_FLOAT_EQ(over.foot.x, 4.1f);
  }
  {  // Walking into a full block: pushed back sideways.
    map->SetBlock(4, 10, 5, DataBlock(STONE, 0));
    map->SetBlock(4, 11, 5, DataBlock(STONE, 0));
    FakeCollider c({3.7f, 10.0f, 5.5f});
    MapPhysical::CheckCollisionWithCharacter(*map, c);
    EXPECT_NEAR(c.foot.x, 3.6f, 1e-5f);
    EXPECT_NEAR(c.foot.y, 10.0f, 1e-5f);
    ASSERT_FALSE(c.normals.empty());
    EXPECT_EQ(c.normals[0], glm::vec3(-1, 0, 0));
  }
}

TEST_F(MapPhysicalTest, StepUpThresholdIsInclusiveAt055) {
  struct Case {
    float edge;  // the box's top above the feet
    bool lifted;
  };
  for (const Case& k : {Case{0.5f, true}, Case{0.55f, true}, Case{0.6f, false}}) {
    FakeBoxBlock box(7, glm::vec3(1.0f, k.edge, 1.0f));
    BlocksManager::SetBlock(&box);
    map->SetBlock(4, 0, 2, DataBlock(7, 0));
    // Feet at y 0, slightly into the box's side; heights chosen so edge - p.y is exact in float.
    FakeCollider c({3.75f, 0.0f, 2.5f});
    MapPhysical::CheckCollisionWithCharacter(*map, c);
    if (k.lifted) {
      EXPECT_GT(c.foot.y, 0.0f) << k.edge;
      EXPECT_FLOAT_EQ(c.foot.x, 3.75f) << k.edge;
    } else {
      EXPECT_NEAR(c.foot.y, 0.0f, 1e-6f) << k.edge;
      EXPECT_LT(c.foot.x, 3.75f) << k.edge;
    }
  }
}

TEST_F(MapPhysicalTest, FastFallIntoAFloorIsPushedOutUpward) {
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z) map->SetBlock(x, 4, z, DataBlock(STONE, 0));
  // The capsule's lower axis end (feet + 0.4) lies inside the floor block.
  FakeCollider c({1.5f, 4.2f, 1.5f});
  MapPhysical::CheckCollisionWithCharacter(*map, c);
  EXPECT_NEAR(c.foot.y, 5.0f, 1e-4f);
  ASSERT_FALSE(c.normals.empty());
  EXPECT_EQ(c.normals[0], glm::vec3(0, 1, 0));
}

TEST_F(MapPhysicalTest, PositionsFarOutsideTheGridAreHarmless) {
  map->SetBlock(0, 0, 0, DataBlock(STONE, 0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const glm::vec3 p : {glm::vec3(nan, 0, 0), glm::vec3(3e9f, 1.0f, 0.0f), glm::vec3(-5e20f, 0, 0),
                            glm::vec3(0.5f, 1e30f, 0.5f)}) {
    FakeCollider c(p);
    MapPhysical::CheckCollisionWithCharacter(*map, c);
    EXPECT_TRUE(c.normals.empty());
    EXPECT_FALSE(MapPhysical::CheckBlockRaycast(*map, engine::Ray(p, {1, 0, 0}), 1e30f).has_value());
  }
  FakeCollider wide({0.5f, 1.0f, 0.5f});
  wide.radius = std::numeric_limits<float>::infinity();
  MapPhysical::CheckCollisionWithCharacter(*map, wide);
  EXPECT_TRUE(wide.normals.empty());
}

TEST_F(MapPhysicalTest, NothingSolidNoContact) {
  map->SetBlock(1, 0, 1, DataBlock(WATER, 0));
  map->SetBlock(1, 1, 1, DataBlock(UNREGISTERED, 0));
  FakeCollider c({1.5f, 0.0f, 1.5f});
  MapPhysical::CheckCollisionWithCharacter(*map, c);
  EXPECT_EQ(c.foot, glm::vec3(1.5f, 0.0f, 1.5f));
  EXPECT_TRUE(c.normals.empty());
  // The single-cell form uses the unit cube whatever the cell holds.
  EXPECT_TRUE(MapPhysical::CheckCollisionWithCharacter(*map, {1, 0, 1}, c).has_value());
  EXPECT_FALSE(MapPhysical::CheckCollisionWithCharacter(*map, {3, 0, 1}, c).has_value());
}

TEST_F(MapPhysicalTest, CellTypeQueriesGoThroughTheRegistry) {
  struct Case {
    DataBlock cell;
    bool alpha, solid, fluid;
    int lightStep;
    const Block* type;
  };
  const Case cases[] = {
      {DataBlock::blank, true, false, false, 1, nullptr},
      {DataBlock(UNREGISTERED, 0x35), true, false, false, 1, nullptr},
      {DataBlock(STONE, 0), false, true, false, 2, &stone},
      {DataBlock(WATER, 0), false, false, true, 2, &water},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell.IsAlpha(), c.alpha) << int(c.cell.blockId);
    EXPECT_EQ(c.cell.IsSolid(), c.solid) << int(c.cell.blockId);
    EXPECT_EQ(c.cell.IsFluid(), c.fluid) << int(c.cell.blockId);
    EXPECT_EQ(c.cell.GetLightStep(), c.lightStep) << int(c.cell.blockId);
    EXPECT_EQ(c.cell.block(), c.type) << int(c.cell.blockId);
  }
  DataBlock cell(0, 0x57);
  cell.block(&stone);
  EXPECT_EQ(cell, DataBlock(STONE, 0x57));
  cell.block(nullptr);
  EXPECT_EQ(cell, DataBlock(0, 0x57));
  EXPECT_EQ(DataBlock(&slab), DataBlock(SLAB, 0));
  EXPECT_EQ(DataBlock(static_cast<const Block*>(nullptr)), DataBlock::blank);
  map->SetBlock(Vector3i(3, 3, 3), &slab);
  EXPECT_EQ(map->GetBlock(3, 3, 3), DataBlock(SLAB, 0));
  EXPECT_EQ(DataBlock::blank.FrameBox({5, 6, 7}), engine::AABB(glm::vec3(0.0f), glm::vec3(1.0f)));
}
