#pragma once

#include <cstddef>

class MapData;

// The whole-map sun bake on a team of threads. The grid's columns are cut along x into bands of whole
// chunk columns, each with its own list of cells to spread. A band raises only its own cells: light that
// steps into the next band is handed to that band, and rounds repeat until no light crosses. Spreading
// keeps the highest level that reaches each cell whatever the order of the steps, so the result is the
// single-thread bake's cell for cell, with the same light arrays created. Light-dirty flags are collected
// per band and set on the calling thread at the end.
class SunBake {
 public:
  // Rays, seeds and spreading with `workers` threads (the caller included); returns how many cells were
  // spread from (seeds and cells whose light rose, counted once per rise).
  static std::size_t Run(MapData& map, std::size_t workers);
};
