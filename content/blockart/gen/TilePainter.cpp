/*
 * Offers a texture key to a chain of painters until one accepts it, and falls back to a checker
 * picture that also serves the missing key itself.
 */
#include "content/blockart/gen/TilePainter.h"

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/gen/PainterKit.h"

bool TilePainter::Paint(std::string_view key, Tile& tile) {
  if (key == BlockAtlasLayout::MISSING_KEY) {
    PaintMissing(tile);
    return true;
  }
  // Evaluation stops at the first painter returning true, so this order settles any key two would
  // accept.
  if (PaintGround(key, tile) || PaintMasonry(key, tile) || PaintWood(key, tile) || PaintFoliage(key, tile) ||
      PaintPlant(key, tile) || PaintDevice(key, tile) || PaintGlassAndFluid(key, tile) ||
      PaintColoured(key, tile)) {
    return true;
  }
  PaintMissing(tile);
  return false;
}

void TilePainter::PaintMissing(Tile& tile) {
  // A loud magenta and black checker with a cross, impossible to mistake for a real block.
  const Rgba magenta = Rgba::Hex(0xFF00DC), black = Rgba::Hex(0x101010);
  paint::Each(tile, [&](int x, int y, float ux, float uy) {
    // At (5, 1) the sum is 1 + 0, odd, so black.
    tile.At(x, y) = ((static_cast<int>(ux / 4) + static_cast<int>(uy / 4)) % 2) ? black : magenta;
  });
  tile.Line(2, 2, 14, 14, 1.2f, Rgba::Hex(0xFFFFFF));
  tile.Line(14, 2, 2, 14, 1.2f, Rgba::Hex(0xFFFFFF));
  tile.seeThrough = false;
}
