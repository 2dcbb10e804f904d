#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "world/Vector3i.h"

class MapData;

// Walking routes through a block map for the scripted test player: a breadth-first search over the
// cells a character can stand in (two free cells over a floor, or in water), stepping one cell up,
// dropping any height, swimming up. Grid coordinates, as players move.
class BotPath {
 public:
  explicit BotPath(const MapData& map);

  // A free cell pair over a floor (or water holding it up).
  bool Standable(Vector3i cell) const;
  // The cells to walk through from `from` to the standable cell nearest `to` (found within a few cells),
  // the first after `from` first; empty when there is no way or `from` is already there.
  std::vector<Vector3i> Find(Vector3i from, Vector3i to) const;
  // Nothing on the straight line between the two points that would stop a shot (block shapes; fluids and
  // the barrier let it through).
  bool ClearLine(const glm::vec3& from, const glm::vec3& to) const;

  // The standable cell at or just below `at` (the cell a player's feet are in).
  std::optional<Vector3i> StandCell(const glm::vec3& at) const;

 private:
  bool Inside(Vector3i p) const;
  bool Passable(Vector3i p) const;
  bool Holds(Vector3i p) const;
  int Index(Vector3i p) const;

  const MapData& _map;
  Vector3i _min;
  Vector3i _max;
};
