#include <gtest/gtest.h>

#include "blocks/BarBlock.h"
#include "blocks/PaneBlock.h"
#include "blocks/TrapdoorBlock.h"
#include "tests/blocks/ShapeFixtures.h"
#include "world/MapPhysical.h"

namespace {

// One drawn side: its normal, extent in the cell and which face rectangle (0 broad, 1 edge) dresses it.
struct Side {
  glm::vec3 normal, lo, hi;
  int face;
};

std::vector<Side> Sides(const MeshBuilder& b, Vector3i p) {
  std::vector<Side> out;
  const glm::vec3 origin = WorldPosition::ToLocalPosition(p);
  for (size_t i = 0; i + 3 < b.vertices.size(); i += 4) {
    Side s{b.normals[i], glm::vec3(9), glm::vec3(-9), 99};
    for (size_t k = i; k < i + 4; ++k) {
      s.lo = glm::min(s.lo, b.vertices[k] - origin);
      s.hi = glm::max(s.hi, b.vertices[k] - origin);
      s.face = std::min(s.face, static_cast<int>(std::floor(b.texCoords[k].y)));
    }
    out.push_back(s);
  }
  return out;
}

std::vector<Side> Where(const std::vector<Side>& sides, glm::vec3 normal, int face) {
  std::vector<Side> out;
  for (const Side& s : sides)
    if (s.normal == normal && s.face == face) out.push_back(s);
  return out;
}

}  // namespace

class PanelTest : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    Register(pane);
    Register(bars);
  }
  PaneBlock pane{102, TestVariants(BlockMaterial::Alpha)};
  BarBlock bars{101, TestVariants(BlockMaterial::Alpha)};
  const Vector3i p{8, 10, 8};
};

TEST_F(PanelTest, UnlinkedPanelIsAFullCrossThatIsAlsoTouched) {
  for (const PlaneBlock* b : std::initializer_list<const PlaneBlock*>{&pane, &bars}) {
    SCOPED_TRACE(static_cast<int>(b->id));
    map.grid = ChunkGrid();
    Put(p, *b);
    const MeshBuilder mesh = BuildCell(p);
    const auto [lo, hi] = Extent(mesh, p);
    EXPECT_EQ(lo.x, 0.0f);
    EXPECT_EQ(hi.x, 1.0f);
    EXPECT_EQ(lo.z, 0.0f);
    EXPECT_EQ(hi.z, 1.0f);
    // No end faces: every edge-dressed side is a top or a bottom.
    for (const Side& s : Sides(mesh, p)) {
      if (s.face == 1) {
        EXPECT_NE(s.normal.y, 0.0f);
      }
    }
    // What is drawn is touched: all four arms of the cross stop a character.
    EXPECT_TRUE(Touches(*b, p, 0.9f, 0.5f));
    EXPECT_TRUE(Touches(*b, p, 0.1f, 0.5f));
    EXPECT_TRUE(Touches(*b, p, 0.5f, 0.9f));
    EXPECT_TRUE(Touches(*b, p, 0.5f, 0.1f));
    EXPECT_FALSE(Touches(*b, p, 0.2f, 0.2f));
    // Drawn on its own it looks the same.
    MeshBuilder alone;
    b->Build(alone, map, p, 0);
    EXPECT_EQ(alone.vertices, mesh.vertices);
  }
  // The pane's Z panel keeps its top and bottom 0.001 inside the X panel's.
  map.grid = ChunkGrid();
  Put(p, pane);
  const auto zTops = Where(Sides(BuildCell(p), p), {0, 1, 0}, 1);
  ASSERT_EQ(zTops.size(), 2u);
  EXPECT_FLOAT_EQ(zTops[0].hi.y, 1.0f);
  EXPECT_NEAR(zTops[1].hi.y, 0.999f, 1e-5f);
}

TEST_F(PanelTest, PaneHalfPanelsEndOrJoinAtTheCentre) {
  // Linked only at -x: the X panel over x 0..0.5 with an edge face at x 0.5, no Z panel; touched alike.
  Put(p, pane);
  Put(p + Vector3i::left, stone);
  auto sides = Sides(BuildCell(p), p);
  EXPECT_EQ(sides.size(), 5u);
  auto end = Where(sides, {1, 0, 0}, 1);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_FLOAT_EQ(end[0].lo.x, 0.5f);
  EXPECT_FLOAT_EQ(end[0].lo.z, 0.4375f);
  EXPECT_FLOAT_EQ(end[0].hi.z, 0.5625f);
  EXPECT_TRUE(Touches(pane, p, 0.25f, 0.5f));
  EXPECT_FALSE(Touches(pane, p, 0.75f, 0.5f));
  EXPECT_FALSE(Touches(pane, p, 0.5f, 0.75f));
  // Linked at -x and +z: the X panel reaches x 0.5625 and the Z panel starts at z 0.4375, no end faces;
  // the contact keeps the trimmed halves.
  Put(p + Vector3i::forward, stone);
  sides = Sides(BuildCell(p), p);
  for (const Side& s : sides) {
    if (s.face == 1) {
      EXPECT_NE(s.normal.y, 0.0f);
    }
  }
  const auto xBroad = Where(sides, {0, 0, 1}, 0), zBroad = Where(sides, {1, 0, 0}, 0);
  ASSERT_EQ(xBroad.size(), 1u);
  ASSERT_EQ(zBroad.size(), 1u);
  EXPECT_FLOAT_EQ(xBroad[0].hi.x, 0.5625f);
  EXPECT_FLOAT_EQ(zBroad[0].lo.z, 0.4375f);
  EXPECT_FLOAT_EQ(zBroad[0].hi.z, 1.0f);
  EXPECT_TRUE(Touches(pane, p, 0.25f, 0.5f));
  EXPECT_TRUE(Touches(pane, p, 0.5f, 0.75f));
  EXPECT_FALSE(Touches(pane, p, 0.75f, 0.5f));
  EXPECT_FALSE(Touches(pane, p, 0.5f, 0.25f));
}

TEST_F(PanelTest, BarPictureLiesOnTheMiddlePlane) {
  // Linked only at -x: an edge face at x 0.5, edge strips over x 0..0.5625, and the picture drawn twice
  // (facing both ways) at z 0.5 over x 0..0.5.
  Put(p, bars);
  Put(p + Vector3i::left, stone);
  const auto sides = Sides(BuildCell(p), p);
  const auto end = Where(sides, {1, 0, 0}, 1);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_FLOAT_EQ(end[0].lo.x, 0.5f);
  const auto top = Where(sides, {0, 1, 0}, 1);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_FLOAT_EQ(top[0].hi.x, 0.5625f);
  for (glm::vec3 n : {glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
    const auto picture = Where(sides, n, 0);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_FLOAT_EQ(picture[0].lo.z, 0.5f);
    EXPECT_FLOAT_EQ(picture[0].hi.z, 0.5f);
    EXPECT_FLOAT_EQ(picture[0].hi.x, 0.5f);
    EXPECT_FLOAT_EQ(picture[0].hi.y, 1.0f);
  }
}

class TrapdoorTest : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    Register(trapdoor);
  }
  TrapdoorBlock trapdoor{96, TestVariants(BlockMaterial::Alpha)};
  const Vector3i p{8, 10, 8};
};

TEST_F(TrapdoorTest, ImportedDataChoosesTheSlab) {
  const Box floor = TrapdoorBlock::yMinBox, ceiling = TrapdoorBlock::yMaxBox;
  struct Row {
    uint8_t d;
    Box box;
  } rows[] = {{0, floor},
              {1, floor},
              {3, floor},
              {8, ceiling},
              {11, ceiling},
              {4, TrapdoorBlock::zMaxBox},
              {5, TrapdoorBlock::zMinBox},
              {6, TrapdoorBlock::xMaxBox},
              {7, TrapdoorBlock::xMinBox},
              {12, TrapdoorBlock::zMaxBox},
              {15, TrapdoorBlock::xMinBox}};
  for (const Row& r : rows)
    EXPECT_EQ(TrapdoorBlock::GetCorrectTrapdoorBox(trapdoor.CreateBlockData(r.d)), r.box) << int(r.d);
  EXPECT_EQ(floor, Box({0, 0, 0}, {1, 0.1875f, 1}));
  EXPECT_EQ(TrapdoorBlock::zMaxBox, Box({0, 0, 0.8125f}, {1, 1, 1}));
  // A stored category beyond the four sides is bounded: it stands against -x.
  DataBlock wild(96, 0);
  wild.blockData1(1);
  wild.category(9);
  EXPECT_EQ(TrapdoorBlock::GetCorrectTrapdoorBox(wild), TrapdoorBlock::xMinBox);
}

TEST_F(TrapdoorTest, DrawsItsWholeSlabWhateverTheNeighbours) {
  Put(p, trapdoor);
  for (const Vector3i& d : Box::directions) Put(p + d, stone);
  const MeshBuilder mesh = BuildCell(p);
  EXPECT_EQ(mesh.vertices.size(), 24u);
  // The broad faces across the thin axis take face 0, the narrow ones face 1.
  for (const Side& s : Sides(mesh, p)) EXPECT_EQ(s.face, s.normal.y != 0 ? 0 : 1);
  MeshBuilder alone;
  trapdoor.Build(alone, map, p, 0);
  EXPECT_EQ(alone.vertices, mesh.vertices);
}

TEST_F(TrapdoorTest, RaysAndContactMeetOnlyTheSlab) {
  const glm::vec3 c(p);
  Put(p, trapdoor, trapdoor.CreateBlockData(0).blockData);  // on the floor
  Put(p + Vector3i::left, stone);
  // Over the floor slab a shot goes on to the stone beyond.
  auto hit = MapPhysical::CheckBlockRaycast(map, engine::Ray(c + glm::vec3(3, 0.5f, 0.5f), {-1, 0, 0}), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, STONE);
  // From above it stops on the slab's top.
  hit = MapPhysical::CheckBlockRaycast(map, engine::Ray(c + glm::vec3(0.5f, 3, 0.5f), {0, -1, 0}), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, 96);
  EXPECT_FLOAT_EQ(hit->position.y, c.y + 0.1875f);
  EXPECT_EQ(hit->normal, glm::vec3(0, 1, 0));
  // A character's feet on the slab touch it; a character standing higher in the cell does not.
  EXPECT_TRUE(trapdoor.GetContactBlockCharacter(p, map.GetBlock(p),
                                                Capsule(c + glm::vec3(0.5f, 0.1f, 0.5f), 0.3f, 1.6f)));
  EXPECT_FALSE(trapdoor.GetContactBlockCharacter(p, map.GetBlock(p),
                                                 Capsule(c + glm::vec3(0.5f, 0.5f, 0.5f), 0.3f, 1.6f)));
  // Upright against +z: a shot from the front meets its outer face, one from behind its inner face.
  Put(p, trapdoor, trapdoor.CreateBlockData(4).blockData);
  const DataBlock cell = map.GetBlock(p);
  hit = trapdoor.GetIntersectionOfRay(map, p, cell, engine::Ray(c + glm::vec3(0.5f, 0.5f, 3), {0, 0, -1}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->position.z, c.z + 1);
  EXPECT_EQ(hit->normal, glm::vec3(0, 0, 1));
  hit = trapdoor.GetIntersectionOfRay(map, p, cell, engine::Ray(c + glm::vec3(0.5f, 0.5f, -2), {0, 0, 1}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->position.z, c.z + 0.8125f);
  EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
  EXPECT_FALSE(
      trapdoor.GetIntersectionOfRay(map, p, cell, engine::Ray(c + glm::vec3(0.5f, 3, 0.5f), {0, -1, 0})));
  EXPECT_FALSE(Touches(trapdoor, p, 0.5f, 0.5f));
  EXPECT_TRUE(Touches(trapdoor, p, 0.5f, 0.9f));
}
