/*
 * Turns a region of a picture into a thin mesh centred on the origin. Two quads cover the region
 * front and back, then a pass over its pixels adds a side face wherever an opaque pixel borders a
 * transparent one. The constructor's pixel copy and reciprocal sizes are only read while building.
 */
#include "world/Dim2Builder.h"

#include "world/BoxBuilder.h"

Dim2Builder::Dim2Builder(int width, int height, std::span<const glm::vec4> pixels)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _divWidth(width > 0 ? 1.0f / static_cast<float>(width) : 0.0f),
      _divHeight(height > 0 ? 1.0f / static_cast<float>(height) : 0.0f) {
  if (pixels.size() == static_cast<size_t>(_width) * static_cast<size_t>(_height)) {
    _pixels.assign(pixels.begin(), pixels.end());
  } else {
    // With both sizes 0 BuildItemMesh turns every region away, so IsOpaque never indexes a missing
    // pixel.
    _width = _height = 0;
  }
}

std::unique_ptr<engine::Mesh> Dim2Builder::BuildItemMesh(int xMin, int yMin, int width, int height,
                                                         float scale) const {
  BoxBuilder builder(false);
  // Neighbour reads stay inside the picture only for a region inside it.
  if (xMin < 0 || yMin < 0 || width <= 0 || height <= 0 || xMin + width > _width || yMin + height > _height)
    return builder.CreateMesh();

  // The size comes from the whole picture, 16 pixels per scale unit, whole tiles only.
  const float w = static_cast<float>(_width / 16) * scale;
  // Integer division drops a partial tile: a height of 40 at scale 1 gives 2, not 2.5.
  const float h = static_cast<float>(_height / 16) * scale;
  const float halfThick = scale * 0.0625f / 2.0f;
  const glm::vec3 boxMin(-w / 2, -h / 2, -halfThick);
  const glm::vec3 boxMax(w / 2, h / 2, halfThick);

  const engine::Rect region(xMin * _divWidth, yMin * _divHeight, width * _divWidth, height * _divHeight);
  builder.BuildBoxFace(boxMin, boxMax, region, false, BoxSide::Front);
  builder.BuildBoxFace(boxMin, boxMax, region, false, BoxSide::Back);

  // The region is stretched over the whole picture's size: 16 pixels taken from a width of 32 at
  // scale 1 give 2 / 16 = 0.125 per cell.
  const float cellW = w / static_cast<float>(width);
  const float cellH = h / static_cast<float>(height);
  for (int py = yMin; py < yMin + height; ++py) {
    for (int px = xMin; px < xMin + width; ++px) {
      if (!IsOpaque(px, py)) continue;
      const int j = px - xMin, k = py - yMin;
      const glm::vec3 a(-w / 2 + cellW * j, -h / 2 + cellH * k, -halfThick);
      const glm::vec3 b(-w / 2 + cellW * (j + 1), -h / 2 + cellH * (k + 1), halfThick);
      const engine::Rect pixel(px * _divWidth, py * _divHeight, _divWidth, _divHeight);
      // The edge test must come first: IsOpaque checks no bounds, and row -1 lies before the
      // array.
      if (py == 0 || !IsOpaque(px, py - 1)) builder.BuildBoxFace(a, b, pixel, false, BoxSide::Bottom);
      if (py == yMin + height - 1 || !IsOpaque(px, py + 1))
        builder.BuildBoxFace(a, b, pixel, false, BoxSide::Top);
      // Without the px == 0 test, px - 1 would read the last pixel of the row below.
      if (px == 0 || !IsOpaque(px - 1, py)) builder.BuildBoxFace(a, b, pixel, false, BoxSide::Left);
      if (j == width - 1 || !IsOpaque(px + 1, py)) builder.BuildBoxFace(a, b, pixel, false, BoxSide::Right);
    }
  }
  return builder.CreateMesh();
}
