/*
 * Checks which cells a ray visits in a full-size empty grid, in what order, and what ends the
 * walk: the distance, the grid's edge or the visitor returning true.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/GridWalk.h"

namespace {

std::vector<Vector3i> Cells(const MapData& map, glm::vec3 origin, glm::vec3 direction, float distance) {
  std::vector<Vector3i> seen;
  GridWalk::Run(map, origin, direction, distance, [&](Vector3i cell, DataBlock) {
    seen.push_back(cell);
    // Returning true ends the walk, so this caps a run at 64 cells even if the distance never
    // would.
    return seen.size() >= 64;
  });
  return seen;
}

class GridWalkTest : public ::testing::Test {
 protected:
  WorldMapMeta meta{"Walk", {0, 0, 0}, {1023, 255, 1023}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
};

}  // namespace

TEST_F(GridWalkTest, VisitsCellsInOrderWithTieBreaksAndInclusiveDistance) {
  struct Case {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float distance;
    std::vector<Vector3i> cells;
  };
  const float d = 0.7071068f;
  // On the diagonal both borders lie 0.5 / 0.7071 = 0.7071 away, and x is stepped first. From x
  // 0.5 cell 3 is entered after 2.5, so a distance of 2.5 includes it and 2 does not. A walk may
  // start outside the grid, but ends once it leaves from inside.
  const Case cases[] = {
      {"x before y on a tie", {0.5f, 0.5f, 0.5f}, {d, d, 0.0f}, 1.0f, {{1, 0, 0}, {1, 1, 0}}},
      {"y before z on a tie", {0.5f, 0.5f, 0.5f}, {0.0f, d, d}, 1.0f, {{0, 1, 0}, {0, 1, 1}}},
      {"distance 2 stops before 2.5", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 2.0f, {{1, 0, 0}, {2, 0, 0}}},
      {"entry at the distance is examined",
       {0.5f, 0.5f, 0.5f},
       {1, 0, 0},
       2.5f,
       {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
      {"negative direction floors", {0.5f, 5.5f, 0.5f}, {0, -1, 0}, 2.0f, {{0, 4, 0}, {0, 3, 0}}},
      {"negative zero never steps", {2.5f, 2.5f, 2.5f}, {-0.0f, -0.0f, -1.0f}, 1.0f, {{2, 2, 1}}},
      {"start on a boundary", {1.0f, 0.5f, 0.5f}, {-1, 0, 0}, 1.0f, {{0, 0, 0}}},
      {"leaving the grid ends the walk", {0.5f, 0.5f, 0.5f}, {-1, 0, 0}, 10.0f, {}},
      {"entering the grid from outside", {-1.5f, 0.5f, 0.5f}, {1, 0, 0}, 2.0f, {{-1, 0, 0}, {0, 0, 0}}},
      {"zero distance", {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 0.0f, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cells(*map, c.origin, c.direction, c.distance), c.cells) << c.what;
  }
}

TEST_F(GridWalkTest, StartCellIsNeverExaminedAndVisitEndsTheWalk) {
  // The start cell is filled on purpose: if it were examined, the hit would be (0, 0, 0) instead
  // of (3, 0, 0).
  map->SetBlock(0, 0, 0, DataBlock(1, 0));
  map->SetBlock(3, 0, 0, DataBlock(1, 0));
  Vector3i hit(-9, -9, -9);
  const bool stopped =
      GridWalk::Run(*map, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 10.0f, [&](Vector3i cell, DataBlock b) {
        if (b.IsEmpty()) return false;
        hit = cell;
        return true;
      });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(hit, Vector3i(3, 0, 0));
  // A degenerate direction or an endless distance ends without visiting forever.
  EXPECT_TRUE(Cells(*map, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 1e30f).empty());
  // The column above still has 255 cells, so the cap in Cells() ends this walk before the grid's
  // edge does.
  EXPECT_EQ(Cells(*map, {0.5f, 0.5f, 0.5f}, {0, 1, 0}, std::numeric_limits<float>::infinity()).size(), 64u);
}
