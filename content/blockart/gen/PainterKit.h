#pragma once

#include <optional>
#include <string_view>

#include "content/blockart/gen/Rgba.h"
#include "content/blockart/gen/Tile.h"

// Motifs shared by the tile painters. Positions and sizes are in tile units (16 across).
namespace paint {

// Calls f(x, y, ux, uy) for every pixel, with the pixel centre in tile units.
template <typename F>
void Each(Tile& t, F&& f) {
  for (int y = 0; y < t.Size(); ++y) {
    for (int x = 0; x < t.Size(); ++x) f(x, y, t.Ux(x), t.Ux(y));
  }
}

// The sixteen dye colours by colour key ("white" .. "black").
std::optional<Rgba> Dye(std::string_view colourKey);

void Stone(Tile& t, Rgba base, float cracks = 0.5f);
// Clusters of mineral specks on an already painted ground.
void Specks(Tile& t, Rgba speck, Rgba shine, int clusters, int k = 0);
void Bricks(Tile& t, Rgba brick, Rgba mortar, int rows, int perRow, float mortar_width = 1.0f);
void Cobble(Tile& t, Rgba stone, Rgba mortar, int cells, float moss = 0);
void Planks(Tile& t, Rgba wood);
void LogSide(Tile& t, Rgba bark, Rgba crevice, bool birch = false);
void LogTop(Tile& t, Rgba wood, Rgba bark);
// Leaves with see-through gaps; the gaps keep a dark leaf colour for opaque drawing.
void Leaves(Tile& t, Rgba leaf, int k = 0);
void Dirt(Tile& t, Rgba base = Rgba::Hex(0x866043));
void GrassTop(Tile& t, Rgba grass);
// A side face whose top band is the covering (grass, mycelium, podzol) over dirt.
void CoveredSide(Tile& t, Rgba cover, float depth);
// A polished block: a framed plate with a highlight.
void Polished(Tile& t, Rgba base, bool gems);
void Glass(Tile& t, Rgba tint, float body);
void Wool(Tile& t, Rgba base);
void Clay(Tile& t, Rgba base);
// A cut stone rim around the tile edge.
void Rim(Tile& t, float width, Rgba colour);
void Shade(Tile& t, float x0, float y0, float x1, float y1, float factor);

// Plant strokes on a transparent tile.
void Stem(Tile& t, float x0, float y0, float x1, float y1, float width, Rgba c);
void Leaf(Tile& t, float x, float y, float angleDegrees, float length, float width, Rgba c);
void Blossom(Tile& t, float x, float y, float radius, int petals, Rgba petal, Rgba centre);

}  // namespace paint
