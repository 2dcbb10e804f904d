#include "tests/authoring/AuthoringFixture.h"

using engine::Color32;

namespace {

class VertexLight : public AuthoringTest {
 protected:
  // The sky is shut off above everything (ray 200 in every column used), so the glow levels set by hand
  // are the only light: sun reads 1 (green 17).
  void SetUp() override {
    AuthoringTest::SetUp();
    for (int x = 0; x < 32; ++x)
      for (int z = 0; z < 32; ++z) map.sunLightmap.raymap.SetRay(200, x, z);
  }
  void Glow(Vector3i p, int level) { map.glowLightmap.SetLight(level, p); }
  static Color32 G(int red) { return {static_cast<uint8_t>(red), 17, 0, 0}; }

  std::vector<Color32> Light(BlockTopologyType face, std::vector<glm::vec3> inCell,
                             Vector3i cell = {10, 10, 10}) {
    const glm::vec3 local(cell.x & 15, cell.y & 15, cell.z & 15);
    for (auto& v : inCell) v += local;
    const std::vector<BlockTopology> runs{
        BlockTopology(WorldPosition::ToLocalPosition(cell), face, static_cast<int>(inCell.size()))};
    auto colors = MapBuilder::BuildChunkLight(map, WorldPosition::ToChunkPosition(cell), runs, inCell);
    return colors ? *colors : std::vector<Color32>{};
  }
};

const std::vector<glm::vec3> TOP_QUAD{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}};

}  // namespace

TEST_F(VertexLight, AnOpenFaceUnderEvenLightIsEvenAtEveryCorner) {
  for (int x = 9; x <= 11; ++x)
    for (int z = 9; z <= 11; ++z) Glow({x, 11, z}, 7);
  EXPECT_EQ(Light(BlockTopologyType::TopFace, TOP_QUAD), std::vector<Color32>(4, G(7 * 17)));
}

TEST_F(VertexLight, TwoSolidEdgesHideTheCornerCell) {
  // Top face of (10, 10, 10): row 0 lies at +z, column 0 at -x. Corner 0 is (9, 11, 11) between the edge
  // cells (10, 11, 11) and (9, 11, 10).
  for (int x = 9; x <= 11; ++x)
    for (int z = 9; z <= 11; ++z) Glow({x, 11, z}, 10);
  Glow({9, 11, 11}, 15);
  map.SetBlock(10, 11, 11, Cell(STONE));
  map.SetBlock(9, 11, 10, Cell(STONE));
  Glow({10, 11, 11}, 1);
  Glow({9, 11, 10}, 1);
  const auto corners = MapBuilder::GetFaceLightFor4Vertices(
      map, MapBuilder::GetNearByBlocks({10, 10, 10}, BlockTopologyType::TopFace, true));
  EXPECT_EQ(corners[0], G((17 + 17 + 170) / 3));          // the bright corner cell is left out
  EXPECT_EQ(corners[1], G((170 + 17 + 170 + 170) >> 2));  // one see-through edge: the corner counts
  // The vertex at in-cell (0, 1, 1) projects to (0, 1): colour 0.
  EXPECT_EQ(Light(BlockTopologyType::TopFace, TOP_QUAD)[1], corners[0]);
}

TEST_F(VertexLight, HalfCellQuadsAndCentreVerticesUseTheNineSamples) {
  // Front face of (10, 10, 10): the layer z = 11, row 0 at +y, column 0 at -x.
  Glow({10, 10, 11}, 8);   // centre
  Glow({9, 10, 11}, 4);    // left edge
  Glow({10, 10, 12}, 12);  // two steps out along the normal
  const std::vector<glm::vec3> slabSide{{0, 0, 1}, {0, 0.5f, 1}, {1, 0.5f, 1}, {1, 0, 1}};
  const auto colors = Light(BlockTopologyType::FrontFace, slabSide);
  ASSERT_EQ(colors.size(), 4u);
  EXPECT_EQ(colors[1], G((4 * 17 + 8 * 17) >> 1));  // mid-edge: edge cell and centre averaged

  const std::vector<glm::vec3> six{{0, 0, 1}, {0, 1, 1},          {1, 1, 1},
                                   {1, 0, 1}, {0.5f, 0.5f, 0.5f}, {0.3f, 0, 1}};
  const auto sixColors = Light(BlockTopologyType::FrontFace, six);
  ASSERT_EQ(sixColors.size(), 6u);
  EXPECT_EQ(sixColors[4], Color32(static_cast<uint8_t>(12 * 17 / 2), 17 / 2, 0, 0));
  EXPECT_EQ(sixColors[5], Color32(0, 0, 0, 0));  // off the sample grid
}

TEST_F(VertexLight, FlatRunsAndRunsThatDoNotFitTheVertices) {
  Glow({10, 10, 10}, 9);
  EXPECT_EQ(Light(BlockTopologyType::Vertex, {{0.2f, 0.3f, 0.4f}, {1, 1, 1}, {0, 0, 0}}),
            std::vector<Color32>(3, G(9 * 17)));
  // A face run of any count but 4 or 6 is flat too.
  EXPECT_EQ(Light(BlockTopologyType::TopFace, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}}),
            std::vector<Color32>(3, G(9 * 17)));

  const std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const std::vector<BlockTopology> tooLong{
      BlockTopology(LocalPosition(1, 1, 1), BlockTopologyType::TopFace, 4)};
  EXPECT_FALSE(MapBuilder::BuildChunkLight(map, ChunkPosition(0, 0, 0), tooLong, three).has_value());
  const std::vector<BlockTopology> shorter{
      BlockTopology(LocalPosition(1, 1, 1), BlockTopologyType::Vertex, 1)};
  const auto colors = MapBuilder::BuildChunkLight(map, ChunkPosition(0, 0, 0), shorter, three);
  ASSERT_TRUE(colors.has_value());
  EXPECT_EQ((*colors)[2], Color32(0, 0, 0, 0));
}

TEST_F(VertexLight, FacesAtTheWorldsEdgeAreFullyLit) {
  const auto colors =
      Light(BlockTopologyType::LeftFace, {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {0, 5, 5});
  EXPECT_EQ(colors, std::vector<Color32>(4, Color32(255, 255, 0, 0)));
}
