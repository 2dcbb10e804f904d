#pragma once

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/gen/AtlasImage.h"

// Draws a block as a small isometric cube (top, left and right faces) from tiles of a pack texture.
class IsoCube {
 public:
  struct Faces {
    AtlasTile top, left, right;
  };
  // (x, y) is the screen position of the cube's top corner; `edge` is the projected edge length in pixels.
  static void Draw(AtlasImage& target, const AtlasImage& atlas, int resolution, const Faces& faces, float x,
                   float y, float edge);
  // Draws a tile flat and upright into a square, for plants and other cut-out pictures.
  static void DrawFlat(AtlasImage& target, const AtlasImage& atlas, int resolution, AtlasTile tile, int x,
                       int y, int size);
};
