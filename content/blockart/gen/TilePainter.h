#pragma once

#include <string_view>

#include "content/blockart/gen/Tile.h"

// Paints the tile of a block texture key in the tile's pack style.
class TilePainter {
 public:
  // Returns false, leaving the missing picture, when no painter knows the key.
  static bool Paint(std::string_view key, Tile& tile);
  static void PaintMissing(Tile& tile);

 private:
  static bool PaintGround(std::string_view key, Tile& t);
  static bool PaintMasonry(std::string_view key, Tile& t);
  static bool PaintWood(std::string_view key, Tile& t);
  static bool PaintFoliage(std::string_view key, Tile& t);
  static bool PaintPlant(std::string_view key, Tile& t);
  static bool PaintDevice(std::string_view key, Tile& t);
  static bool PaintGlassAndFluid(std::string_view key, Tile& t);
  static bool PaintColoured(std::string_view key, Tile& t);
};
