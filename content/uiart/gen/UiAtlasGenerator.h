#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/blockart/gen/AtlasImage.h"

// Paints the interface atlas "UI/Atlas.png" with its sprite list "UI/Atlas.json", and the touch controls'
// pictures "Controls/<name>.png", into a data folder. The same program always writes the same bytes.
//
// The sprite list: {"image": "Atlas.png", "width", "height", "origin": "top-left", "sprites": [...]}; each
// sprite has "name", "kind" ("simple" or "sliced"), "x", "y" (its top-left pixel, y counted down from the
// image's top row), "width", "height", "border" {"left", "right", "bottom", "top"} (nine-slice borders in
// pixels, all 0 for simple sprites) and "trim" {"left", "right", "bottom", "top"} (transparent margins cut
// away when packing; the painter packs whole sprites, so they are 0). Sprites keep their table order.
// "mipLevels" says how many halvings the picture may be drawn with without sprites bleeding together.
class UiAtlasGenerator {
 public:
  struct Placement {
    int x = 0, y = 0;  // top-left pixel, y counted down from the image's top row
  };
  struct Result {
    std::vector<std::string> files;  // written, relative to the data folder
    bool ok = true;                  // false when a file could not be written or a sprite did not fit
  };

  static Result Generate(const std::filesystem::path& dataDir);

  // Packs every sprite of the table into rows; returns one placement per sprite, in table order, and the
  // atlas size.
  static std::vector<Placement> Pack(int& width, int& height);

  static constexpr int ATLAS_WIDTH = 1024;
  // Pixels between sprites; each sprite's edge is repeated into the half next to it, so that filtering at
  // a sprite's border never picks up its neighbour, even on the smaller copies drawn when the interface
  // is shrunk: a texel of level MIP_LEVELS with its filter neighbours spans less than GAP / 2 pixels.
  static constexpr int GAP = 16;
  static constexpr int MIP_LEVELS = 2;
};
