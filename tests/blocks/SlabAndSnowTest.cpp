#include "ShapedWorld.h"
#include "blocks/DoubleSlabBlock.h"
#include "blocks/SlabBlock.h"
#include "blocks/SnowLayerBlock.h"
#include "tests/world/FakeBlocks.h"

namespace {

constexpr uint8_t DOUBLE_STONE_SLAB = 43, STONE_SLAB = 44, SNOW = 78, CAKE = 92, WOOD_SLAB = 126;

class SlabAndSnowTest : public ShapedWorld {};

}  // namespace

TEST_F(SlabAndSnowTest, SlabCulling) {
  struct Case {
    const char* name;
    int upper;
    Vector3i at;
    bool stoneAbove, stoneBelow;
    int sides;
  } cases[] = {
      {"lower in the open", 0, {5, 5, 5}, false, false, ALL},
      {"lower under stone keeps its top", 0, {5, 5, 5}, true, false, ALL},
      {"lower on stone loses its bottom", 0, {5, 5, 5}, false, true, ALL & ~BOTTOM},
      {"lower on the grid floor", 0, {5, 0, 5}, false, false, ALL & ~BOTTOM},
      {"upper under stone loses its top", 1, {5, 5, 5}, true, false, ALL & ~TOP},
      {"upper on stone keeps its bottom", 1, {5, 5, 5}, false, true, ALL},
      {"upper on the grid floor keeps its bottom", 1, {5, 0, 5}, false, false, ALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map = std::make_unique<MapData>(meta);
    Set(c.at, STONE_SLAB, 0, c.upper);
    if (c.stoneAbove) Set(c.at + Vector3i(0, 1, 0), STONE);
    if (c.stoneBelow) Set(c.at - Vector3i(0, 1, 0), STONE);
    Set(c.at + Vector3i(1, 0, 0), GLASS);
    EXPECT_EQ(Sides(BuildCell(c.at)), c.sides);
  }
  // Stone beside a slab hides that side; a slab never hides its neighbour's face.
  map = std::make_unique<MapData>(meta);
  Set({5, 5, 5}, STONE_SLAB);
  Set({6, 5, 5}, STONE);
  EXPECT_EQ(Sides(BuildCell({5, 5, 5})), ALL & ~RIGHT);
  EXPECT_TRUE(Sides(BuildCell({6, 5, 5})) & LEFT);
}

TEST_F(SlabAndSnowTest, SlabImportBoxesAndFrame) {
  for (int d = 0; d < 16; ++d) {
    const DataBlock cell = Type(STONE_SLAB)->CreateBlockData(static_cast<uint8_t>(d));
    EXPECT_EQ(cell.category(), d & 7);
    EXPECT_EQ(cell.blockData1(), d >> 3);
    // The cake imports plain: always the lower half, variant 0.
    EXPECT_EQ(Type(CAKE)->CreateBlockData(static_cast<uint8_t>(d)), DataBlock(CAKE, 0));
  }
  // Lower slab: a ray over its top half misses, one at its side hits; a character stands on y 0.5.
  Set({5, 5, 5}, STONE_SLAB);
  const DataBlock lower = map->GetBlock(5, 5, 5);
  EXPECT_FALSE(Type(STONE_SLAB)
                   ->GetIntersectionOfRay(*map, {5, 5, 5}, lower, engine::Ray({4, 5.75f, 5.5f}, {1, 0, 0})));
  const auto side =
      Type(STONE_SLAB)
          ->GetIntersectionOfRay(*map, {5, 5, 5}, lower, engine::Ray({4, 5.25f, 5.5f}, {1, 0, 0}));
  ASSERT_TRUE(side.has_value());
  EXPECT_EQ(side->normal, glm::vec3(-1, 0, 0));
  FakeCollider standing({5.5f, 5.45f, 5.5f});
  const auto contact = Type(STONE_SLAB)->GetContactBlockCharacter({5, 5, 5}, lower, standing);
  ASSERT_TRUE(contact.has_value());
  EXPECT_FLOAT_EQ(contact->blockPoint.y, 5.5f);

  // The selection frame follows the half the slab fills in the map shown now.
  glm::vec3 centre, half;
  MapsManager::activated = map.get();
  Type(STONE_SLAB)->GetBoundingFrame({5, 5, 5}, centre, half);
  EXPECT_EQ(centre, glm::vec3(5.5f, 5.25f, 5.5f));
  EXPECT_EQ(half, glm::vec3(0.501f, 0.251f, 0.501f));
  Set({5, 5, 5}, STONE_SLAB, 0, 1);
  Type(STONE_SLAB)->GetBoundingFrame({5, 5, 5}, centre, half);
  EXPECT_EQ(centre, glm::vec3(5.5f, 5.75f, 5.5f));
  const auto upperHit = Type(STONE_SLAB)
                            ->GetIntersectionOfRay(*map, {5, 5, 5}, map->GetBlock(5, 5, 5),
                                                   engine::Ray({5.5f, 9, 5.5f}, {0, -1, 0}));
  ASSERT_TRUE(upperHit.has_value());
  EXPECT_EQ(upperHit->position, glm::vec3(5.5f, 6, 5.5f));
  MapsManager::Reset();
  Type(STONE_SLAB)->GetBoundingFrame({5, 5, 5}, centre, half);
  EXPECT_EQ(centre, glm::vec3(5.5f, 5.25f, 5.5f));
}

TEST_F(SlabAndSnowTest, SideRectanglesOfTheSlabTypes) {
  const AtlasRectangles atlas = Atlas();
  EXPECT_FLOAT_EQ(Type(STONE_SLAB)->_blockMetas[0].faces[0].height,
                  atlas.at("stone_slab_side").height * 0.5f);
  EXPECT_FLOAT_EQ(Type(WOOD_SLAB)->_blockMetas[5].faces[3].height, atlas.at("planks_big_oak").height * 0.5f);
  EXPECT_FLOAT_EQ(Type(STONE_SLAB)->_blockMetas[0].faces[4].height, atlas.at("stone_slab_top").height);
  EXPECT_FLOAT_EQ(Type(CAKE)->_blockMetas[0].faces[0].height, atlas.at("cake_side").height);
}

TEST_F(SlabAndSnowTest, DoubleSlabSplitsItsSides) {
  // Stone on the right and left, glass in front: front and back exposed (two quads each), top and bottom one.
  Set({5, 5, 5}, DOUBLE_STONE_SLAB, 1);
  Set({6, 5, 5}, STONE);
  Set({4, 5, 5}, STONE);
  Set({5, 5, 6}, GLASS);
  const MeshBuilder b = BuildCell({5, 5, 5});
  EXPECT_EQ(Sides(b), ALL & ~RIGHT & ~LEFT);
  EXPECT_EQ(Runs(b, BlockTopologyType::FrontFace), 2);
  EXPECT_EQ(Runs(b, BlockTopologyType::BackFace), 2);
  EXPECT_EQ(Runs(b, BlockTopologyType::TopFace), 1);
  EXPECT_EQ(Runs(b, BlockTopologyType::BottomFace), 1);
  ASSERT_EQ(b.vertices.size(), 24u);
  // The front's upper quad shows the upper half of the variant's side tile, the lower quad the lower half.
  const engine::Rect side = Atlas().at("sandstone_normal");
  const float mid = side.y + side.height * 0.5f;
  for (int k = 0; k < 4; ++k) {
    EXPECT_GE(b.texCoords[k].y, mid - 1e-6f);
    EXPECT_LE(b.texCoords[4 + k].y, mid + 1e-6f);
  }
  // Drawn alone every face is there.
  MeshBuilder alone;
  Type(DOUBLE_STONE_SLAB)->Build(alone, *map, {5, 5, 5}, 0);
  EXPECT_EQ(alone.topology.size(), 10u);
}

TEST_F(SlabAndSnowTest, SnowLayerHeights) {
  const AtlasRectangles atlas = Atlas();
  const float tile = atlas.at("snow").height;
  for (int category = 0; category < 16; ++category) {
    SCOPED_TRACE(category);
    const int layer = std::min(category, 7);
    const float h = static_cast<float>(layer + 1) / 8.0f;
    Set({5, 5, 5}, SNOW, category);
    Set({5, 6, 5}, STONE);
    const MeshBuilder b = BuildCell({5, 5, 5});
    EXPECT_EQ(Sides(b), ALL);  // the top is drawn even under stone
    float top = 0.0f;
    for (const auto& v : b.vertices) top = std::max(top, v.y - 5.0f);
    EXPECT_FLOAT_EQ(top, h);
    // The side texture is cut to the layer's height.
    EXPECT_NEAR(std::abs(b.texCoords[1].y - b.texCoords[0].y), tile * h, 1e-6f);
    // Ray and contact use the layer's box; a category of 8 or more uses the top layer.
    const auto hit = Type(SNOW)->GetIntersectionOfRay(*map, {5, 5, 5}, map->GetBlock(5, 5, 5),
                                                      engine::Ray({5.5f, 5.99f, 5.5f}, {0, -1, 0}));
    if (layer == 7) {
      EXPECT_FALSE(hit.has_value());  // starts inside the full-height layer
    } else {
      ASSERT_TRUE(hit.has_value());
      EXPECT_FLOAT_EQ(hit->position.y, 5.0f + h);
    }
  }
  EXPECT_EQ(Type(SNOW)->CreateBlockData(15).category(), 7);
  EXPECT_EQ(Type(SNOW)->_blockMetas.size(), 8u);
  EXPECT_EQ(Type(SNOW)->_blockMetas[7].subId, 0);
  EXPECT_EQ(Type(SNOW)->_blockMetas[3].name, "Snow Layer 3");
}
