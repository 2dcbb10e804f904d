#include <gtest/gtest.h>

#include "authoring/script/MapScript.h"

namespace {

ScriptWorld RunOk(const std::string& script) {
  ScriptWorld world;
  const std::string error = MapScript::Run(script, world);
  EXPECT_EQ(error, "") << script;
  return world;
}

}  // namespace

TEST(MapScript, BoxesShellsWallsAndReplaceFillWhatTheySay) {
  const ScriptWorld world = RunOk(R"(
map Test -10 0 -10 10 10 10
let floor stone:2
fill -2 0 -2 2 0 2 floor      # a 5 x 5 floor
hollow -2 1 -2 2 3 2 planks   # a 5 x 3 x 5 shell
walls -8 0 -8 -6 2 -6 glass
replace -2 1 -2 2 3 2 planks brick
clear 0 2 -2 0 2 -2
)");
  EXPECT_EQ(world.Get({0, 0, 0}).name, "stone");
  EXPECT_EQ(world.Get({0, 0, 0}).variant, 2);
  EXPECT_EQ(world.Get({0, 2, 0}).name, "air") << "a shell is empty inside";
  EXPECT_EQ(world.Get({2, 2, 0}).name, "brick") << "replaced";
  EXPECT_EQ(world.Get({0, 2, -2}).name, "air") << "cleared";
  EXPECT_EQ(world.Get({-7, 1, -7}).name, "air") << "walls leave the middle column";
  EXPECT_EQ(world.Get({-7, 1, -8}).name, "glass");
  // 25 floor + the shell (75 less its 3 x 1 x 3 inside) - 1 cleared + 8 walls per layer x 3.
  EXPECT_EQ(world.blockCount(), size_t(25 + 66 - 1 + 24));
}

TEST(MapScript, PrefabsRepeatsAndPastesTurnCellsAndTheirDirections) {
  const ScriptWorld world = RunOk(R"(
map Test -20 0 -20 20 5 20
prefab arrow
  set 0 0 0 stone
  set 0 0 1 oak_stairs@north
end
place arrow 0 0 0
place arrow 5 0 0 turn 90
repeat 3 0 1 0
  set 10 0 10 log
end
copy 10 0 10 10 2 10 pillar
paste pillar -10 0 -10
)");
  EXPECT_EQ(world.Get({0, 0, 1}).direction, 0);
  // Turned a quarter clockwise: +z becomes +x, north becomes east.
  EXPECT_EQ(world.Get({6, 0, 0}).name, "oak_stairs");
  EXPECT_EQ(world.Get({6, 0, 0}).direction, 1);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(world.Get({-10, y, -10}).name, "log") << y;
  EXPECT_EQ(world.Get({10, 3, 10}).name, "air");
}

TEST(MapScript, SpawnsPaintingsAndLightSeeds) {
  const ScriptWorld world = RunOk(R"(
map Dust -866 81 -222 -722 107 -72
spawn -800 90 -150
team 1 -770 85 -114
team 2 -839 89 -113
painting -800 90 -200 Kebab south
light -800 88 -150 14
)");
  ASSERT_TRUE(world.spawn && world.teamSpawns[0] && world.teamSpawns[1]);
  EXPECT_EQ(*world.teamSpawns[1], (Vector3i{-839, 89, -113}));
  ASSERT_EQ(world.paintings.size(), 1u);
  EXPECT_EQ(world.paintings[0].normal, glm::vec3(0, 0, -1));
  ASSERT_EQ(world.lightSeeds.size(), 1u);
  EXPECT_EQ(world.lightSeeds[0].level, 14);
  EXPECT_EQ(world.min(), (Vector3i{-866, 81, -222}));
}

TEST(MapScript, TerrainIsDeterministicAndLayered) {
  const std::string script = R"(
map Hills 0 0 0 31 31 31
terrain 0 0 31 31 base 10 amplitude 4 scale 8 seed 7 top grass under dirt depth 2 bottom stone
)";
  const ScriptWorld a = RunOk(script), b = RunOk(script);
  EXPECT_EQ(a.blockCount(), b.blockCount());
  int lowest = 99, highest = -1;
  for (int x = 0; x < 32; ++x)
    for (int z = 0; z < 32; ++z) {
      int top = -1;
      for (int y = 0; y < 32; ++y)
        if (!a.Get({x, y, z}).isAir()) top = y;
      ASSERT_GE(top, 0);
      EXPECT_EQ(a.Get({x, top, z}).name, "grass");
      EXPECT_EQ(a.Get({x, top, z}).name, b.Get({x, top, z}).name);
      if (top >= 3) {
        EXPECT_EQ(a.Get({x, top - 3, z}).name, "stone");
      }
      lowest = std::min(lowest, top);
      highest = std::max(highest, top);
    }
  EXPECT_GE(lowest, 6);
  EXPECT_LE(highest, 14);
  EXPECT_GT(highest - lowest, 1) << "the ground rolls";
}

TEST(MapScript, MistakesNameTheirLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"fill 0 0 0 1 1 1 stone", "line 1: the script must start with 'map'"},
      {"map A 0 0 0 9 9 9\nfill 0 0 0 1 1 stone", "line 2: 'fill' takes 7 words"},
      {"map A 0 0 0 9 9 9\n\nset 0 0 x stone", "line 3: 'x' is not a whole number"},
      {"map A 0 0 0 9 9 9\nset 0 0 10 stone", "line 2: (0, 0, 10) is outside the map's bounds"},
      {"map A 0 0 0 9 9 9\nset 0 0 0 stairs@up", "line 2: unknown direction 'up' (north, east, south, west)"},
      {"map A 0 0 0 9 9 9\nset 0 0 0 wool:16", "line 2: variant must be 0..15 in 'wool:16'"},
      {"map A 0 0 0 9 9 9\nplace house 0 0 0", "line 2: no prefab named 'house'"},
      {"map A 0 0 0 9 9 9\nrepeat 2 0 1 0\nset 0 0 0 stone", "line 2: 'prefab/repeat' has no 'end'"},
      {"map A 0 0 0 9 9 9\nend", "line 2: 'end' without 'prefab' or 'repeat'"},
      {"map A 0 0 0 9 9 9\nexplode 1 2 3", "line 2: unknown command 'explode'"},
      {"map A 9 0 0 0 9 9", "line 1: the first corner must be the lower one"},
      {"map A 0 0 0 9 9 9\nlight 1 1 1 16", "line 2: light levels run 1 to 15"},
      {"# nothing", "the script has no 'map' line"},
  };
  for (const Case& c : cases) {
    ScriptWorld world;
    EXPECT_EQ(MapScript::Run(c.script, world), c.error) << c.script;
  }
}
