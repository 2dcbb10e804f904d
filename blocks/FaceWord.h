#pragma once

#include <cstdint>

// Which faces of a variant a texture key covers; each word stands for one BlockMeta face setter.
enum class FaceWord : uint8_t {
  All,        // unifiedFace
  Side,       // sideFace: front, back, right, left
  FrontBack,  // frontBackFace
  RightLeft,  // rightLeftFace
  TopBottom,  // topBottomFace
  Front,      // frontFace
  Back,       // backFace
  Top,        // topFace
  Bottom,     // bottomFace
  Broad,      // faceFace: the broad faces of a pane
  Edge,       // borderFace: the edges of a pane
};
