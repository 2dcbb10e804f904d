#pragma once

#include <cstdint>

// Which face of its cell a run of mesh vertices draws; Vertex is geometry that is no face of the cell.
enum class BlockTopologyType : uint8_t {
  FrontFace = 0,
  BackFace = 1,
  RightFace = 2,
  LeftFace = 3,
  TopFace = 4,
  BottomFace = 5,
  Vertex = 8,
};
