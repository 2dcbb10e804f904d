/*
 * Checks how a shot along a segment is settled between the blocks of the activated map and the
 * players in a registry. The fixture hands its map and registry to the code under test through
 * static pointers, and fake targets reduce hit testing to a comparison on x. Tests place walls and
 * targets, fire one fixed shot, and read the outcome from whichever callback ran and from the
 * returned bool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBlocks.h"
#include "world/BlocksManager.h"
#include "world/MapsManager.h"
#include "world/VEPhysical.h"

namespace {

// A player standing on the x axis: its hit box is crossed when the segment reaches its x; the exact test
// can be told to miss.
class FakeTarget : public IShotTarget {
 public:
  // With exactHits false the target still passes the coarse test but fails the exact one, so the
  // two stages can be told apart.
  FakeTarget(std::string name_, int team, float x, bool protectedNow = false, bool exactHits = true)
      : name(std::move(name_)),
        teamValue(team),
        at(x, 0.5f, 0.5f),
        isProtected(protectedNow),
        exact(exactHits) {}
  int teamId() const override { return teamValue; }
  bool isBeProtected() const override { return isProtected; }
  glm::vec3 position() const override { return at; }
  bool TestIntersectedWithSegments(const engine::Segment& s) const override {
    // Both ends count and either direction works, while y and z are ignored. A target at x 0.5 is
    // therefore crossed by a segment starting at 0.5.
    return std::min(s.start.x, s.end.x) <= at.x && at.x <= std::max(s.start.x, s.end.x);
  }
  bool FindIntersectedWithSegments(const engine::Segment& s, glm::vec3& hitPoint,
                                   bool& isHead) const override {
    // Outputs are set before the early return, so a miss also leaves defined values.
    hitPoint = glm::vec3(0.0f);
    isHead = false;
    if (!exact || !TestIntersectedWithSegments(s)) return false;
    hitPoint = at;
    isHead = true;
    return true;
  }

  std::string name;
  int teamValue;
  glm::vec3 at;
  bool isProtected;
  bool exact;
};

class FakeRegistry : public IShotTargetRegistry {
 public:
  std::vector<IShotTarget*> GetPlayersWhere(
      const std::function<bool(const IShotTarget&)>& filter) const override {
    std::vector<IShotTarget*> out;
    for (FakeTarget* p : all)
      if (filter(*p)) out.push_back(p);
    return out;
  }
  // Not owned: tests store addresses of locals here, so refill the list before a shot once those
  // have gone out of scope.
  std::vector<FakeTarget*> all;
};

class VEPhysicalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BlocksManager::SetBlock(&stone);
    MapsManager::activated = map.get();
    VEPhysical::players = &registry;
  }
  // The statics point into this fixture's members, so they are cleared before those members are
  // destroyed.
  void TearDown() override {
    BlocksManager::Reset();
    MapsManager::Reset();
    VEPhysical::players = nullptr;
  }

  // Shoots along +x from (0.5, 0.5, 0.5) over 20 units; returns what was hit: "world", a player's name or "".
  std::string Shoot(const IShotTarget* owner, bool* result = nullptr) {
    // Stays empty when neither callback runs, which is how a miss is told from a hit.
    std::string what;
    const bool hit = VEPhysical::CheckSegementRaycast(
        engine::Segment({0.5f, 0.5f, 0.5f}, {20.5f, 0.5f, 0.5f}), owner,
        [&](const Raycast&) { what = "world"; },
        [&](IShotTarget& p, bool head, const glm::vec3&, const glm::vec3& reverse) {
          what = static_cast<FakeTarget&>(p).name;
          EXPECT_TRUE(head);
          EXPECT_EQ(reverse, glm::vec3(-1, 0, 0));
        });
    if (result) *result = hit;
    return what;
  }

  FakeBoxBlock stone{1};
  WorldMapMeta meta{"Shot", {0, 0, 0}, {1023, 255, 1023}};
  // Must stay declared after meta, because members are initialised in declaration order and this
  // one reads it.
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
  FakeRegistry registry;
  FakeTarget shooter{"shooter", 1, 0.5f};
};

}  // namespace

TEST_F(VEPhysicalTest, ChoosesTheNearerOfBlockAndNearestEnemy) {
  struct Case {
    const char* what;
    float enemyX;
    float wallX;  // < 0: no wall
    std::string expected;
  };
  const Case cases[] = {
      {"enemy nearer than the wall", 3.5f, 5.0f, "enemy"},
      {"wall nearer than the enemy", 5.5f, 3.0f, "world"},
      {"equal distance: the enemy wins", 3.0f, 3.0f, "enemy"},
      {"enemy and no wall", 7.5f, -1.0f, "enemy"},
      {"wall and no enemy in reach", 30.0f, 9.0f, "world"},
      {"nothing", 30.0f, -1.0f, ""},
  };
  for (const Case& c : cases) {
    // A fresh map drops the previous case's wall. The assignment destroys the old map, so the
    // activated pointer has to be set again before shooting.
    map = std::make_unique<MapData>(meta);
    MapsManager::activated = map.get();
    // The cast picks the cell: 3.0 gives cell 3, whose near face is at x 3. From x 0.5 that is 2.5
    // away, the same as an enemy at 3.0, which makes the tie case exact.
    if (c.wallX >= 0.0f) map->SetBlock(static_cast<int>(c.wallX), 0, 0, DataBlock(1, 0));
    FakeTarget enemy("enemy", 2, c.enemyX);
    registry.all = {&shooter, &enemy};
    bool hit = false;
    EXPECT_EQ(Shoot(&shooter, &hit), c.expected) << c.what;
    EXPECT_EQ(hit, !c.expected.empty()) << c.what;
  }
}

TEST_F(VEPhysicalTest, OnlyUnprotectedPlayersOfAnotherTeamAndOnlyWithAnOwner) {
  // The mate at 2.5 and the guarded player at 3.5 both stand before the enemy at 6.5, so hitting
  // the enemy shows that they are passed through and don't block the shot.
  FakeTarget mate("mate", 1, 2.5f), guarded("guarded", 2, 3.5f, true), enemy("enemy", 2, 6.5f);
  registry.all = {&shooter, &mate, &guarded, &enemy};
  EXPECT_EQ(Shoot(&shooter), "enemy");
  EXPECT_EQ(Shoot(nullptr), "");  // no owner: players are never hit
  map->SetBlock(9, 0, 0, DataBlock(1, 0));
  EXPECT_EQ(Shoot(nullptr), "world");
}

TEST_F(VEPhysicalTest, NearestCandidateDecidesEvenWhenItsExactTestMisses) {
  FakeTarget far("far", 2, 8.5f), near("near", 2, 4.5f, false, false);
  registry.all = {&shooter, &far, &near};  // registry order is not distance order
  bool hit = true;
  EXPECT_EQ(Shoot(&shooter, &hit), "");
  EXPECT_FALSE(hit);
  map->SetBlock(12, 0, 0, DataBlock(1, 0));
  EXPECT_EQ(Shoot(&shooter, &hit), "world");
  EXPECT_TRUE(hit);
  near.exact = true;
  EXPECT_EQ(Shoot(&shooter), "near");
}

TEST_F(VEPhysicalTest, MissingCallbacksAndNoShownMap) {
  map->SetBlock(3, 0, 0, DataBlock(1, 0));
  const engine::Segment s({0.5f, 0.5f, 0.5f}, {20.5f, 0.5f, 0.5f});
  EXPECT_TRUE(VEPhysical::CheckSegementRaycast(s, nullptr, nullptr, nullptr));
  MapsManager::Reset();
  EXPECT_FALSE(VEPhysical::CheckSegementRaycast(s, nullptr, nullptr, nullptr));
  // Without a map, players can still be hit, and the result is true even with no callback to
  // report it.
  FakeTarget enemy("enemy", 2, 5.5f);
  registry.all = {&enemy};
  EXPECT_TRUE(VEPhysical::CheckSegementRaycast(s, &shooter, nullptr, nullptr));
}
