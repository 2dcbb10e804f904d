/*
 * Paints the particle sheet, painting atlas and cloud texture texel by texel, builds the cloud
 * meshes, and saves them with the sun flare and sky colours. Disc and Box write straight into a
 * texture, and the painters layer them, so the order of calls decides what ends on top. Variation
 * comes from hashes of indices and coordinates rather than a running random state, so no picture
 * depends on what was painted before it. WriteAll runs every painter and gathers their results
 * into one flag.
 */
#include "content/effects/EffectsArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "content/blockart/gen/TileNoise.h"
#include "effects/PaintingMotives.h"
#include "engine/assets/AssetContainerWriter.h"

namespace effects_art {
namespace {

using engine::Color32;
using engine::Texture2D;

uint32_t Hash(uint32_t x) {
  return TileNoise::Hash(x, 0, 0, 0);
}

// The low 16 bits are scaled so that both ends can occur: 0xFFFF gives exactly 1, which callers
// must allow for when they turn the result into an index.
float Noise01(uint32_t a, uint32_t b) {
  return float(TileNoise::Hash(a, b, 1, 0) & 0xFFFFU) / 65535.f;
}

// Clamping lets callers overshoot: a hot explosion texel with red 220 + 120 = 340 becomes 255
// instead of wrapping round in uint8_t.
Color32 Rgba(int r, int g, int b, int a = 255) {
  return Color32(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                 uint8_t(std::clamp(b, 0, 255)), uint8_t(std::clamp(a, 0, 255)));
}

// A disc centred in the box (x0, y0, w, h); alpha falls toward the rim when soft.
void Disc(Texture2D& t, int x0, int y0, int w, int h, float radius, Color32 c, bool soft) {
  const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // Distances are taken from texel centres, so in an even-sized box the four middle texels are
      // equally far from the centre, about 0.71.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d > radius) continue;
      Color32 p = c;
      if (soft) p.a = uint8_t(c.a * std::clamp(1.f - d / radius, 0.f, 1.f));
      t.SetPixel(x, y, p);
    }
}

void Box(Texture2D& t, int x0, int y0, int w, int h, Color32 c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) t.SetPixel(x, y, c);
}

// Cell i of the small-cell grid: 16 x 16 texels, row 0 at the top of the sheet.
constexpr int SHEET_W = 256, SHEET_H = 512, CELL = 16;
void CellOrigin(int i, int& x, int& y) {
  // Texture rows count upward from the bottom, hence the subtraction: cell 49 is column 1, row 3,
  // so x = 16 and y = 512 - 16 - 48 = 448.
  x = (i % 16) * CELL;
  y = SHEET_H - CELL - (i / 16) * CELL;
}

void PaintCell(Texture2D& t, int i) {
  int x, y;
  CellOrigin(i, x, y);
  const Color32 white = Rgba(255, 255, 255);
  if (i <= 7) {  // puffs, growing with the index: the smoke kinds run from 7 down to 0
    // Cell 7 asks for radius 9, more than half a cell; Disc visits just the texels of its box, so
    // the puff is cut at the cell edge and doesn't reach the neighbours.
    Disc(t, x, y, CELL, CELL, 2.f + i, white, true);
  } else if (i == 48) {  // flame
    Disc(t, x, y - 2, CELL, CELL, 5.f, Rgba(255, 200, 60), true);
    Disc(t, x, y - 3, CELL, CELL, 3.f, Rgba(255, 255, 180), false);
  } else if (i == 49) {  // lava spark
    Disc(t, x, y, CELL, CELL, 4.f, Rgba(255, 120, 20), false);
  } else if (i == 64) {  // note: a stem and a head
    Box(t, x + 9, y + 5, 2, 8, white);
    Disc(t, x - 1, y - 2, CELL, CELL, 3.f, white, false);
  } else if (i == 65 || i == 66) {  // crit stars
    Box(t, x + 7, y + 2, 2, 12, white);
    Box(t, x + 2, y + 7, 12, 2, white);
  } else if (i == 80 || i == 81 || i == 82) {  // heart, angry cloud, green spark
    if (i == 80) {
      Disc(t, x - 3, y + 2, CELL, CELL, 3.5f, Rgba(230, 30, 50), false);
      Disc(t, x + 3, y + 2, CELL, CELL, 3.5f, Rgba(230, 30, 50), false);
      // Rows narrow by one texel on each side going down, from 14 wide at y + 9 to 2 wide at y +
      // 3, forming the point below the two lobes.
      for (int r = 0; r < 7; ++r) Box(t, x + 1 + r, y + 9 - r, 14 - 2 * r, 1, Rgba(230, 30, 50));
    } else if (i == 81) {
      Disc(t, x, y, CELL, CELL, 6.f, Rgba(90, 20, 20), false);
    } else {
      Box(t, x + 7, y + 3, 2, 10, Rgba(60, 230, 60));
      Box(t, x + 3, y + 7, 10, 2, Rgba(60, 230, 60));
    }
  } else if (i >= 112 && i <= 115) {  // drips hanging, falling, landed, and blood
    const float r = i == 114 ? 5.f : (i == 112 ? 2.f : 3.f);
    Disc(t, x, y, CELL, CELL, r, white, false);
  } else if ((i >= 128 && i <= 135) || (i >= 144 && i <= 151)) {  // spells: rings shrinking with the index
    const float r = 7.f - float(i % 16);
    // The last cell of each row would get radius 0 and stay empty; with 1 its four middle texels
    // keep about 29% alpha.
    Disc(t, x, y, CELL, CELL, std::max(1.f, r), white, true);
  } else if (i == 163) {  // bullet hole: a dark disc with a ragged rim
    Disc(t, x, y, CELL, CELL, 5.5f, white, false);
  } else if (i >= 225 && i <= 251) {  // glyphs: a few deterministic strokes
    for (int s = 0; s < 4; ++s) {
      // The offset is 0 to 9, so a stroke 4 long ends at 3 + 9 + 4 = 16 at most, just inside the
      // cell. The s + 9 below keeps the vertical draws on hash inputs the horizontal ones don't
      // use.
      const int gx = x + 3 + int(Noise01(uint32_t(i), uint32_t(s)) * 9.f);
      const int gy = y + 3 + int(Noise01(uint32_t(i), uint32_t(s + 9)) * 9.f);
      Box(t, gx, gy, s % 2 ? 1 : 4, s % 2 ? 4 : 1, white);
    }
  }
}

void PaintExplosionFrame(Texture2D& t, int i) {
  const int x = (i % 4) * 64, y = 192 - (i / 4) * 64;
  // Progress runs from 0 in the first frame to 1 in the sixteenth; radius, heat, grey and alpha
  // all follow from it.
  const float k = float(i) / 15.f;
  const float radius = 10.f + 20.f * k;
  for (int py = y; py < y + 64; ++py)
    for (int px = x; px < x + 64; ++px) {
      const float d = std::hypot(px + 0.5f - (x + 32.f), py + 0.5f - (y + 32.f));
      const float n = Noise01(uint32_t(px), uint32_t(py));
      // Noise moves the rim between 0.8 and 1.1 of the radius. The largest is 33 texels, past the
      // half frame of 32, and the loop bounds clip it.
      if (d > radius * (0.8f + 0.3f * n)) continue;
      // Frame 0 is fully hot across its disc; in the last frame heat starts at 0.3 in the middle
      // and is gone 18 texels out.
      const float heat = std::clamp(1.f - k - d / 60.f + 0.3f, 0.f, 1.f);
      const int grey = int(90 + 130 * (1 - k));
      t.SetPixel(px, py,
                 Rgba(int(grey + 120 * heat), int(grey + 60 * heat), int(grey - 20 * heat),
                      int(255 * (1.f - 0.6f * k))));
    }
}

// One motive: a wooden frame around a small picture in one of four styles (landscape, figure, pattern,
// skull), in the motive's own colours.
void PaintMotive(Texture2D& t, int id, const PaintingMotive& m) {
  // The step of 97 exceeds the nine channels used below, so neighbouring motives never share a
  // hash input.
  const auto seed = uint32_t(id) * 97U + 11U;
  // Yields base to base + span - 1, so span must not be 0.
  auto pick = [&](uint32_t k, int base, int span) { return base + int(Hash(seed + k) % uint32_t(span)); };
  const Color32 back = Rgba(pick(0, 40, 150), pick(1, 60, 150), pick(2, 90, 150));
  const Color32 fore = Rgba(pick(3, 30, 110), pick(4, 60, 140), pick(5, 20, 90));
  const Color32 accent = Rgba(pick(6, 170, 85), pick(7, 60, 180), pick(8, 30, 120));
  // Leaves one texel on each side for the frame.
  const int x0 = m.posX + 1, y0 = m.posY + 1, w = m.width - 2, h = m.height - 2;
  Box(t, x0, y0, w, h, back);
  switch (id % 4) {
    case 0: {  // landscape: rolling ground and a sun
      for (int x = x0; x < x0 + w; ++x) {
        // With h = 30 the ground height swings between 7 and 13; id shifts the wave so that
        // motives differ.
        const int ground = h / 3 + int(std::sin(float(x + id) * 0.45f) * float(h) / 10.f);
        Box(t, x, y0, 1, std::max(1, ground), fore);
      }
      const int r = std::max(2, std::min(w, h) / 6);
      // Places the sun's centre two radii in from the right and top edges.
      Disc(t, x0 + w - 3 * r, y0 + h - 3 * r, 2 * r, 2 * r, float(r), accent, false);
      break;
    }
    case 1: {  // figure: a body and a head
      const int bw = std::max(2, w / 3), bh = std::max(3, h / 2);
      Box(t, x0 + (w - bw) / 2, y0, bw, bh, fore);
      const int r = std::max(2, bw / 2);
      Disc(t, x0 + w / 2 - r, y0 + bh, 2 * r, 2 * r, float(r), accent, false);
      break;
    }
    case 2:  // pattern: diagonal bands
      // Bands repeat every 9 steps of the coordinate sum: 0 to 2 are painted, 3 to 8 keep the
      // background. Colours swap every 6 columns.
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
          if (((x - x0) + (y - y0)) / 3 % 3 == 0) t.SetPixel(x, y, ((x - x0) / 6 % 2) ? fore : accent);
      break;
    default: {  // skull: a pale face with dark eyes
      const int r = std::max(3, std::min(w, h) / 3);
      const int cx = x0 + w / 2, cy = y0 + h / 2;
      Disc(t, cx - r, cy - r, 2 * r, 2 * r, float(r), Rgba(225, 220, 200), false);
      const int e = std::max(1, r / 3);
      Box(t, cx - r / 2 - e / 2, cy, e, e, Rgba(30, 20, 20));
      Box(t, cx + r / 2 - e / 2, cy, e, e, Rgba(30, 20, 20));
      Box(t, cx - e / 2, cy - r / 2, e, std::max(1, e / 2), Rgba(30, 20, 20));
      break;
    }
  }
  // The frame goes on last, over whatever the picture put on the border. The side loop follows the
  // top and bottom one, so the corners take the side colours.
  const Color32 wood = Rgba(132, 86, 44), dark = Rgba(84, 52, 26);
  for (int x = m.posX; x < m.posX + m.width; ++x) {
    t.SetPixel(x, m.posY, dark);
    t.SetPixel(x, m.posY + m.height - 1, wood);
  }
  for (int y = m.posY; y < m.posY + m.height; ++y) {
    t.SetPixel(m.posX, y, wood);
    t.SetPixel(m.posX + m.width - 1, y, dark);
  }
}

}  // namespace

Texture2D PaintParticleSheet() {
  Texture2D t(SHEET_W, SHEET_H);
  for (int i = 0; i < 256; ++i) PaintCell(t, i);
  // The frames end at y = 255 and the cells start at y = 256, so the two loops touch different
  // texels.
  for (int i = 0; i < 16; ++i) PaintExplosionFrame(t, i);
  t.filterMode = engine::FilterMode::Point;
  t.Apply();
  return t;
}

Texture2D PaintPaintingAtlas() {
  Texture2D t(PAINTING_ATLAS_SIZE, PAINTING_ATLAS_SIZE);
  // The table index is the motive's id, which picks its style and colours; reordering the table
  // repaints the pictures.
  for (size_t i = 0; i < PAINTING_MOTIVES.size(); ++i) PaintMotive(t, int(i), PAINTING_MOTIVES[i]);
  t.filterMode = engine::FilterMode::Point;
  t.Apply();
  return t;
}

Texture2D PaintCloudTexture() {
  Texture2D t(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Integer division gives each 4 x 4 block one brightness, from about 216 to 255.
      const float n = 0.85f + 0.15f * Noise01(uint32_t(x / 4), uint32_t(y / 4));
      t.SetPixel(x, y, Rgba(int(255 * n), int(255 * n), int(255 * n), 220));
    }
  t.Apply();
  return t;
}

engine::Mesh MakeCloudTile(int n) {
  // An 8 x 8 grid of 8-unit cells; a cell holds a puff when its noise passes. The two corner cells are
  // always filled so that every tile spans the whole square.
  engine::Mesh mesh;
  // Pads to two digits, as in "Clouds_03"; WriteAll uses this name for the file too.
  mesh.name = "Clouds_" + std::string(n < 10 ? "0" : "") + std::to_string(n);
  mesh.subMeshCount(1);
  std::vector<uint32_t> triangles;
  const float cell = CLOUD_TILE_SIZE / 8.f;
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      const bool corner = (i == 0 && j == 0) || (i == 7 && j == 7);
      // Multiplying n by 64 keeps the inputs of different tiles apart, since i stays below 8.
      // Roughly 45% of the cells pass.
      if (!corner && Noise01(uint32_t(n * 64 + i), uint32_t(j)) < 0.55f) continue;
      const float x0 = i * cell, y0 = j * cell;
      for (int side = 0; side < 2; ++side) {  // both faces: seen from below and from above
        // Taken before the four vertices are added, so the indices below point at this quad. Each
        // side needs its own vertices because the normals differ.
        const auto base = uint32_t(mesh.vertices.size());
        const glm::vec3 nor(0, 0, side == 0 ? -1.f : 1.f);
        const glm::vec3 corners[4] = {
            {x0, y0, 0}, {x0 + cell, y0, 0}, {x0 + cell, y0 + cell, 0}, {x0, y0 + cell, 0}};
        for (int k = 0; k < 4; ++k) {
          mesh.vertices.push_back(corners[k]);
          mesh.normals.push_back(nor);
          mesh.uv.push_back({corners[k].x / CLOUD_TILE_SIZE, corners[k].y / CLOUD_TILE_SIZE});
          mesh.colors.push_back(Rgba(255, 255, 255));
        }
        // The two sides wind in opposite directions, each matching its normal, so back-face
        // culling keeps the one turned to the viewer.
        if (side == 0)
          triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        else
          triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
    }
  mesh.SetTriangles(std::move(triangles), 0);
  return mesh;
}

bool WriteAll(const std::filesystem::path& dataDir) {
  std::error_code ec;
  for (const char* folder : {"Particles", "Paintings", "Clouds/Meshes", "SkyBoxes/CleanSky", "Flares"})
    std::filesystem::create_directories(dataDir / folder, ec);
  bool ok = PaintParticleSheet().SavePNG(dataDir / "Particles/Particles.png");
  // The call stands left of && so that it still runs after an earlier failure; swapped, one failed
  // picture would skip the rest.
  ok = PaintPaintingAtlas().SavePNG(dataDir / "Paintings/Paintings.png") && ok;
  ok = PaintCloudTexture().SavePNG(dataDir / "Clouds/clouds.png") && ok;
  ok = PaintSunFlare().SavePNG(dataDir / "Flares/Sun.png") && ok;
  {
    std::ofstream flare(dataDir / "Flares/Sun.json", std::ios::binary);
    flare << SunFlareElements();
    ok = bool(flare) && ok;
  }
  for (int n = 0; n < 16; ++n) {
    const engine::Mesh tile = MakeCloudTile(n);
    // A fresh writer per tile keeps each container to a single mesh.
    engine::AssetContainerWriter writer;
    ok = writer.AddMesh(tile.name, tile) && ok;
    ok = writer.Save(dataDir / "Clouds/Meshes" / (tile.name + ".asset")) && ok;
  }
  std::ofstream sky(dataDir / "SkyBoxes/CleanSky/SkyBox.txt", std::ios::binary);
  // Each line is a name, a tab and three numbers separated by spaces; alpha is left out.
  sky << "skyTop\t" << CLEAN_SKY_TOP.r << ' ' << CLEAN_SKY_TOP.g << ' ' << CLEAN_SKY_TOP.b << '\n'
      << "skyHorizon\t" << CLEAN_SKY_HORIZON.r << ' ' << CLEAN_SKY_HORIZON.g << ' ' << CLEAN_SKY_HORIZON.b
      << '\n';
  return ok && bool(sky);
}

}  // namespace effects_art
