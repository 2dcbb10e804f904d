#include <gtest/gtest.h>

#include <thread>

#include "blocks/CellBox.h"
#include "blocks/StairBlock.h"
#include "tests/blocks/ShapeFixtures.h"
#include "world/BlockDirectionUtils.h"
#include "world/MapPhysical.h"

namespace {

constexpr BlockDirection F = BlockDirection::FORWARD, R = BlockDirection::RIGHT, B = BlockDirection::BACKWARD,
                         L = BlockDirection::LEFT;

uint8_t StairData(BlockDirection dir, bool upsideDown = false) {
  DataBlock d(0, 0);
  d.direction(dir);
  d.blockData1(upsideDown ? 1 : 0);
  return d.blockData;
}

// The height of the highest upward face of the mesh over the point (x, z) of the cell; 0 for none.
float TopAt(const MeshBuilder& b, glm::vec3 origin, float x, float z) {
  float best = 0;
  const auto& tris = b.indices[0];
  for (size_t t = 0; t < tris.size(); t += 3) {
    const glm::vec3 p0 = b.vertices[tris[t]] - origin, p1 = b.vertices[tris[t + 1]] - origin,
                    p2 = b.vertices[tris[t + 2]] - origin;
    if (glm::cross(p1 - p0, p2 - p0).y <= 0) continue;
    auto edge = [](glm::vec3 a, glm::vec3 c, float qx, float qz) {
      return (c.x - a.x) * (qz - a.z) - (c.z - a.z) * (qx - a.x);
    };
    const float e0 = edge(p0, p1, x, z), e1 = edge(p1, p2, x, z), e2 = edge(p2, p0, x, z);
    if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) best = std::max(best, p0.y);
  }
  return best;
}

}  // namespace

class StairBlockTest : public ShapeTest {
 protected:
  static constexpr uint8_t OAK = 53, COBBLE = 67;
  void SetUp() override {
    ShapeTest::SetUp();
    Register(oak);
    Register(cobble);
  }
  StairBlock oak{OAK, TestVariants()};
  StairBlock cobble{COBBLE, TestVariants()};
};

TEST_F(StairBlockTest, ImportReadsFlagAndDirection) {
  struct Row {
    uint8_t d;
    BlockDirection dir;
    int upsideDown;
  } rows[] = {{0, L, 0}, {1, R, 0}, {2, B, 0}, {3, F, 0}, {4, L, 1}, {7, F, 1}, {8, L, 0}, {15, F, 1}};
  for (const Row& r : rows) {
    const DataBlock cell = oak.CreateBlockData(r.d);
    EXPECT_EQ(cell.blockId, OAK);
    EXPECT_EQ(cell.direction(), r.dir) << int(r.d);
    EXPECT_EQ(cell.blockData1(), r.upsideDown) << int(r.d);
    EXPECT_EQ(cell.category(), 0);
  }
}

// A stair facing FORWARD (low step toward +z) at z 15 of its chunk: its front neighbour lies across the
// chunk border, its back one inside. Which quarters are raised, as the mesh, the contact and the ray see
// them, follows from the neighbours.
TEST_F(StairBlockTest, NeighboursChooseTheShapeForMeshContactAndRay) {
  enum Quarters { FL, FR, BL, BR };  // front-left (x < 0.5, z > 0.5), front-right, back-left, back-right
  struct Row {
    const char* name;
    const Block* front;
    uint8_t frontData;
    const Block* back;
    uint8_t backData;
    bool raised[4];
  };
  const Row rows[] = {
      {"alone", nullptr, 0, nullptr, 0, {false, false, true, true}},
      {"front faces RIGHT: inner corner", &oak, StairData(R), nullptr, 0, {true, false, true, true}},
      {"front faces LEFT: mirrored inner", &oak, StairData(L), nullptr, 0, {false, true, true, true}},
      {"back faces RIGHT: outer corner", nullptr, 0, &oak, StairData(R), {false, false, true, false}},
      {"back faces LEFT: mirrored outer", nullptr, 0, &oak, StairData(L), {false, false, false, true}},
      {"front wins over back", &oak, StairData(R), &oak, StairData(L), {true, false, true, true}},
      {"other material links alike", &cobble, StairData(R), nullptr, 0, {true, false, true, true}},
      {"parallel neighbour", &oak, StairData(F), &oak, StairData(F), {false, false, true, true}},
      {"opposite neighbour", &oak, StairData(B), &oak, StairData(B), {false, false, true, true}},
      {"upside-down neighbour",
       &oak,
       StairData(R, true),
       &oak,
       StairData(L, true),
       {false, false, true, true}},
      {"see-through cube in front", &glass, 0, &glass, 0, {false, false, true, true}},
  };
  const Vector3i p(8, 10, 15);
  const glm::vec3 probes[4] = {{0.25f, 0, 0.75f}, {0.75f, 0, 0.75f}, {0.25f, 0, 0.25f}, {0.75f, 0, 0.25f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    map.grid = ChunkGrid();
    Put(p, oak, StairData(F));
    if (r.front) Put(p + Vector3i::forward, *r.front, r.frontData);
    if (r.back) Put(p + Vector3i::back, *r.back, r.backData);
    const MeshBuilder mesh = BuildCell(p);
    for (int q = 0; q < 4; ++q) {
      SCOPED_TRACE("quarter " + std::to_string(q));
      const float top = r.raised[q] ? 1.0f : 0.5f;
      EXPECT_FLOAT_EQ(TopAt(mesh, WorldPosition::ToLocalPosition(p), probes[q].x, probes[q].z), top);
      // A thin capsule with its feet just above the slab touches only a raised quarter.
      const FakeCollider c = Capsule(glm::vec3(p) + probes[q] + glm::vec3(0, 0.55f, 0), 0.02f, 0.3f);
      EXPECT_EQ(oak.GetContactBlockCharacter(p, map.GetBlock(p), c).has_value(), r.raised[q]);
      // A shot from straight above stops on the top of what is there.
      const engine::Ray down(glm::vec3(p) + probes[q] + glm::vec3(0, 3, 0), {0, -1, 0});
      const auto hit = oak.GetIntersectionOfRay(map, p, map.GetBlock(p), down);
      ASSERT_TRUE(hit.has_value());
      EXPECT_FLOAT_EQ(hit->position.y, p.y + top);
      EXPECT_EQ(hit->normal, glm::vec3(0, 1, 0));
    }
  }
}

TEST_F(StairBlockTest, SelectionFollowsTheStairsOwnDirection) {
  // Facing BACKWARD (front toward -z): a front neighbour facing LEFT gives the unmirrored inner corner, one
  // facing RIGHT the mirrored one; a neighbour behind, at z 16 in the next chunk, the outer corner.
  const Vector3i p(8, 10, 15);
  Put(p, oak, StairData(B));
  Put(p + Vector3i::back, oak, StairData(L));
  auto s = StairBlock::GetStairData(p, map.GetBlock(p), &map);
  EXPECT_EQ(s.shape, &StairBlock::dentStairData());
  EXPECT_FALSE(s.needToTransferRightLeft);
  Put(p + Vector3i::back, oak, StairData(R));
  s = StairBlock::GetStairData(p, map.GetBlock(p), &map);
  EXPECT_TRUE(s.needToTransferRightLeft);
  map.SetBlock(p + Vector3i::back, DataBlock::blank);
  Put(p + Vector3i::forward, oak, StairData(R));  // at z 16, the next chunk
  s = StairBlock::GetStairData(p, map.GetBlock(p), &map);
  EXPECT_EQ(s.shape, &StairBlock::bulgeStairData());
  EXPECT_TRUE(s.needToTransferRightLeft);
  EXPECT_EQ(StairBlock::GetStairData(p, map.GetBlock(p), nullptr).shape, &StairBlock::slopStairData());
}

TEST_F(StairBlockTest, OpaqueNeighboursHideOnlyTheOuterSides) {
  struct Row {
    const char* name;
    uint8_t data;
    const Block* front;
    uint8_t frontData;
    std::vector<BlockTopologyType> drawn;
  };
  using T = BlockTopologyType;
  const Row rows[] = {
      // Riser and low step front (Front), high top and low tread (Top); no back, L sides or bottom.
      {"straight", StairData(F), nullptr, 0, {T::FrontFace, T::FrontFace, T::TopFace, T::TopFace}},
      {"straight upside down",
       StairData(F, true),
       nullptr,
       0,
       {T::FrontFace, T::FrontFace, T::BottomFace, T::BottomFace}},
      // The inner corner keeps its inner riser (Right) and the Right L-face with it.
      {"inner corner",
       StairData(F),
       &oak,
       StairData(R),
       {T::FrontFace, T::FrontFace, T::RightFace, T::RightFace, T::TopFace, T::TopFace}},
      {"mirrored inner corner",
       StairData(F),
       &oak,
       StairData(L),
       {T::FrontFace, T::FrontFace, T::LeftFace, T::LeftFace, T::TopFace, T::TopFace}},
      // Turned RIGHT, the template's front shows toward +x (Right).
      {"straight facing RIGHT",
       StairData(R),
       nullptr,
       0,
       {T::RightFace, T::RightFace, T::TopFace, T::TopFace}},
  };
  // At the chunk corner: the +x and +z neighbours lie in other chunks.
  const Vector3i p(15, 10, 15);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    map.grid = ChunkGrid();
    for (const Vector3i& d : Box::directions) Put(p + d, stone);
    const Vector3i front =
        p + BlockDirectionUtils::TransformVector(Vector3i::forward, DataBlock(0, r.data).direction());
    if (r.front) Put(front, *r.front, r.frontData);
    Put(p, oak, r.data);
    const MeshBuilder mesh = BuildCell(p);
    std::vector<T> drawn;
    for (const BlockTopology& t : mesh.topology) drawn.push_back(t.type);
    EXPECT_EQ(drawn, r.drawn);
  }
}

TEST_F(StairBlockTest, DrawnAloneIsStraightWithEverySide) {
  // Even where a chunk exists and neighbours would cull or bend it, the one-block build reads no neighbour.
  const Vector3i p(8, 10, 8);
  for (const Vector3i& d : Box::directions) Put(p + d, stone);
  Put(p + Vector3i::forward, oak, StairData(R));
  MeshBuilder alone;
  oak.Build(alone, map, p, 0);
  MeshBuilder expected;
  BlockInstance free;
  free.data = DataBlock(OAK, StairData(F));
  free.localPos = WorldPosition::ToLocalPosition(p);
  StairBlock::slopStairData().Build(expected, free, oak._blockMetas[0], false);
  EXPECT_EQ(alone.vertices, expected.vertices);
  // Two front faces, the back, two L sides, two top faces and the bottom.
  EXPECT_EQ(alone.topology.size(), 8u);
}

TEST_F(StairBlockTest, RaysStopOnSolidPartsAndPassOverTheLowStep) {
  const Vector3i p(8, 10, 8);
  Put(p, oak, StairData(F));
  Put(p + Vector3i::left, stone);
  Put(p + Vector3i::left * 2, stone);
  const glm::vec3 c(p);
  // Along -x over the low step (y 0.75, z 0.75): passes the stair, stops on the stone beyond.
  auto hit = MapPhysical::CheckBlockRaycast(map, engine::Ray(c + glm::vec3(3, 0.75f, 0.75f), {-1, 0, 0}), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, STONE);
  EXPECT_EQ(hit->normal, glm::vec3(1, 0, 0));
  // The same line through the raised back half stops on its right side.
  hit = MapPhysical::CheckBlockRaycast(map, engine::Ray(c + glm::vec3(3, 0.75f, 0.25f), {-1, 0, 0}), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->dataBlock.blockId, OAK);
  EXPECT_FLOAT_EQ(hit->position.x, c.x + 1);
  EXPECT_EQ(hit->normal, glm::vec3(1, 0, 0));
  // Level with the low step's front, toward -z: stops on the riser at z 0.5, facing the front.
  hit = MapPhysical::CheckBlockRaycast(map, engine::Ray(c + glm::vec3(0.5f, 0.75f, 3), {0, 0, -1}), 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->position.z, c.z + 0.5f);
  EXPECT_EQ(hit->normal, glm::vec3(0, 0, 1));
  // Upside down, a shot from below into the front meets the slab's underside at y 0.5.
  Put(p, oak, StairData(F, true));
  const auto up = oak.GetIntersectionOfRay(map, p, map.GetBlock(p),
                                           engine::Ray(c + glm::vec3(0.5f, -2, 0.75f), {0, 1, 0}));
  ASSERT_TRUE(up.has_value());
  EXPECT_FLOAT_EQ(up->position.y, c.y + 0.5f);
  EXPECT_EQ(up->normal, glm::vec3(0, -1, 0));
}

TEST(CellBoxNearer, NearerHitWinsAndATieGoesToTheSecond) {
  const engine::Ray ray({0, 0, 0}, {1, 0, 0});
  const Raycast nearHit({1, 0, 0}, {-1, 0, 0}), farHit({2, 0, 0}, {0, 1, 0}), tie({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(CellBox::Nearer(nearHit, farHit, ray)->position, nearHit.position);
  EXPECT_EQ(CellBox::Nearer(farHit, nearHit, ray)->position, nearHit.position);
  EXPECT_EQ(CellBox::Nearer(nearHit, tie, ray)->normal, tie.normal);
  EXPECT_EQ(CellBox::Nearer(std::nullopt, farHit, ray)->position, farHit.position);
  EXPECT_EQ(CellBox::Nearer(nearHit, Raycast(), ray)->position, nearHit.position);
  EXPECT_FALSE(CellBox::Nearer(std::nullopt, std::nullopt, ray).has_value());
}

TEST_F(StairBlockTest, ChunkBuildersOnSeveralThreadsGetWhatOneThreadGets) {
  // A row of stairs whose neighbours make every shape, mirrored and not; several builders read the shared
  // shapes at once, and each must get the mesh a lone builder gets.
  const BlockDirection dirs[] = {F, R, L, B, F, L, R, F, B, R};
  for (int i = 0; i < 10; ++i)
    for (int z = 0; z < 3; ++z)
      Put({i, 10, 4 + z}, i % 2 ? cobble : oak, StairData(dirs[(i + z) % 10], i % 3 == 0));
  auto buildAll = [&] {
    MeshBuilder b;
    for (int i = 0; i < 10; ++i)
      for (int z = 0; z < 3; ++z) {
        const Vector3i p(i, 10, 4 + z);
        BlockInstance instance{&map,
                               map.grid.Get(0, 0, 0),
                               WorldPosition::ToLocalPosition(p),
                               WorldPosition::ToLocalPosition(p).ToIndex(),
                               map.GetBlock(p),
                               false};
        oak.Build(b, instance);
      }
    return b.vertices;
  };
  const std::vector<glm::vec3> expected = buildAll();
  std::vector<std::vector<glm::vec3>> results(4);
  std::vector<std::thread> workers;
  for (auto& r : results) workers.emplace_back([&r, &buildAll] { r = buildAll(); });
  for (auto& w : workers) w.join();
  for (const auto& r : results) EXPECT_EQ(r, expected);
}
