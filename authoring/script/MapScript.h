#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "authoring/script/ScriptWorld.h"

// The map script: a line-based language in which maps are written. Coordinates are the map's own (the
// numbers the map catalogue gives); a region is two opposite corners, both included.
//
//   map NAME X0 Y0 Z0 X1 Y1 Z1          the bounds; must come first
//   import anvil FOLDER                 the Anvil world in FOLDER (its "r.{x}.{z}.mca" region files;
//                                       relative to the script's folder) fills the map's bounds, blocks,
//                                       light, chests, signs and paintings; once, before any cell is set
//   let ALIAS BLOCK                     a name for a block
//   fill|hollow|walls|clear REGION [BLOCK]   solid box, shell, four walls, air
//   replace REGION FROM TO              FROM cells inside the region become TO
//   set X Y Z BLOCK
//   terrain X0 Z0 X1 Z1 base Y amplitude A scale S seed N top BLOCK under BLOCK depth D [bottom BLOCK]
//   copy REGION NAME                    remember cells (air included) under a name
//   paste NAME X Y Z [turn 0|90|180|270]
//   prefab NAME ... end                 commands in the prefab's own coordinates (origin at 0 0 0)
//   place NAME X Y Z [turn 0|90|180|270]
//   repeat COUNT DX DY DZ ... end       the commands COUNT times, shifted by (DX, DY, DZ) each time
//   spawn X Y Z | team 1|2 X Y Z
//   painting X Y Z MOTIVE north|south|east|west   the wall the painting hangs on faces that way
//   light X Y Z LEVEL                   a light seed: block light LEVEL (1-15) spreading from the cell,
//                                       with no block to give it off (glowing blocks light themselves)
// BLOCK is "name[:variant][@north|east|south|west][+upside]" or an alias; "#" starts a comment.
//
// An imported world can be edited afterwards like any other, for example:
//   map Castle -64 40 -64 63 120 63
//   import anvil worlds/castle/region
//   clear -10 60 -10 10 70 10
//   spawn 0 61 0
//
// Limits, so that no script can crash or hang the tool: whole numbers lie within -1000000..1000000,
// every cell written, read or visited lies inside the map's bounds (a prefab's or copy's cells fit the
// map's size), blocks nest at most MAX_NESTING deep, a prefab never places itself, and a script does at
// most WORK_BUDGET steps of work (a statement run, a cell visited). Each breach is an error with its line.
class MapScript {
 public:
  static constexpr int64_t NUMBER_LIMIT = 1000000;
  static constexpr int MAX_NESTING = 64;
  static constexpr int64_t WORK_BUDGET = int64_t(1) << 28;
  static constexpr size_t MAX_STAMP_CELLS = size_t(1) << 24;
  static constexpr size_t MAX_MARKS = 65536;  // paintings, light seeds

  struct Options {
    // Runs "import anvil FOLDER" (FOLDER as written) into the world; empty on success, else the error.
    // Without it, a script that imports is refused.
    std::function<std::string(const std::string& folder, ScriptWorld& world)> importAnvil;
    // Whether a block name (or numeric id) names a block type; unset takes every name.
    std::function<bool(const std::string& name)> knowsBlock;
    int64_t workBudget = WORK_BUDGET;
    int64_t maxMapCells = int64_t(1024) * 256 * 1024;  // the largest map's volume
  };

  // Runs the script; on failure the message names the line ("line 12: ...") and the world is partial.
  static std::string Run(const std::string& source, ScriptWorld& world, const Options& options);
  static std::string Run(const std::string& source, ScriptWorld& world);
};
