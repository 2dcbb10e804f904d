#pragma once

#include <vector>

#include "blocks/ShapedTypeRow.h"
#include "world/AtlasRectangles.h"

// The catalogue rows of the block types whose shapes are the families of this library (stairs, fences,
// walls, panes, bars, trapdoors, wall objects, slabs, snow, plates, plants, fluids, fire and the special
// cubes), and their registration.
class ShapedCatalogue {
 public:
  // The rows in ascending id order.
  static const std::vector<ShapedTypeRow>& Rows();
  // Every texture key the rows name, and those the types with data of their own name.
  static std::vector<std::string> TextureKeys();
  // Makes every row that has a shape family, runs its InitBlock with the atlas rectangles and files it
  // with the block registry; the catalogue owns the types. Returns how many were filed.
  static int RegisterShapedTypes(const AtlasRectangles& rects);
  // Forgets the types made by RegisterShapedTypes (after the registry was emptied).
  static void Reset();
};
