#pragma once

#include "world/IBlockParticles.h"
#include "world/IClouds.h"
#include "world/IPaintings.h"

// Where the world effects plug into the block world: the effects set these at start-up, before the block
// registry and the map registry are built. Not owned; null while no effect is there, and callers then skip
// the call.
class WorldEffects {
 public:
  static inline IBlockParticles* particles = nullptr;
  static inline IPaintings* paintings = nullptr;
  static inline IClouds* clouds = nullptr;

  static void Reset() {
    particles = nullptr;
    paintings = nullptr;
    clouds = nullptr;
  }
};
