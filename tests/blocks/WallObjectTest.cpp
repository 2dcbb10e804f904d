#include <algorithm>

#include "ShapedWorld.h"
#include "blocks/ButtonBlock.h"
#include "blocks/LadderBlock.h"
#include "blocks/SignBlock.h"
#include "tests/world/FakeBlocks.h"
#include "world/MapPhysical.h"

namespace {

constexpr uint8_t LADDER = 65, SIGN = 68, STONE_BUTTON = 77;

class WallObjectTest : public ShapedWorld {};

glm::vec3 Min(const MeshBuilder& b) {
  glm::vec3 m(1e9f);
  for (const auto& v : b.vertices) m = glm::min(m, v);
  return m;
}
glm::vec3 Max(const MeshBuilder& b) {
  glm::vec3 m(-1e9f);
  for (const auto& v : b.vertices) m = glm::max(m, v);
  return m;
}

}  // namespace

TEST_F(WallObjectTest, LadderHangsInsideTheWallOfItsCategory) {
  struct Case {
    int category;
    int sides;
    glm::vec3 min, max;
  } cases[] = {
      {0, FRONT | BACK, {0, 0, 0.96875f}, {1, 1, 0.96875f}},
      {1, FRONT | BACK, {0, 0, 0.03125f}, {1, 1, 0.03125f}},
      {2, RIGHT | LEFT, {0.96875f, 0, 0}, {0.96875f, 1, 1}},
      {3, RIGHT | LEFT, {0.03125f, 0, 0}, {0.03125f, 1, 1}},
      // Categories past the four sides (map data may hold any) hang on -x, as the touch box does.
      {14, RIGHT | LEFT, {0.03125f, 0, 0}, {0.03125f, 1, 1}},
  };
  const engine::Rect tile = Atlas().at("ladder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    // Enclosed by stone: wall objects are never culled.
    for (const Vector3i& d : Box::directions) Set(Vector3i(5, 5, 5) + d, STONE);
    Set({5, 5, 5}, LADDER, c.category);
    const MeshBuilder b = BuildCell({5, 5, 5});
    ASSERT_EQ(b.topology.size(), 2u);
    EXPECT_EQ(Sides(b), c.sides);
    EXPECT_EQ(Min(b) - glm::vec3(5), c.min);
    EXPECT_EQ(Max(b) - glm::vec3(5), c.max);
    // Both broad quads carry the whole tile.
    for (const glm::vec2& uv : b.texCoords) {
      EXPECT_TRUE(uv.x == tile.xMin() || uv.x == tile.xMax());
      EXPECT_TRUE(uv.y == tile.yMin() || uv.y == tile.yMax());
    }
    // The two quads face opposite ways.
    EXPECT_EQ(b.normals[0], -b.normals[4]);
  }
}

TEST_F(WallObjectTest, SignAndButtonOutlines) {
  Set({5, 5, 5}, SIGN, 2);
  MeshBuilder sign = BuildCell({5, 5, 5});
  EXPECT_EQ(sign.topology.size(), 6u);
  EXPECT_EQ(Min(sign) - glm::vec3(5), glm::vec3(0.875f, 0.125f, 0));
  EXPECT_EQ(Max(sign) - glm::vec3(5), glm::vec3(1, 0.875f, 1));
  // Turned to +x, the Right and Left quads are the broad faces and carry the whole tile; the edges strips.
  const engine::Rect tile = Atlas().at("planks_oak");
  for (size_t run = 0; run < sign.topology.size(); ++run) {
    const auto type = sign.topology[run].type;
    const bool broad = type == BlockTopologyType::RightFace || type == BlockTopologyType::LeftFace;
    float vMin = 1e9f, vMax = -1e9f;
    for (int k = 0; k < 4; ++k) {
      vMin = std::min(vMin, sign.texCoords[run * 4 + k].y);
      vMax = std::max(vMax, sign.texCoords[run * 4 + k].y);
    }
    if (broad) {
      EXPECT_FLOAT_EQ(vMax - vMin, tile.height);
    } else if (type != BlockTopologyType::TopFace && type != BlockTopologyType::BottomFace) {
      EXPECT_FLOAT_EQ(vMax - vMin, tile.height * 0.75f);
    }
  }

  Set({5, 5, 5}, STONE_BUTTON, 0);
  const MeshBuilder button = BuildCell({5, 5, 5});
  EXPECT_EQ(button.topology.size(), 6u);
  EXPECT_EQ(Min(button) - glm::vec3(5), glm::vec3(0.3125f, 0.375f, 0.875f));
  EXPECT_EQ(Max(button) - glm::vec3(5), glm::vec3(0.6875f, 0.625f, 1));
  // The front shows only the part of the tile its outline covers.
  const engine::Rect stoneTile = Atlas().at("stone");
  for (int k = 0; k < 4; ++k) {
    const glm::vec2 uv = button.texCoords[k];
    EXPECT_GE(uv.x, stoneTile.x + 0.3125f * stoneTile.width - 1e-6f);
    EXPECT_LE(uv.x, stoneTile.x + 0.6875f * stoneTile.width + 1e-6f);
  }
}

TEST_F(WallObjectTest, ImportedSideCodesStayOnTheFourSides) {
  // Ladder and sign codes 2..5 are the four sides; the codes beyond are held to the nearest side.
  const int wallSide[16] = {0, 0, 0, 1, 2, 3, 3, 3, 0, 0, 0, 1, 2, 3, 3, 3};
  const int button[8] = {0, 3, 2, 1, 0, 0, 0, 0};
  for (int d = 0; d < 16; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Type(LADDER)->CreateBlockData(static_cast<uint8_t>(d)).category(), wallSide[d]);
    EXPECT_EQ(Type(SIGN)->CreateBlockData(static_cast<uint8_t>(d)).category(), wallSide[d]);
    EXPECT_EQ(Type(STONE_BUTTON)->CreateBlockData(static_cast<uint8_t>(d)).category(), button[d & 7]);
  }
}

TEST_F(WallObjectTest, OnlyTheLadderTouchesAndNothingStopsRays) {
  struct Case {
    uint8_t id;
    glm::vec3 foot;
    bool touches;
  } cases[] = {
      {LADDER, {5.5f, 4.8f, 5.6f}, true},   // the capsule's axis 0.3 from the band at z 5.9
      {LADDER, {5.5f, 6.0f, 5.6f}, false},  // above the band (y 5.3..5.7)
      {LADDER, {5.5f, 4.8f, 5.4f}, false},  // 0.5 from the band
      {SIGN, {5.5f, 4.8f, 5.6f}, false},
  };
  for (const Case& c : cases) {
    Set({5, 5, 5}, c.id, 0);
    FakeCollider character(c.foot);
    const auto contact = Type(c.id)->GetContactBlockCharacter({5, 5, 5}, map->GetBlock(5, 5, 5), character);
    EXPECT_EQ(contact.has_value(), c.touches) << int(c.id) << " at " << c.foot.y << " " << c.foot.z;
  }
  EXPECT_FALSE(Type(STONE_BUTTON)->IsSolid());
  EXPECT_TRUE(Type(LADDER)->IsSolid());

  // A ray along +z through a ladder, a sign and a button stops at the stone behind them.
  Set({5, 5, 6}, LADDER, 0);
  Set({5, 5, 7}, SIGN, 0);
  Set({5, 5, 8}, STONE_BUTTON, 0);
  Set({5, 5, 9}, STONE);
  const auto hit = MapPhysical::CheckBlockRaycast(*map, engine::Ray({5.5f, 5.5f, 5.9f}, {0, 0, 1}), 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, STONE);
}

TEST_F(WallObjectTest, TemplateReadsAreIndependent) {
  const auto* ladder = static_cast<const LadderBlock*>(Type(LADDER));
  auto first = ladder->templateFaces();
  const auto second = ladder->templateFaces();
  first[0].TransferDirection(BlockDirection::RIGHT);
  EXPECT_EQ(second[0].cubeSide, CubeSide::Front);
  EXPECT_EQ(second[0].min, glm::vec3(1, 0, 0.96875f));
}
