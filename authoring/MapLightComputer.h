#pragma once

class MapData;
class SunRayMap;

// Whole-map light: the sun bake, and the glow of every glowing block. Both run on a map whose cells are
// all set, on the thread that owns the map.
class MapLightComputer {
 public:
  static constexpr int MIN_LIGHT = 1;
  static constexpr int MAX_LIGHT = 15;

  // Every column's ray, then full light spread from every sky-lit cell where sky light can enter
  // sideways, including the rim outside the world.
  static void ComputeSunLight(MapData& map);
  // The highest ray among the column and its four neighbours; columns outside the world have ray 0.
  static int ComputeMaxY(int x, int z, const SunRayMap& raymap);
  // Seeds every cell whose block type glows with that level and spreads it.
  static void ComputeGlowLight(MapData& map);
};
