#pragma once

#include <memory>
#include <vector>

#include "world/WorldMapMeta.h"

// The seven built-in map descriptions, in registration order: "Lobby", "Hall", "SandStorm", "Dust",
// "Silo", "Temple", "Mirage", with their bounds, team spawns, ambiences and painting placements.
class BuiltInMaps {
 public:
  static std::vector<std::unique_ptr<WorldMapMeta>> Create();
};
