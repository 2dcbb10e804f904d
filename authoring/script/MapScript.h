#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "authoring/script/ScriptWorld.h"

// The map script: a line-based language in which maps are written. Coordinates are the map's own (the
// numbers the map catalogue gives); a region is two opposite corners, both included.
//
//   map NAME X0 Y0 Z0 X1 Y1 Z1          the bounds; must come first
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
class MapScript {
 public:
  // Runs the script; on failure the message names the line ("line 12: ...") and the world is partial.
  static std::string Run(const std::string& source, ScriptWorld& world);
};
