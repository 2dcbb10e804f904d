/*
 * Checks which cube faces get drawn, with which texture rectangles, and how imported data bytes
 * become cells. The fixture registers six small block types in the shared BlocksManager table
 * before each test and empties it afterwards, and owns a map that a test can replace. Tests either
 * place cells and build them in their chunk, where neighbours and grid edges decide which sides
 * appear, or draw a block on its own, where no side is dropped. Results are read from the mesh
 * builder's topology runs, vertices, indices and texture coordinates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestCubes.h"
#include "world/BlocksManager.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"

namespace {

constexpr uint8_t STONE = 1, GLASS = 20, SLAB = 43, SLAB2 = 44, LAMP = 54, FURNACE = 61;

class CubeBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The casts give the braced list one element type; the blocks have different classes, so the
    // list type could not be deduced without them.
    for (const Block* b : {static_cast<const Block*>(&stone), static_cast<const Block*>(&glass),
                           static_cast<const Block*>(&slab), static_cast<const Block*>(&slab2),
                           static_cast<const Block*>(&lamp), static_cast<const Block*>(&furnace)})
      BlocksManager::SetBlock(b);
  }
  // The table was filled with addresses of fixture members, so it is emptied here, while those
  // members still exist.
  void TearDown() override { BlocksManager::Reset(); }

  // Builds the cell at a grid position as the chunk build does; returns the sides drawn, in order.
  std::vector<BlockTopology> BuildCell(Vector3i p, MeshBuilder& b) {
    // A chunk is 16 cells wide on each axis, so a shift by 4 gives the chunk: x 17 is chunk 1,
    // local x 1. A chunk comes into being with its first block, so the cell has to be set before
    // it is built.
    const Chunk* chunk = map().grid.Get(p.x >> 4, p.y >> 4, p.z >> 4);
    BlockInstance instance{&map(),
                           chunk,
                           WorldPosition::ToLocalPosition(p),
                           WorldPosition::ToLocalPosition(p).ToIndex(),
                           map().GetBlock(p),
                           false};
    instance.data.block()->Build(b, instance);
    // The builder accumulates, so with a shared builder this holds the runs of earlier cells too,
    // not just this one.
    return b.topology;
  }
  std::vector<BlockTopology> BuildCell(Vector3i p) {
    MeshBuilder b;
    return BuildCell(p, b);
  }
  // Folds the runs into a bit mask, bit n for side number n. Runs of type Vertex are extra
  // geometry and not a cube side, so they are left out.
  static int Sides(const std::vector<BlockTopology>& runs) {
    int mask = 0;
    for (const auto& t : runs)
      if (t.type != BlockTopologyType::Vertex) mask |= 1 << static_cast<int>(t.type);
    return mask;
  }

  PlainCube stone{STONE};
  PlainCube glass{GLASS, BlockMaterial::Alpha};
  PlainPartialCube slab{SLAB};
  PlainPartialCube slab2{SLAB2};
  PlainEmbed lamp{LAMP};
  PlainDirCube furnace{FURNACE};
  WorldMapMeta meta{"Cubes", {0, 0, 0}, {255, 255, 255}};
  std::unique_ptr<MapData> mapHolder = std::make_unique<MapData>(meta);
  MapData& map() { return *mapHolder; }
};

// Each bit is 1 shifted by the side's number, matching Sides(): Front is 0 and gives 1, Bottom is
// 5 and gives 32.
[[maybe_unused]] constexpr int FRONT = 1, BACK = 2, RIGHT = 4, LEFT = 8, TOP = 16, BOTTOM = 32, ALL = 63;

}  // namespace

TEST_F(CubeBlockTest, HiddenFacesAreCulled) {
  // The bottom is dropped at grid y 0 but not at local y 0 of a higher chunk, and the left side at
  // grid x 0 stays. In the chunk border case the right, front and bottom neighbours hide their
  // sides, which leaves 2 + 8 + 16 = 26.
  struct Case {
    const char* name;
    std::vector<std::pair<Vector3i, uint8_t>> cells;
    Vector3i built;
    int sides;
  } cases[] = {
      {"under a diffuse cube", {{{5, 5, 5}, STONE}, {{5, 6, 5}, STONE}}, {5, 5, 5}, ALL & ~TOP},
      {"under an alpha cube", {{{5, 5, 5}, STONE}, {{5, 6, 5}, GLASS}}, {5, 5, 5}, ALL},
      {"in the open", {{{5, 5, 5}, STONE}}, {5, 5, 5}, ALL},
      {"at grid y 0", {{{5, 0, 5}, STONE}}, {5, 0, 5}, ALL & ~BOTTOM},
      {"at chunk y 1, local y 0", {{{5, 16, 5}, STONE}}, {5, 16, 5}, ALL},
      {"at grid x 0", {{{0, 5, 5}, STONE}}, {0, 5, 5}, ALL},
      {"neighbours across chunk borders",
       {{{15, 5, 15}, STONE}, {{16, 5, 15}, STONE}, {{15, 5, 16}, STONE}, {{15, 4, 15}, STONE}},
       {15, 5, 15},
       BACK | LEFT | TOP},
      {"stacked partial cubes",
       {{{5, 4, 5}, SLAB}, {{5, 5, 5}, SLAB2}, {{5, 6, 5}, SLAB}},
       {5, 5, 5},
       ALL & ~TOP & ~BOTTOM},
      {"partial cube beside stone",
       {{{5, 5, 5}, SLAB}, {{6, 5, 5}, STONE}, {{5, 6, 5}, STONE}},
       {5, 5, 5},
       ALL & ~TOP},
      {"partial cube at grid y 0", {{{5, 0, 5}, SLAB}}, {5, 0, 5}, ALL & ~BOTTOM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh map for each case keeps cells of the previous one from hiding faces. map() reads
    // through the holder, so it follows the swap.
    mapHolder = std::make_unique<MapData>(meta);
    for (const auto& [p, id] : c.cells) map().SetBlock(p, DataBlock(id, 0));
    EXPECT_EQ(Sides(BuildCell(c.built)), c.sides);
  }
}

TEST_F(CubeBlockTest, ASolidMassKeepsOnlyItsShell) {
  // 3 x 3 x 3 stones across a chunk corner: 9 faces per side of the mass, nothing inside.
  for (int x = 15; x <= 17; ++x)
    for (int y = 15; y <= 17; ++y)
      for (int z = 15; z <= 17; ++z) map().SetBlock(x, y, z, DataBlock(STONE, 0));
  // One builder collects the whole mass, and building starts only after all stones are placed,
  // because a face is dropped only if its neighbour is already there.
  MeshBuilder b;
  for (int x = 15; x <= 17; ++x)
    for (int y = 15; y <= 17; ++y)
      for (int z = 15; z <= 17; ++z) BuildCell({x, y, z}, b);
  // Without culling there would be 27 * 6 = 162 faces; the shell has 6 * 9 = 54, each with 4
  // vertices and 6 indices.
  EXPECT_EQ(b.topology.size(), 54u);
  EXPECT_EQ(b.vertices.size(), 54u * 4);
  EXPECT_EQ(b.indices[0].size(), 54u * 6);
}

TEST_F(CubeBlockTest, DrawnAloneEveryFaceInSideOrder) {
  MeshBuilder b;
  // Wrapping 3 by the two variants would pick variant 1 and put x at 1.0, so the x check below
  // tells a fallback from a wrap.
  stone.Build(b, map(), {0, 0, 0}, 3);  // category 3 of a two-variant type: variant 0
  ASSERT_EQ(b.topology.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // Each side is one run of 4 vertices, so the first vertex of side i is at i * 4.
    EXPECT_EQ(b.topology[i],
              BlockTopology(LocalPosition(0, 0, 0), static_cast<BlockTopologyType>(i), 4, true));
    EXPECT_EQ(b.texCoords[i * 4].x, 0.0f);  // variant 0's rectangles start at x 0
  }
  EXPECT_EQ(b.indices[0].size(), 36u);

  MeshBuilder alpha;
  glass.Build(alpha, map(), {0, 0, 0}, 1);
  EXPECT_EQ(alpha.indices[1].size(), 36u);  // drawn in the variant's material slot
  EXPECT_EQ(alpha.texCoords[0].x, 1.0f);    // variant 1
}

TEST_F(CubeBlockTest, EmbeddedBoxFollowsTheCube) {
  MeshBuilder b;
  lamp.Build(b, map(), {0, 0, 0}, 0);
  ASSERT_EQ(b.topology.size(), 7u);
  // The six sides take 6 * 4 = 24 vertices; the box follows as a single run of another 24, which
  // makes 48.
  EXPECT_EQ(b.topology[6], BlockTopology(LocalPosition(0, 0, 0), BlockTopologyType::Vertex, 24, true));
  EXPECT_EQ(b.vertices.size(), 48u);
  // Skipping the cube's 24 entries lands on the box, whose rectangles come from variant 1 although
  // the block was drawn with category 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(b.texCoords[24 + i * 4], glm::vec2(1.0f, i));  // variant 1, face i
}

TEST_F(CubeBlockTest, DirectionTurnsTheFaceRectangles) {
  struct Case {
    BlockDirection dir;
    CubeSide side;
    int index;
  } cases[] = {
      {BlockDirection::FORWARD, CubeSide::Front, 1}, {BlockDirection::LEFT, CubeSide::Right, 0},
      {BlockDirection::BACKWARD, CubeSide::Left, 3}, {BlockDirection::RIGHT, CubeSide::Top, 4},
      {BlockDirection::RIGHT, CubeSide::Back, 3},    {static_cast<BlockDirection>(5), CubeSide::Front, 0}};
  // The index is that of the rectangle shown on the given side. Top keeps its own index 4 when the
  // block is turned, and a direction value of 5 leaves the front at its own index 0.
  for (const auto& c : cases) EXPECT_EQ(furnace.GetFaceTextureIndex(c.dir, c.side), c.index);

  // Drawn with direction FORWARD, the front side shows face rectangle 1.
  MeshBuilder b;
  DataBlock cell(FURNACE, 0);
  cell.direction(BlockDirection::FORWARD);
  // There is no chunk here, so this instance describes a cell drawn outside any chunk build.
  BlockInstance instance{&map(), nullptr, LocalPosition(0, 0, 0), 0, cell, true};
  furnace.Build(b, instance);
  // Sides are emitted front first, so entry 0 belongs to the front, and the y coordinate tells
  // which rectangle was used.
  EXPECT_EQ(b.texCoords[0].y, 1.0f);
}

TEST_F(CubeBlockTest, ImportedDataValues) {
  struct Case {
    uint8_t data;
    BlockDirection dir;
  } cases[] = {{3, BlockDirection::BACKWARD}, {11, BlockDirection::BACKWARD}, {4, BlockDirection::RIGHT},
               {5, BlockDirection::LEFT},     {0, BlockDirection::FORWARD},   {2, BlockDirection::FORWARD},
               {6, BlockDirection::FORWARD}};
  // Bit 3 of the data has no effect: 11 is 8 + 3 and gives the same direction as 3. Values that
  // name no direction, such as 0, 2 and 6, become FORWARD.
  for (const auto& c : cases) {
    const DataBlock cell = furnace.CreateBlockData(c.data);
    EXPECT_EQ(cell.direction(), c.dir) << int(c.data);
    EXPECT_EQ(cell.category(), 0);
    EXPECT_EQ(cell.blockId, FURNACE);
  }
  // A plain cube has no use for the imported data, so 13 ends up as category 0.
  EXPECT_EQ(stone.CreateBlockData(13), DataBlock(STONE, 0));
  // The cut is relative to the face rectangle: full width keeps 0.03125, and a height of 0.0625 of
  // 0.0625 gives 0.00390625.
  EXPECT_EQ(Block::CutOutFace({0.5f, 0.25f, 0.03125f, 0.0625f}, {0, 0, 1, 0.0625f}),
            engine::Rect(0.5f, 0.25f, 0.03125f, 0.00390625f));
  EXPECT_FALSE(stone.IsAlpha());
  EXPECT_TRUE(glass.IsAlpha());
}
