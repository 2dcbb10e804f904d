/*
 * Renders textured cubes and flat tiles by working backwards from the target: Draw walks over the
 * pixels of the cube's bounding box, Solve turns each pixel into coordinates on a face, and Sample
 * fetches the atlas pixel found there. DrawFlat needs no solving and scales one tile into a
 * square. Both put their result onto the target through Blend.
 */
#include "content/blockart/gen/IsoCube.h"

#include <algorithm>
#include <cmath>

namespace {

Rgba Sample(const AtlasImage& atlas, int resolution, AtlasTile tile, float u, float v) {
  // Takes the nearest pixel, clamped so that a u or v at the border can't read from the
  // neighbouring tile.
  const int px = std::clamp(static_cast<int>(u * resolution), 0, resolution - 1);
  const int py = std::clamp(static_cast<int>(v * resolution), 0, resolution - 1);
  return atlas.Get(tile.column * resolution + px, tile.row * resolution + py);
}

// Solves p = a * e1 + b * e2 for (a, b).
bool Solve(float px, float py, float e1x, float e1y, float e2x, float e2y, float* a, float* b) {
  const float det = e1x * e2y - e2x * e1y;
  if (std::fabs(det) < 1e-6f) return false;
  *a = (px * e2y - e2x * py) / det;
  *b = (e1x * py - px * e1y) / det;
  // Leaving out 1 hands a point on the top face's lower edges to the side faces, whose own b is 0
  // there.
  return *a >= 0 && *a < 1 && *b >= 0 && *b < 1;
}

}  // namespace

void IsoCube::Draw(AtlasImage& target, const AtlasImage& atlas, int resolution, const Faces& faces, float x,
                   float y, float edge) {
  // Screen axes: x runs down-right, z down-left, up is up; the top corner is the cube's far top corner.
  const float exX = 0.866f * edge, exY = 0.5f * edge;
  const float ezX = -0.866f * edge, ezY = 0.5f * edge;
  const int x0 = static_cast<int>(std::floor(x - exX)), x1 = static_cast<int>(std::ceil(x + exX));
  const int y0 = static_cast<int>(std::floor(y)), y1 = static_cast<int>(std::ceil(y + 2 * edge));
  for (int sy = y0; sy <= y1; ++sy) {
    for (int sx = x0; sx <= x1; ++sx) {
      const float px = sx + 0.5f - x, py = sy + 0.5f - y;
      float a = 0, b = 0;
      Rgba c{};
      if (Solve(px, py, exX, exY, ezX, ezY, &a, &b)) {
        c = Sample(atlas, resolution, faces.top, a, b);
      } else if (Solve(px - ezX, py - ezY, exX, exY, 0, edge, &a, &b)) {
        c = Sample(atlas, resolution, faces.left, a, b) * 0.8f;  // the face at z = 1
      } else if (Solve(px - exX, py - exY, ezX, ezY, 0, edge, &a, &b)) {
        // Here a grows from the right corner leftwards, so 1 - a keeps the picture from being
        // mirrored.
        c = Sample(atlas, resolution, faces.right, 1 - a, b) * 0.62f;  // the face at x = 1
      } else {
        continue;
      }
      target.Blend(sx, sy, c);
    }
  }
}

void IsoCube::DrawFlat(AtlasImage& target, const AtlasImage& atlas, int resolution, AtlasTile tile, int x,
                       int y, int size) {
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      target.Blend(x + i, y + j, Sample(atlas, resolution, tile, (i + 0.5f) / size, (j + 0.5f) / size));
    }
  }
}
