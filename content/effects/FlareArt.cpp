// The sun's lens flare: four soft white sprites side by side and the list of where they sit along the
// flare's line, in which size and tint.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/effects/EffectsArt.h"

namespace effects_art {
namespace {

constexpr int CELL = 64;
constexpr int CELLS = 4;
enum Sprite { GLOW, HALO, RING, HEXAGON };

// Alpha of each sprite at a point of its cell, the centre at (0, 0) and the rim at distance 1.
float Coverage(int sprite, float x, float y) {
  const float d = std::hypot(x, y);
  switch (sprite) {
    case GLOW: {  // a hot core, a wide falloff and six faint rays
      const float core = std::clamp(1.f - d / 0.18f, 0.f, 1.f);
      const float falloff = std::pow(std::clamp(1.f - d, 0.f, 1.f), 2.2f);
      const float angle = std::atan2(y, x);
      const float rays =
          std::pow(std::abs(std::cos(angle * 3.f)), 24.f) * std::clamp(1.f - d, 0.f, 1.f) * 0.5f;
      return std::clamp(core + falloff * 0.8f + rays, 0.f, 1.f);
    }
    case HALO:  // an even disc, a touch brighter toward its rim
      return d > 1.f ? 0.f
                     : std::clamp(0.35f + 0.4f * d * d, 0.f, 1.f) * std::clamp((1.f - d) * 12.f, 0.f, 1.f);
    case RING:
      return std::exp(-std::pow((d - 0.8f) / 0.09f, 2.f));
    default: {  // a hexagon with soft edges
      float edge = 0.f;
      for (int k = 0; k < 3; ++k) {
        const float a = float(k) * 1.0471976f;
        edge = std::max(edge, std::abs(x * std::cos(a) + y * std::sin(a)));
      }
      return std::clamp((0.9f - edge) * 10.f, 0.f, 1.f) * 0.7f;
    }
  }
}

}  // namespace

engine::Texture2D PaintSunFlare() {
  engine::Texture2D t(CELL * CELLS, CELL);
  for (int sprite = 0; sprite < CELLS; ++sprite)
    for (int y = 0; y < CELL; ++y)
      for (int x = 0; x < CELL; ++x) {
        // The outermost texels stay clear, so the sprites end inside their cells.
        const float r = CELL * 0.5f - 1.5f;
        const float u = (x + 0.5f - CELL * 0.5f) / r, v = (y + 0.5f - CELL * 0.5f) / r;
        const float a = std::hypot(u, v) >= 1.f ? 0.f : Coverage(sprite, u, v);
        t.SetPixel(sprite * CELL + x, y, engine::Color32(255, 255, 255, uint8_t(std::lround(a * 255.f))));
      }
  t.Apply();
  return t;
}

std::string SunFlareElements() {
  struct Element {
    float position, size;
    int sprite;
    float r, g, b, a;
  };
  // Warm glow on the sun, then coloured ghosts along the line through the view's centre.
  constexpr Element ELEMENTS[] = {
      {0.f, 0.9f, HALO, 1.f, 0.92f, 0.75f, 0.18f},     {0.f, 0.42f, GLOW, 1.f, 0.97f, 0.88f, 0.95f},
      {0.35f, 0.06f, HEXAGON, 0.6f, 0.8f, 1.f, 0.35f}, {0.62f, 0.12f, HALO, 1.f, 0.8f, 0.5f, 0.22f},
      {1.f, 0.24f, RING, 0.7f, 1.f, 0.8f, 0.22f},      {1.28f, 0.09f, HEXAGON, 0.8f, 0.6f, 1.f, 0.3f},
      {1.6f, 0.05f, HALO, 1.f, 1.f, 1.f, 0.35f},       {1.9f, 0.4f, RING, 1.f, 0.7f, 0.5f, 0.14f},
  };
  nlohmann::ordered_json list;
  list["fadeSpeed"] = 4;
  list["elements"] = nlohmann::ordered_json::array();
  for (const Element& e : ELEMENTS)
    list["elements"].push_back({{"position", e.position},
                                {"size", e.size},
                                {"color", {e.r, e.g, e.b, e.a}},
                                {"uv", {float(e.sprite) / CELLS, 0.f, 1.f / CELLS, 1.f}}});
  return list.dump(1) + "\n";
}

}  // namespace effects_art
