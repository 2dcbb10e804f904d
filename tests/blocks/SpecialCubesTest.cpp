#include "ShapedWorld.h"
#include "tests/world/FakeBlocks.h"
#include "world/MapPhysical.h"

namespace {

constexpr uint8_t STICKY_PISTON = 29, PISTON = 33, PISTON_HEAD = 34, CHEST = 54, CACTUS = 81, PORTAL = 90;
constexpr uint8_t STAINED_GLASS = 95, CAULDRON = 118, BEACON = 138, BARRIER = 166;

class SpecialCubesTest : public ShapedWorld {};

float Top(const MeshBuilder& b) {
  float y = -1e9f;
  for (const auto& v : b.vertices) y = std::max(y, v.y);
  return y;
}

}  // namespace

TEST_F(SpecialCubesTest, PistonBaseAndHead) {
  Set({5, 5, 5}, PISTON);
  MeshBuilder base = BuildCell({5, 5, 5});
  EXPECT_EQ(Sides(base), ALL);
  EXPECT_FLOAT_EQ(Top(base), 5.75f);

  // A head above the base completes it in the base's cell and draws nothing in its own.
  Set({5, 6, 5}, PISTON_HEAD);
  base = BuildCell({5, 5, 5});
  EXPECT_EQ(Sides(base), ALL);  // the top of the base is always drawn
  const MeshBuilder head = BuildCell({5, 6, 5});
  float low = 1e9f, high = -1e9f;
  for (const auto& v : head.vertices) {
    low = std::min(low, v.y);
    high = std::max(high, v.y);
  }
  EXPECT_FLOAT_EQ(high, 6.0f);
  EXPECT_FLOAT_EQ(low, 4.75f);  // the arm reaches a quarter cell below the base's cell
  for (const auto& run : head.topology) EXPECT_EQ(run.pos, LocalPosition(5, 5, 5));
  // Its bottom face was checked against its own cell's neighbour (the base, see-through).
  EXPECT_TRUE(Sides(head) & BOTTOM);

  // At local y 0 the head is drawn in the cell below, yet every run stays on a cell of its own chunk.
  Set({5, 16, 5}, PISTON_HEAD);
  const MeshBuilder edge = BuildCell({5, 16, 5});
  ASSERT_FALSE(edge.topology.empty());
  for (const auto& run : edge.topology) {
    EXPECT_TRUE(run.pos.Check());
    EXPECT_EQ(run.pos, LocalPosition(5, 0, 5));
  }
  for (const auto& v : edge.vertices) EXPECT_LE(v.y, 0.0f);
  EXPECT_FALSE(
      Type(PISTON_HEAD)
          ->GetContactBlockCharacter({5, 6, 5}, map->GetBlock(5, 6, 5), FakeCollider({5.5f, 6, 5.5f})));
  EXPECT_FALSE(Type(PISTON_HEAD)
                   ->GetIntersectionOfRay(*map, {5, 6, 5}, map->GetBlock(5, 6, 5),
                                          engine::Ray({5.5f, 9, 5.5f}, {0, -1, 0})));

  // A plain piston beside a sticky one hides the sticky one's side, not the other way round.
  Set({7, 5, 5}, STICKY_PISTON);
  Set({8, 5, 5}, PISTON);
  EXPECT_EQ(Sides(BuildCell({7, 5, 5})), ALL & ~RIGHT);
  EXPECT_EQ(Sides(BuildCell({8, 5, 5})), ALL);
  // The side rectangles keep the lower three quarters; the head's the upper quarter.
  const engine::Rect side = Atlas().at("piston_side");
  EXPECT_FLOAT_EQ(Type(PISTON)->_blockMetas[0].faces[0].height, side.height * 0.75f);
  EXPECT_FLOAT_EQ(Type(PISTON_HEAD)->_blockMetas[1].faces[2].y, side.y + side.height * 0.75f);
  const DataBlock imported = Type(PISTON)->CreateBlockData(13);
  EXPECT_EQ(imported.category(), 5);
  EXPECT_EQ(imported.blockData1(), 1);
  EXPECT_EQ(Type(PISTON_HEAD)->CreateBlockData(9), DataBlock(PISTON_HEAD, 0));
}

TEST_F(SpecialCubesTest, CullingOfTheirOwnKind) {
  struct Case {
    const char* name;
    std::vector<std::pair<Vector3i, uint8_t>> cells;
    Vector3i built;
    int sides;
  } cases[] = {
      {"chest against stone keeps its sides, loses its bottom",
       {{{5, 5, 5}, CHEST}, {{5, 5, 4}, STONE}, {{5, 4, 5}, STONE}, {{5, 6, 5}, STONE}},
       {5, 5, 5},
       ALL & ~BOTTOM},
      {"cactus on cactus",
       {{{5, 5, 5}, CACTUS}, {{5, 6, 5}, CACTUS}, {{6, 5, 5}, STONE}},
       {5, 5, 5},
       ALL & ~TOP},
      {"portal beside portal and stone",
       {{{5, 5, 5}, PORTAL}, {{6, 5, 5}, PORTAL}, {{4, 5, 5}, STONE}},
       {5, 5, 5},
       ALL & ~RIGHT & ~LEFT},
      {"portal on the grid floor keeps its bottom", {{{5, 0, 5}, PORTAL}}, {5, 0, 5}, ALL},
      {"glass beside glass of another colour",
       {{{5, 5, 5}, STAINED_GLASS}, {{6, 5, 5}, STAINED_GLASS}},
       {5, 5, 5},
       ALL & ~RIGHT},
      {"glass above glass shows the face between",
       {{{5, 5, 5}, STAINED_GLASS}, {{5, 6, 5}, STAINED_GLASS}},
       {5, 5, 5},
       ALL},
      {"barrier draws nothing", {{{5, 5, 5}, BARRIER}}, {5, 5, 5}, 0},
      {"stone draws its face toward a barrier", {{{5, 5, 5}, STONE}, {{6, 5, 5}, BARRIER}}, {5, 5, 5}, ALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map = std::make_unique<MapData>(meta);
    for (const auto& [p, id] : c.cells) Set(p, id, id == STAINED_GLASS ? p.x : 0);
    EXPECT_EQ(Sides(BuildCell(c.built)), c.sides);
  }
}

TEST_F(SpecialCubesTest, EmbeddedBoxesAreAlwaysDrawn) {
  for (uint8_t id : {BEACON, CAULDRON}) {
    SCOPED_TRACE(int(id));
    map = std::make_unique<MapData>(meta);
    Set({5, 5, 5}, id);
    for (const Vector3i& d : Box::directions) Set(Vector3i(5, 5, 5) + d, STONE);
    const MeshBuilder b = BuildCell({5, 5, 5});
    ASSERT_EQ(b.topology.size(), 1u);
    EXPECT_EQ(b.topology[0].type, BlockTopologyType::Vertex);
    EXPECT_EQ(b.topology[0].count, 24);
  }
  const MeshBuilder cauldron = BuildCell({5, 5, 5});
  EXPECT_EQ(cauldron.indices[static_cast<int>(BlockMaterial::Water)].size(), 36u);
  EXPECT_EQ(Type(BEACON)->Glow(), 15);
}

TEST_F(SpecialCubesTest, BarrierStopsCharactersButNotRays) {
  Set({5, 5, 5}, BARRIER);
  Set({8, 5, 5}, STONE);
  const auto hit = MapPhysical::CheckBlockRaycast(*map, engine::Ray({3.5f, 5.5f, 5.5f}, {1, 0, 0}), 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, STONE);

  FakeCollider walker({4.8f, 5.0f, 5.5f});
  MapPhysical::CheckCollisionWithCharacter(*map, walker);
  EXPECT_LE(walker.foot.x, 4.6f + 1e-4f);  // pushed out to the barrier's face minus the radius
  EXPECT_TRUE(Type(BARRIER)->IsSolid());
  EXPECT_TRUE(Type(BARRIER)->IsAlpha());

  // A portal is not solid but stops the ray.
  Set({6, 5, 5}, PORTAL);
  const auto portal = MapPhysical::CheckBlockRaycast(*map, engine::Ray({3.5f, 5.5f, 5.5f}, {1, 0, 0}), 10.0f);
  ASSERT_TRUE(portal.has_value());
  EXPECT_EQ(portal->dataBlock.blockId, PORTAL);
  EXPECT_FALSE(Type(PORTAL)->IsSolid());
}
