#include <gtest/gtest.h>

#include "blocks/BarBlock.h"
#include "blocks/FenceBlock.h"
#include "blocks/PaneBlock.h"
#include "blocks/StairBlock.h"
#include "blocks/TrapdoorBlock.h"
#include "blocks/WallBlock.h"
#include "tests/blocks/ShapeFixtures.h"
#include "world/MapPhysical.h"

// One table of neighbours for the four connected families. For each row the cell is built as the chunk
// build does and touched as the character collision does, and both must agree with the link: the mesh
// reaches the neighbour's side of the cell, and a thin capsule standing there touches the cell.

class LinkRulesTest : public ShapeTest {
 protected:
  static constexpr uint8_t OAK_FENCE = 85, NETHER_FENCE = 113, WALL = 139, BARS = 101, PANE = 102,
                           STAINED_PANE = 160, TRAPDOOR = 96, STAIR = 53;
  void SetUp() override {
    ShapeTest::SetUp();
    for (const Block* b : std::initializer_list<const Block*>{&oakFence, &netherFence, &wall, &bars, &pane,
                                                              &stainedPane, &trapdoor, &stair})
      Register(*b);
  }
  FenceBlock oakFence{OAK_FENCE, TestVariants()};
  FenceBlock netherFence{NETHER_FENCE, TestVariants()};
  WallBlock wall{WALL, TestVariants(BlockMaterial::Diffuse, 2)};
  BarBlock bars{BARS, TestVariants(BlockMaterial::Alpha)};
  PaneBlock pane{PANE, TestVariants(BlockMaterial::Alpha)};
  PaneBlock stainedPane{STAINED_PANE, TestVariants(BlockMaterial::Unlit, 16)};
  TrapdoorBlock trapdoor{TRAPDOOR, TestVariants(BlockMaterial::Alpha)};
  StairBlock stair{STAIR, TestVariants()};
};

namespace {

enum class Where { InChunk, AcrossChunkBorder, GridEdge };

struct Row {
  const char* name;
  // The neighbour: a family member ("own", "other" member) or a fixed block; null for empty.
  enum Kind {
    Own,
    OtherMember,
    Stone,
    Glass,
    Plate,
    Snow,
    Plant,
    Trapdoor,
    Stair,
    Fence,
    Wall,
    Pane,
    Empty
  } kind;
  Where where;
  bool fence, wall, plane;  // does it link to a fence, a wall, a pane or bar
};

const Row ROWS[] = {
    {"the same type", Row::Own, Where::InChunk, true, true, true},
    {"another member of the family", Row::OtherMember, Where::InChunk, true, true, true},
    {"a full cube", Row::Stone, Where::InChunk, true, true, true},
    {"a see-through cube", Row::Glass, Where::InChunk, true, true, true},
    {"a plate (carpet, pressure plate)", Row::Plate, Where::InChunk, false, false, true},
    {"a snow layer", Row::Snow, Where::InChunk, true, true, false},
    {"a plant (no cube)", Row::Plant, Where::InChunk, false, false, false},
    {"a trapdoor", Row::Trapdoor, Where::InChunk, false, false, false},
    {"a stair", Row::Stair, Where::InChunk, false, false, false},
    {"a fence", Row::Fence, Where::InChunk, true, false, false},
    {"a wall", Row::Wall, Where::InChunk, false, true, false},
    {"a pane", Row::Pane, Where::InChunk, false, false, true},
    {"the empty cell", Row::Empty, Where::InChunk, false, false, false},
    {"a full cube across a chunk border", Row::Stone, Where::AcrossChunkBorder, true, true, true},
    {"the same type across a chunk border", Row::Own, Where::AcrossChunkBorder, true, true, true},
    {"beyond the grid's edge", Row::Empty, Where::GridEdge, false, false, false},
};

}  // namespace

TEST_F(LinkRulesTest, EachFamilyLinksAsItsTableSaysInMeshAndContact) {
  struct Family {
    const char* name;
    const LinkedBlock* self;
    const LinkedBlock* other;  // another member of the family
    bool Row::*expected;
  } families[] = {{"fence", &oakFence, &netherFence, &Row::fence},
                  {"wall", &wall, &wall, &Row::wall},
                  {"pane", &pane, &bars, &Row::plane},
                  {"bar", &bars, &stainedPane, &Row::plane}};
  for (const Family& f : families) {
    for (const Row& r : ROWS) {
      SCOPED_TRACE(std::string(f.name) + " next to " + r.name);
      map.grid = ChunkGrid();
      // The neighbour is on the +x side; at the grid's edge the cell stands at x 0 and the -x side is
      // outside. A stone behind (-z) gives every cell one link, so an unlinked +x side shows as such
      // (a pane with no link at all is a full cross).
      const bool edge = r.where == Where::GridEdge;
      const Vector3i p = edge ? Vector3i(0, 10, 8) : Vector3i(r.where == Where::InChunk ? 8 : 15, 10, 8);
      const Vector3i side = edge ? Vector3i::left : Vector3i::right;
      Put(p, *f.self);
      Put(p + Vector3i::back, stone);
      const Block* neighbour = nullptr;
      switch (r.kind) {
        case Row::Own:
          neighbour = f.self;
          break;
        case Row::OtherMember:
          neighbour = f.other;
          break;
        case Row::Stone:
          neighbour = &stone;
          break;
        case Row::Glass:
          neighbour = &glass;
          break;
        case Row::Plate:
          neighbour = &plate;
          break;
        case Row::Snow:
          neighbour = &snow;
          break;
        case Row::Plant:
          neighbour = &plant;
          break;
        case Row::Trapdoor:
          neighbour = &trapdoor;
          break;
        case Row::Stair:
          neighbour = &stair;
          break;
        case Row::Fence:
          neighbour = &oakFence;
          break;
        case Row::Wall:
          neighbour = &wall;
          break;
        case Row::Pane:
          neighbour = &pane;
          break;
        case Row::Empty:
          break;
      }
      if (neighbour) Put(p + side, *neighbour);
      const bool links = r.*f.expected;
      EXPECT_EQ(edge ? f.self->IsLeftSolid(map, p) : f.self->IsRightSolid(map, p), links);
      const auto [lo, hi] = Extent(BuildCell(p), p);
      EXPECT_EQ(edge ? lo.x < 0.01f : hi.x > 0.99f, links) << "mesh reaches the side";
      EXPECT_EQ(Touches(*f.self, p, edge ? 0.1f : 0.9f, 0.5f), links) << "contact reaches the side";
    }
  }
}

TEST_F(LinkRulesTest, FenceIsAPostOrTouchSlabsNotRails) {
  const Vector3i p(8, 10, 8);
  Put(p, oakFence);
  // Unlinked: the post alone, drawn and touched.
  auto [lo, hi] = Extent(BuildCell(p), p);
  EXPECT_NEAR(lo.x, 0.4f, 1e-6f);
  EXPECT_NEAR(hi.z, 0.6f, 1e-6f);
  EXPECT_TRUE(Touches(oakFence, p, 0.5f, 0.5f));
  EXPECT_FALSE(Touches(oakFence, p, 0.5f, 0.7f));
  // Linked at +z: rails from z 0.5 to 1 (0.45..0.55 wide); touched as the slab x 0.375..0.625.
  Put(p + Vector3i::forward, stone);
  const MeshBuilder mesh = BuildCell(p);
  EXPECT_EQ(mesh.vertices.size(), 3u * 24u);
  std::tie(lo, hi) = Extent(mesh, p);
  EXPECT_NEAR(lo.z, 0.4f, 1e-6f);
  EXPECT_FLOAT_EQ(hi.z, 1.0f);
  EXPECT_TRUE(Touches(oakFence, p, 0.39f, 0.9f, 0.01f));   // inside the slab, outside the rails
  EXPECT_FALSE(Touches(oakFence, p, 0.35f, 0.9f, 0.01f));  // beside the slab
  EXPECT_FALSE(Touches(oakFence, p, 0.5f, 0.3f, 0.01f));   // the unlinked -z side
  // Built on its own: the post and both rail pairs across the whole cell.
  MeshBuilder alone;
  oakFence.Build(alone, map, p, 0);
  EXPECT_EQ(alone.vertices.size(), 5u * 24u);
  std::tie(lo, hi) = Extent(alone, p);
  EXPECT_EQ(lo, glm::vec3(0, 0, 0));
  EXPECT_EQ(hi, glm::vec3(1, 1, 1));
}

TEST_F(LinkRulesTest, WallLeavesThePostOutOnlyOnAStraightRun) {
  struct Case {
    const char* name;
    std::vector<Vector3i> links;
    bool post;
  } cases[] = {{"no link", {}, true},
               {"one link", {Vector3i::forward}, true},
               {"straight along z", {Vector3i::forward, Vector3i::back}, false},
               {"straight along x", {Vector3i::left, Vector3i::right}, false},
               {"corner", {Vector3i::forward, Vector3i::left}, true},
               {"T-junction", {Vector3i::forward, Vector3i::back, Vector3i::right}, true},
               {"cross", {Vector3i::forward, Vector3i::back, Vector3i::right, Vector3i::left}, true}};
  const Vector3i p(8, 10, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map.grid = ChunkGrid();
    Put(p, wall);
    for (const Vector3i& d : c.links) Put(p + d, wall);
    // The post stands 3/16 above the walls and spans 4/16..12/16; a capsule at x 0.27 on the centre line
    // is inside the post only.
    EXPECT_EQ(Extent(BuildCell(p), p).second.y == 1.0f, c.post);
    EXPECT_EQ(Touches(wall, p, 0.27f, 0.27f, 0.01f), c.post);
  }
  // Built on its own: a full cross with its post.
  MeshBuilder alone;
  wall.Build(alone, map, p, 0);
  EXPECT_EQ(alone.vertices.size(), 3u * 24u);
}

TEST_F(LinkRulesTest, ConnectedShapesLetRaysThrough) {
  const Vector3i p(8, 10, 8);
  for (const LinkedBlock* b : std::initializer_list<const LinkedBlock*>{&oakFence, &wall, &pane, &bars}) {
    SCOPED_TRACE(static_cast<int>(b->id));
    map.grid = ChunkGrid();
    Put(p, *b);
    Put(p + Vector3i::forward, stone);
    Put(p + Vector3i::back, stone);
    Put(p + Vector3i::left * 2, stone);
    // A shot along the cell's centre line meets the stone beyond, never the cell.
    const auto hit = MapPhysical::CheckBlockRaycast(
        map, engine::Ray(glm::vec3(p) + glm::vec3(3, 0.5f, 0.5f), {-1, 0, 0}), 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->dataBlock.blockId, STONE);
    EXPECT_FLOAT_EQ(hit->position.x, p.x - 1.0f);
    EXPECT_EQ(hit->normal, glm::vec3(1, 0, 0));
    EXPECT_FALSE(b->GetIntersectionOfRay(map, p, map.GetBlock(p),
                                         engine::Ray(glm::vec3(p) + glm::vec3(0.5f, 3, 0.5f), {0, -1, 0})));
  }
}

TEST_F(LinkRulesTest, ImportKeepsTheVariantWhereTheFamilyHasOne) {
  EXPECT_EQ(oakFence.CreateBlockData(5), DataBlock(OAK_FENCE, 0));
  EXPECT_EQ(wall.CreateBlockData(1).category(), 1);
  EXPECT_EQ(stainedPane.CreateBlockData(14).category(), 14);
  EXPECT_EQ(stainedPane.CreateBlockData(14).blockId, STAINED_PANE);
}

TEST_F(LinkRulesTest, StoredCategoryBeyondTheVariantsDrawsVariantZero) {
  // Variant v's rectangles start at u = v, so every texture coordinate of variant 0 lies in 0..1.
  const Vector3i p(8, 10, 8);
  for (const Block* b :
       std::initializer_list<const Block*>{&oakFence, &wall, &pane, &bars, &stair, &trapdoor}) {
    SCOPED_TRACE(static_cast<int>(b->id));
    map.grid = ChunkGrid();
    DataBlock cell(b->id, 0);
    cell.category(15);
    cell.direction(BlockDirection::LEFT);
    map.SetBlock(p, cell);
    const MeshBuilder mesh = BuildCell(p);
    ASSERT_FALSE(mesh.texCoords.empty());
    for (const glm::vec2& uv : mesh.texCoords) {
      EXPECT_GE(uv.x, 0.0f);
      EXPECT_LE(uv.x, 1.0f);
    }
  }
  // A type without variants draws nothing rather than reading past its list.
  FenceBlock bare(OAK_FENCE, {});
  Register(bare);
  Put(p, bare);
  EXPECT_TRUE(BuildCell(p).vertices.empty());
}
