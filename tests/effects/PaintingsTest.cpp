/*
 * Checks how PaintingsManager turns a map's placements into painting objects: the motive table,
 * where the panels stand and face, and how paintings are taken, shown and freed. Each test starts
 * with a freshly initialised manager and one map. A map owns at most one set of paintings, drawn
 * from the shared list _paintings, in which an inactive entry is free. The tests follow that
 * list's size and free count to see that sets are returned and reused.
 */
#include "effects/Painting.h"
#include "engine/mesh/Mesh.h"
#include "tests/effects/EffectsFixture.h"
#include "world/MapData.h"
#include "world/WorldMapMeta.h"

namespace {

class Paintings : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    PaintingsManager::InitPaintingsManager(root());
  }
  // The quad of a built painting in world coordinates: the box of its four corners and its normal.
  struct Quad {
    glm::vec3 min, max, normal;
  };
  // Works only for a painting that has a mesh; one placed with an unsupported normal has none and
  // would be dereferenced as null here.
  static Quad WorldQuad(const Painting& p) {
    const engine::Mesh& mesh = *p._painting->mesh();
    // The box starts inverted, so the first corner sets both ends. The first normal stands for the
    // whole quad.
    Quad q{glm::vec3(1e9f), glm::vec3(-1e9f), mesh.normals.at(0)};
    for (const glm::vec3& v : mesh.vertices) {
      const glm::vec3 w = p.position() + v;  // paintings are never turned or scaled
      q.min = glm::min(q.min, w);
      q.max = glm::max(q.max, w);
    }
    return q;
  }
  // Free means inactive: freed paintings stay in the list, so its size alone does not tell how
  // many are in use.
  size_t FreeCount() const {
    size_t n = 0;
    for (Painting* p : PaintingsManager::_paintings) n += p->active() ? 0 : 1;
    return n;
  }

  WorldMapMeta meta{"Gallery", 20, 40, 36, 60, 60, 70};
  MapData map{meta};
};

TEST_F(Paintings, MotivesAreNumberedInTableOrderWithTheirBlockSizes) {
  struct Case {
    const char* art;
    int id, blocksWide, blocksHigh;
  };
  // The id is the position in the table, so the last row, 25, fits the 26 entries expected below.
  // Sizes are in blocks, not texels.
  const Case cases[] = {{"Kebab", 0, 1, 1},        {"Wanderer", 7, 1, 2},  {"Creebet", 13, 2, 1},
                        {"Wither", 19, 2, 2},      {"Fighters", 20, 4, 2}, {"Orrelbeck", 22, 4, 3},
                        {"BurningSkull", 25, 4, 4}};
  EXPECT_EQ(PaintingsManager::_metas.size(), 26u);
  for (const Case& c : cases) {
    const PaintingMeta* m = PaintingsManager::GetMeta(c.art);
    ASSERT_NE(m, nullptr) << c.art;
    EXPECT_EQ(m->id, c.id) << c.art;
    EXPECT_EQ(m->blockWidth(), c.blocksWide) << c.art;
    EXPECT_EQ(m->blockHeight(), c.blocksHigh) << c.art;
  }
  const engine::Rect kebab = PaintingsManager::GetMeta("Kebab")->uvRect();
  // The rectangle starts at its lower-left corner in a 256-texel atlas: y runs from 240/256 to 1,
  // which is the top row.
  EXPECT_EQ(kebab, engine::Rect(0.f, 240.f / 256.f, 16.f / 256.f, 16.f / 256.f));
  EXPECT_EQ(PaintingsManager::_container->sceneObject()->layer(), VEConfiguration::LayerTpvModels);
  EXPECT_EQ(FreeCount(), 128u);
}

TEST_F(Paintings, PanelsLieOneSixtyFourthInFrontOfTheWallFaceTheNormalNames) {
  struct Case {
    const char* art;
    glm::vec3 normal;
    glm::vec3 min, max;  // relative to the anchor A, the cell 3 below the placement in grid coordinates
  };
  // A wall cell spans 0 to 1 on the normal's axis. Positive normals put the panel at 1 + 1/64,
  // negative ones at 0 - 1/64, so it never coincides with the block face.
  const float out = 1.015625f, in = -0.015625f;
  // For normals along x the width runs along z: "Orrelbeck", 4 wide and 3 high, ends at y = 3 and
  // z = 4.
  const Case cases[] = {
      {"Kebab", {0, 0, 1}, {0, 0, out}, {1, 1, out}},
      {"Wanderer", {0, 0, -1}, {0, 0, in}, {1, 2, in}},
      {"Orrelbeck", {1, 0, 0}, {out, 0, 0}, {out, 3, 4}},
      {"Pool", {-1, 0, 0}, {in, 0, 0}, {in, 1, 2}},
  };
  for (const Case& c : cases) {
    const PaintingInstance placement(30, 50, 40, c.art, c.normal.x, c.normal.y, c.normal.z);
    PaintingsManager::CreatePaintingsForMap(map, {placement});
    // Every call replaces the map's earlier set, so the front painting belongs to this case.
    const Painting& p = *PaintingsManager::GetPaintingsForMap(map)->front();
    // The anchor is 3 below the placement, 50 - 3 = 47, and the map converts it from grid to world
    // coordinates.
    const glm::vec3 a(map.GetBlockPos(Vector3i(30, 47, 40)));
    const Quad q = WorldQuad(p);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(q.min[k], a[k] + c.min[k], 1e-4f) << c.art << " axis " << k;
      EXPECT_NEAR(q.max[k], a[k] + c.max[k], 1e-4f) << c.art << " axis " << k;
    }
    EXPECT_EQ(q.normal, c.normal) << c.art;
  }
  // The forward "Kebab" shows atlas texels x 0..16, y 240..256.
  PaintingsManager::CreatePaintingsForMap(map, {PaintingInstance(30, 50, 40, "Kebab", 0, 0, 1)});
  const engine::Mesh& mesh = *PaintingsManager::GetPaintingsForMap(map)->front()->_painting->mesh();
  // Exact comparison works because these multiples of 1/16 have no rounding error in a float.
  for (const glm::vec2& uv : mesh.uv) {
    EXPECT_TRUE(uv.x == 0.f || uv.x == 16.f / 256.f);
    EXPECT_TRUE(uv.y == 240.f / 256.f || uv.y == 1.f);
  }
}

TEST_F(Paintings, ReplacingShowingHidingAndRunningOutOfFreePaintings) {
  const PaintingInstance kebab(30, 50, 40, "Kebab", 0, 0, 1);
  PaintingsManager::CreatePaintingsForMap(map, {kebab, kebab});
  PaintingsManager::CreatePaintingsForMap(map, {kebab, kebab, kebab});
  EXPECT_EQ(PaintingsManager::GetPaintingsForMap(map)->size(), 3u) << "one set, the first freed and reused";
  // 128 - 3 = 125; had the first set of two not been freed, 123 would be left.
  EXPECT_EQ(FreeCount(), 125u);

  PaintingsManager::HidePaintingsForMap(map);
  for (Painting* p : *PaintingsManager::GetPaintingsForMap(map)) EXPECT_FALSE(p->paintingVisible());
  PaintingsManager::ShowPaintingsForMap(map);
  for (Painting* p : *PaintingsManager::GetPaintingsForMap(map)) EXPECT_TRUE(p->paintingVisible());

  // A wrong normal: logged, left without a mesh, still filed; an unknown motive: skipped.
  PaintingsManager::CreatePaintingsForMap(
      map, {PaintingInstance(1, 5, 1, "Kebab", 0, 1, 0), PaintingInstance(1, 5, 1, "NoSuchArt", 0, 0, 1)});
  ASSERT_EQ(PaintingsManager::GetPaintingsForMap(map)->size(), 1u);
  EXPECT_EQ(PaintingsManager::GetPaintingsForMap(map)->front()->_painting->mesh(), nullptr);

  // All 128 in use: the next placement makes 16 more and takes the first of them.
  std::vector<PaintingInstance> many(129, kebab);
  // The one painting still filed from the previous call is freed first, so 128 are available for
  // the 129 placements. Growth gives 128 + 16 = 144, of which 144 - 129 = 15 stay free.
  PaintingsManager::CreatePaintingsForMap(map, many);
  EXPECT_EQ(PaintingsManager::_paintings.size(), 144u);
  EXPECT_EQ(PaintingsManager::GetPaintingsForMap(map)->back(), PaintingsManager::_paintings[128]);
  EXPECT_EQ(FreeCount(), 15u);

  PaintingsManager::DestroyPaintingsForMap(map);
  // A map without paintings yields null, not an empty set, so callers must test the pointer before
  // iterating.
  EXPECT_EQ(PaintingsManager::GetPaintingsForMap(map), nullptr);
  // The list keeps its grown size after the set is destroyed.
  EXPECT_EQ(FreeCount(), 144u);
  EXPECT_EQ(PaintingsManager::_paintings[0]->_painting->mesh(), nullptr) << "a freed painting drops its mesh";
  PaintingsManager::DestroyPaintingsForMap(map);  // a map without paintings: nothing
  PaintingsManager::ShowPaintingsForMap(map);
}

}  // namespace
