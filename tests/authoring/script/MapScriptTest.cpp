/*
 * Feeds small scripts as text to the map script interpreter and checks either the world it fills
 * or the exact error text it returns. The successful scripts go through a shared helper that
 * expects an empty error and hands back the world, whose cells are then probed by coordinate. The
 * refused ones sit in tables that pair a script with its whole message, line number included, so
 * rewording a message or moving the point where a mistake is noticed breaks them. Limits on work
 * and the import of outside worlds are passed in through an options object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/script/MapScript.h"

namespace {

// A failed run is recorded with its script but does not stop the test: the world comes back as far
// as it was filled, and the caller's own checks still run on it.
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
  // The cell holds the block that the name `floor` was bound to by `let`, variant included, and
  // not a block called floor.
  EXPECT_EQ(world.Get({0, 0, 0}).name, "stone");
  EXPECT_EQ(world.Get({0, 0, 0}).variant, 2);
  EXPECT_EQ(world.Get({0, 2, 0}).name, "air") << "a shell is empty inside";
  EXPECT_EQ(world.Get({2, 2, 0}).name, "brick") << "replaced";
  EXPECT_EQ(world.Get({0, 2, -2}).name, "air") << "cleared";
  // The walls span x and z -8 to -6, three cells each way, so each layer is a ring of 8 around the
  // column at (-7, -7).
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
  // Directions are numbered in the order north 0, east 1, south 2, west 3, and a placement without
  // a turn keeps them.
  EXPECT_EQ(world.Get({0, 0, 1}).direction, 0);
  // Turned a quarter clockwise: +z becomes +x, north becomes east.
  EXPECT_EQ(world.Get({6, 0, 0}).name, "oak_stairs");
  // The stairs sit at (0, 0, 1) in the prefab. The quarter turn takes that offset to (1, 0, 0),
  // and placing it at x 5 gives (6, 0, 0). Position and direction must turn together, or the
  // stairs would face the wrong way in the right cell.
  EXPECT_EQ(world.Get({6, 0, 0}).direction, 1);
  // The repeat sets logs at y 0, 1 and 2, the first copy being unshifted. The copied column is
  // then pasted with its lower corner at (-10, 0, -10).
  for (int y = 0; y < 3; ++y) EXPECT_EQ(world.Get({-10, y, -10}).name, "log") << y;
  // Three copies end at y 2; a log here would mean the repeat ran once too often.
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
  // Stops the test before the lines below dereference a spawn that was not set. Team numbers start
  // at 1 in the script and at 0 in the array.
  ASSERT_TRUE(world.spawn && world.teamSpawns[0] && world.teamSpawns[1]);
  EXPECT_EQ(*world.teamSpawns[1], (Vector3i{-839, 89, -113}));
  ASSERT_EQ(world.paintings.size(), 1u);
  // South is -z, which agrees with the turn test, where north is +z.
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
  // Two separate worlds from the same text, seed included: any dependence on earlier state would
  // show up as a difference between them.
  const ScriptWorld a = RunOk(script), b = RunOk(script);
  EXPECT_EQ(a.blockCount(), b.blockCount());
  // Both start outside the map's heights of 0 to 31, so the first column replaces them.
  int lowest = 99, highest = -1;
  for (int x = 0; x < 32; ++x)
    for (int z = 0; z < 32; ++z) {
      int top = -1;
      // Scanning upward without a break leaves the highest filled cell in `top`, or -1 for an
      // empty column, which the assertion below catches before it is used as a height.
      for (int y = 0; y < 32; ++y)
        if (!a.Get({x, y, z}).isAir()) top = y;
      ASSERT_GE(top, 0);
      EXPECT_EQ(a.Get({x, top, z}).name, "grass");
      EXPECT_EQ(a.Get({x, top, z}).name, b.Get({x, top, z}).name);
      // With one cell of grass and a depth of 2 for dirt, a surface at y 10 has dirt at 9 and 8
      // and stone from 7 down. The guard keeps the probe from going below y 0.
      if (top >= 3) {
        EXPECT_EQ(a.Get({x, top - 3, z}).name, "stone");
      }
      lowest = std::min(lowest, top);
      highest = std::max(highest, top);
    }
  // Base 10 with amplitude 4 bounds the surface to 10 - 4 = 6 and 10 + 4 = 14.
  EXPECT_GE(lowest, 6);
  EXPECT_LE(highest, 14);
  EXPECT_GT(highest - lowest, 1) << "the ground rolls";
}

TEST(MapScript, MistakesNameTheirLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Line numbers count blank lines, and an unclosed block is reported at its opening line. The 7
  // words of `fill` leave out the command itself: six coordinates and a block. Bounds are
  // inclusive, so 9 is the last valid coordinate and 10 is refused.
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

namespace {

std::string Nested(const char* open, int depth, const char* inner) {
  std::string script = "map A 0 0 0 9 9 9\n";
  for (int i = 0; i < depth; ++i) script += std::string(open) + "\n";
  script += std::string(inner) + "\n";
  for (int i = 0; i < depth; ++i) script += "end\n";
  return script;
}

}  // namespace

// Scripts written to crash or hang the tool: each stops with an error on its line (run under the
// sanitizers, which would report any overflow or out-of-range conversion on the way).
TEST(MapScript, HostileScriptsAreRefusedWithTheirLine) {
  struct Case {
    const char* what;
    std::string script;
    std::string error;
    // Cases that leave this out run with the normal limit. The two that must exhaust it set a
    // smaller one, and since the message quotes the limit, its number has to match: 1 << 18 is
    // 262144.
    int64_t budget = MapScript::WORK_BUDGET;
  };
  // The line named is where the mistake takes effect: a cell outside the bounds is blamed on the
  // `place` that put it there, but inside a repeat on the command in its body. The import cases
  // run without an import hook, so a misplaced `import` must be reported ahead of the tool's
  // inability to import.
  const Case cases[] = {
      {"a prefab placing itself", "map A 0 0 0 9 9 9\nprefab loop\nplace loop 0 0 0\nend\nplace loop 1 1 1",
       "line 3: prefab 'loop' is placed inside itself"},
      {"two prefabs placing each other",
       "map A 0 0 0 9 9 9\nprefab a\nplace b 0 0 0\nend\nprefab b\nplace a 0 1 0\nend\nplace a 0 0 0",
       "line 6: prefab 'a' is placed inside itself"},
      {"5,000 nested repeats", Nested("repeat 1 0 0 0", 5000, "set 0 0 0 stone"),
       "line 66: blocks nest deeper than 64"},
      {"5,000 nested prefabs", Nested("prefab p", 5000, "set 0 0 0 stone"),
       "line 66: blocks nest deeper than 64"},
      {"a chain of placements deeper than the cap",
       [] {
         std::string s = "map A 0 0 0 9 9 9\nprefab p0\nset 0 0 0 stone\nend\n";
         for (int i = 1; i <= 70; ++i)
           s += "prefab p" + std::to_string(i) + "\nplace p" + std::to_string(i - 1) + " 0 0 0\nend\n";
         return s + "place p70 0 0 0\n";
       }(),
       "line 21: blocks nest deeper than 64"},
      {"fill near the int limit", "map A 0 0 0 9 9 9\nfill 2147483640 0 0 9 1 1 stone",
       "line 2: '2147483640' is outside -1000000..1000000"},
      {"map near the int limit", "map A -2147483648 0 0 2147483647 9 9",
       "line 1: '-2147483648' is outside -1000000..1000000"},
      {"a number past 64 bits", "map A 0 0 0 9 9 99999999999999999999",
       "line 1: '99999999999999999999' is outside -1000000..1000000"},
      {"a map as wide as the number range", "map A -1000000 0 0 1000000 9 9",
       "line 1: a map is at most 1024 x 256 x 1024"},
      {"repeat offsets running out of the map",
       "map A 0 0 0 9 9 9\nrepeat 4096 1000000 0 0\nset 0 0 0 stone\nend",
       "line 3: (1000000, 0, 0) is outside the map's bounds"},
      {"a prefab placed far outside",
       "map A 0 0 0 9 9 9\nprefab p\nset 1000000 0 0 stone\nend\nplace p 1000000 0 0",
       "line 5: (2000000, 0, 0) is outside the map's bounds"},
      {"a fill leaving the map is refused before it is walked",
       "map A 0 0 0 9 9 9\nfill 0 0 0 999999 255 999999 stone",
       "line 2: (999999, 255, 999999) is outside the map's bounds"},
      {"a prefab region larger than the map",
       "map A 0 0 0 9 9 9\nprefab p\nfill 0 0 0 999999 0 0 stone\nend\nplace p 0 0 0",
       "line 3: the region is larger than the map"},
      {"terrain depth 1e300",
       "map A 0 0 0 9 9 9\nterrain 0 0 9 9 base 2 amplitude 1 scale 4 seed 1 top grass under dirt depth "
       "1e300",
       "line 2: '1e300' is outside -1000000..1000000"},
      {"terrain at x = 1e9",
       "map A 0 0 0 9 9 9\nterrain 1000000000 0 9 9 base 2 amplitude 1 scale 4 seed 1 top grass under dirt "
       "depth 1",
       "line 2: '1000000000' is outside -1000000..1000000"},
      {"terrain with an infinite base",
       "map A 0 0 0 9 9 9\nterrain 0 0 9 9 base inf amplitude 1 scale 4 seed 1 top grass under dirt depth 1",
       "line 2: 'inf' is not a number"},
      {"terrain with a seed that is not whole",
       "map A 0 0 0 9 9 9\nterrain 0 0 9 9 base 2 amplitude 1 scale 4 seed 0.5 top grass under dirt depth 1",
       "line 2: '0.5' is not a whole number"},
      {"terrain above the top",
       "map A 0 0 0 9 9 9\nterrain 0 0 9 9 base 900000 amplitude 0 scale 4 seed 1 top grass under dirt depth "
       "1",
       "line 2: (0, 10, 0) is outside the map's bounds"},
      {"repeat 4096 nested three deep",
       "map A 0 0 0 9 9 9\nrepeat 4096 0 0 0\nrepeat 4096 0 0 0\nrepeat 4096 0 0 0\nset 0 0 0 "
       "stone\nend\nend\nend",
       "line 5: the script does too much work (more than 262144 steps)", 1 << 18},
      {"a huge paste repeated",
       "map A 0 0 0 99 99 99\ncopy 0 0 0 99 99 9 all\nrepeat 4096 0 0 0\npaste all 0 0 0\nend",
       "line 4: the script does too much work (more than 1048576 steps)", 1 << 20},
      {"more distinct blocks than a map holds, then a fill of them",
       [] {
         std::string s = "map A 0 0 0 99 99 99\n";
         for (int i = 0; i < 70000; ++i) s += "set 0 0 0 b" + std::to_string(i) + "\n";
         return s + "fill 0 0 0 99 99 99 b1\n";
       }(),
       "line 65537: more distinct blocks than a map holds"},
      {"an import inside a repeat", "map A 0 0 0 9 9 9\nrepeat 2 0 0 0\nimport anvil w\nend",
       "line 3: 'import' cannot stand inside a prefab or repeat"},
      {"an import after cells were set", "map A 0 0 0 9 9 9\nset 0 0 0 stone\nimport anvil w",
       "line 3: 'import' must come before any cell is set"},
      {"an import where the tool cannot import", "map A 0 0 0 9 9 9\nimport anvil w",
       "line 2: this tool cannot import worlds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptWorld world;
    MapScript::Options options;
    options.workBudget = c.budget;
    EXPECT_EQ(MapScript::Run(c.script, world, options), c.error);
  }
}

TEST(MapScript, TerrainFarBelowTheFloorWritesNothingAndEnds) {
  // The surface stays below the map, which is no error, unlike terrain above the top. The seed is
  // far past the 1000000 limit on other numbers yet must be accepted, as must a negative depth and
  // a missing `bottom`.
  const ScriptWorld world = RunOk(
      "map A 0 0 0 9 9 9\nterrain 0 0 9 9 base -1000000 amplitude 1000000 scale 1000000 seed 4294967295 top "
      "grass under dirt depth -1000000");
  EXPECT_EQ(world.blockCount(), 0u);
}

TEST(MapScript, ImportRunsOnceBeforeEditsThroughTheTool) {
  std::vector<std::string> folders;
  MapScript::Options options;
  // Stands in for a real importer: it notes the folder it was given, sets one cell so that later
  // edits have something to change, and returns an error text, empty for success. The interpreter
  // puts the line number in front of that text.
  options.importAnvil = [&](const std::string& folder, ScriptWorld& world) -> std::string {
    folders.push_back(folder);
    world.Set({1, 1, 1}, BlockSpec{"stone"});
    return folder == "bad" ? "no region files in bad" : "";
  };
  ScriptWorld world;
  EXPECT_EQ(MapScript::Run("map A 0 0 0 9 9 9\nimport anvil my world\nclear 1 1 1 1 1 1\nset 2 2 2 dirt",
                           world, options),
            "");
  // Checked before the next runs, because they add their own folders to the same list.
  EXPECT_EQ(folders, std::vector<std::string>{"my world"}) << "the folder is the rest of the line";
  EXPECT_TRUE(world.Get({1, 1, 1}).isAir()) << "edits after the import change its cells";
  EXPECT_EQ(world.Get({2, 2, 2}).name, "dirt");
  // The world still holds the dirt from the first run, yet `import` is not refused for coming
  // after set cells: cells left by an earlier run must not count.
  EXPECT_EQ(MapScript::Run("map A 0 0 0 9 9 9\nimport anvil bad", world, options),
            "line 2: no region files in bad");
  // The first import has already set a cell through the hook, so the message about repeated
  // imports has to win over the one about cells being set.
  EXPECT_EQ(MapScript::Run("map A 0 0 0 9 9 9\nimport anvil a\nimport anvil b", world, options),
            "line 3: 'import' may come only once");
  EXPECT_EQ(MapScript::Run("map A 0 0 0 9 9 9\nimport mcedit a", world, options),
            "line 2: 'import' knows only 'anvil' worlds");
}
