#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/blockart/gen/AtlasImage.h"

// Paints the interface atlas "UI/Atlas.png" with its sprite list "UI/Atlas.json", and the touch controls'
// pictures "Controls/<name>.png", into a data folder. The same program always writes the same bytes.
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
  // Clear pixels between sprites; the sprite's edge is repeated into the first so that filtering at a
  // sprite's border never picks up its neighbour.
  static constexpr int GAP = 2;
};
