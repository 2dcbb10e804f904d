#include "ShapedWorld.h"
#include "tests/world/FakeBlocks.h"
#include "world/MapPhysical.h"

namespace {

constexpr uint8_t SAPLING = 6, FLOWING_WATER = 8, STILL_WATER = 9, STILL_LAVA = 11, FLOWERS = 38, FIRE = 51;
constexpr uint8_t STONE_PLATE = 70, CARPET = 171;

class ThinShapesTest : public ShapedWorld {
 protected:
  void Enclose(Vector3i p) {
    for (const Vector3i& d : Box::directions) Set(p + d, STONE);
  }
};

}  // namespace

TEST_F(ThinShapesTest, FluidFacesOnlyTowardSeeThroughNonFluidCells) {
  struct Case {
    const char* name;
    uint8_t neighbour;
    bool drawn;
  } cases[] = {
      {"air", 0, true},
      {"glass", GLASS, true},
      {"stone", STONE, false},
      {"water", STILL_WATER, false},
      {"flowing water", FLOWING_WATER, false},
      {"lava", STILL_LAVA, false},
      {"a plant", SAPLING, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map = std::make_unique<MapData>(meta);
    Set({5, 5, 5}, STILL_WATER);
    // Every other neighbour is stone, so only the face toward the tested cell can show.
    for (const Vector3i& d : Box::directions) Set(Vector3i(5, 5, 5) + d, STONE);
    if (c.neighbour != 0)
      Set({6, 5, 5}, c.neighbour);
    else
      SetCell({6, 5, 5}, DataBlock::blank);
    EXPECT_EQ(Sides(BuildCell({5, 5, 5})), c.drawn ? RIGHT : 0);
  }
  // Still water under air among water draws only its top; on the grid floor no bottom.
  map = std::make_unique<MapData>(meta);
  for (int x = 4; x <= 6; ++x)
    for (int z = 4; z <= 6; ++z)
      for (int y = 0; y <= 1; ++y) Set({x, y, z}, STILL_WATER);
  EXPECT_EQ(Sides(BuildCell({5, 1, 5})), TOP);
  EXPECT_EQ(Sides(BuildCell({5, 0, 5})), 0);
  EXPECT_EQ(Sides(BuildCell({4, 0, 4})), BACK | LEFT);
  MeshBuilder alone;
  Type(STILL_WATER)->Build(alone, *map, {5, 0, 5}, 0);
  EXPECT_EQ(Sides(alone), ALL);
  EXPECT_EQ(Type(STILL_WATER)->CreateBlockData(5), DataBlock(STILL_WATER, 0));
  EXPECT_TRUE(map->GetBlock(5, 0, 5).IsFluid());
  EXPECT_FALSE(Type(STILL_WATER)->IsSolid());
}

TEST_F(ThinShapesTest, PlantsAndFireIgnoreTheirNeighbours) {
  Enclose({5, 5, 5});
  Set({5, 5, 5}, SAPLING, 3);
  MeshBuilder plant = BuildCell({5, 5, 5});
  EXPECT_EQ(plant.vertices.size(), 16u);
  EXPECT_EQ(plant.indices[static_cast<int>(BlockMaterial::Alpha)].size(), 24u);
  ASSERT_EQ(plant.topology.size(), 2u);
  EXPECT_EQ(plant.topology[0], BlockTopology(LocalPosition(5, 5, 5), BlockTopologyType::FrontFace, 8, true));
  EXPECT_EQ(plant.topology[1], BlockTopology(LocalPosition(5, 5, 5), BlockTopologyType::BackFace, 8, true));
  // The back copy faces the other way.
  EXPECT_EQ(plant.normals[8], -plant.normals[0]);
  const auto& alpha = plant.indices[static_cast<int>(BlockMaterial::Alpha)];
  // The back copy's triangles are the front's in reverse order, on its own eight vertices.
  EXPECT_EQ(std::vector<uint32_t>(alpha.begin() + 12, alpha.begin() + 15),
            (std::vector<uint32_t>{15, 14, 12}));

  Set({5, 5, 5}, FIRE, 7);
  MeshBuilder fire = BuildCell({5, 5, 5});
  EXPECT_EQ(fire.vertices.size(), 32u);
  EXPECT_EQ(fire.indices[static_cast<int>(BlockMaterial::Fire)].size(), 48u);
  ASSERT_EQ(fire.topology.size(), 1u);
  EXPECT_EQ(fire.topology[0], BlockTopology(LocalPosition(5, 5, 5), BlockTopologyType::Vertex, 32, true));
  EXPECT_EQ(Type(FIRE)->Glow(), 15);

  // Imports.
  EXPECT_EQ(Type(SAPLING)->CreateBlockData(9).category(), 1);
  EXPECT_EQ(Type(FLOWERS)->CreateBlockData(8).category(), 8);
  EXPECT_EQ(Type(FIRE)->CreateBlockData(15).category(), 7);
  EXPECT_EQ(Type(SAPLING)->LightStep(), 1);
  EXPECT_EQ(map->GetBlock(5, 6, 5).GetLightStep(), 2);
  EXPECT_EQ(DataBlock::blank.GetLightStep(), 1);
}

TEST_F(ThinShapesTest, PlatesAreDrawnThinAndPassedThrough) {
  // A carpet beside stone has no face there and keeps its top under stone.
  Set({5, 5, 5}, CARPET, 5);
  Set({6, 5, 5}, STONE);
  Set({5, 6, 5}, STONE);
  EXPECT_EQ(Sides(BuildCell({5, 5, 5})), ALL & ~RIGHT);
  // A pressure plate's sides lie inside the cell yet are culled across the cell border.
  Set({5, 5, 5}, STONE_PLATE);
  const MeshBuilder plate = BuildCell({5, 5, 5});
  EXPECT_EQ(Sides(plate), ALL & ~RIGHT);
  for (const auto& v : plate.vertices) {
    EXPECT_GE(v.x, 5.0625f);
    EXPECT_LE(v.x, 5.9375f);
    EXPECT_LE(v.y, 5.0625f);
  }
  // The top shows the 0.875 part of the tile from its lower-left corner.
  const engine::Rect stoneTile = Atlas().at("stone");
  EXPECT_FLOAT_EQ(Type(STONE_PLATE)->_blockMetas[0].faces[4].width, stoneTile.width * 0.875f);
  EXPECT_FLOAT_EQ(Type(STONE_PLATE)->_blockMetas[0].faces[0].height, stoneTile.height * 0.0625f);

  glm::vec3 centre, half;
  Type(STONE_PLATE)->GetBoundingFrame({5, 5, 5}, centre, half);
  EXPECT_EQ(centre, glm::vec3(5.5f, 5.03125f, 5.5f));
  EXPECT_EQ(half, glm::vec3(0.501f, 0.0313f, 0.501f));
  EXPECT_EQ(Type(CARPET)->CreateBlockData(5).category(), 5);
  EXPECT_EQ(Type(STONE_PLATE)->CreateBlockData(5), DataBlock(STONE_PLATE, 0));

  // Solid, so the contact query asks them, but they answer none; rays go on to the next cell.
  FakeCollider character({5.5f, 5.0f, 5.5f});
  EXPECT_TRUE(Type(STONE_PLATE)->IsSolid());
  EXPECT_FALSE(Type(STONE_PLATE)->GetContactBlockCharacter({5, 5, 5}, map->GetBlock(5, 5, 5), character));
  Set({4, 5, 5}, CARPET);
  Set({3, 5, 5}, SAPLING);
  Set({2, 5, 5}, FIRE);
  const auto hit = MapPhysical::CheckBlockRaycast(*map, engine::Ray({1.5f, 5.03f, 5.5f}, {1, 0, 0}), 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, STONE);
  EXPECT_EQ(hit->position.x, 6.0f);
}
