#pragma once

#include <cstddef>

class MapData;
class SunRayMap;

// Whole-map light: the sun bake, and the glow of every glowing block. Both run on a map whose cells are
// all set, called from the thread that owns the map, which nothing else touches meanwhile.
class MapLightComputer {
 public:
  static constexpr int MIN_LIGHT = 1;
  static constexpr int MAX_LIGHT = 15;

  // Every column's ray, then full light spread from every sky-lit cell where sky light can enter
  // sideways, including the rim outside the world. Runs on `workers` threads, the caller included (0: as
  // many as WorkerTeam::DefaultSize), with the same result for any count (see SunBake); returns how many
  // cells were spread from.
  static std::size_t ComputeSunLight(MapData& map, std::size_t workers = 0);
  // The highest ray among the column and its four neighbours; columns outside the world have ray 0.
  static int ComputeMaxY(int x, int z, const SunRayMap& raymap);
  // Seeds every cell whose block type glows with that level and spreads it.
  static void ComputeGlowLight(MapData& map);
};
