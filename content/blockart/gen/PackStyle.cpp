#include "content/blockart/gen/PackStyle.h"

#include <array>

namespace {

PackStyle Make(std::string_view id, uint32_t seed) {
  PackStyle s;
  s.id = id;
  s.seed = seed;
  return s;
}

std::array<PackStyle, 14> BuildStyles() {
  std::array<PackStyle, 14> all;
  int i = 0;
  {  // Crisp, saturated pixel art with hard single-pixel grain.
    PackStyle s = Make("pi", 11);
    s.noise = 1.1f, s.detail = 1, s.saturation = 1.25f, s.contrast = 1.12f, s.posterize = 9;
    s.skyTop = Rgba::Hex(0x3A7BD5), s.skyBottom = Rgba::Hex(0x9ED8FF);
    all[i++] = s;
  }
  {  // The default: natural colours with fine, detailed mottling at double resolution.
    PackStyle s = Make("dc", 23);
    s.noise = 1.0f, s.detail = 4, s.saturation = 1.0f, s.bevel = 0.06f;
    s.skyTop = Rgba::Hex(0x5B8FD6), s.skyBottom = Rgba::Hex(0xCFE6F7);
    all[i++] = s;
  }
  {  // Flat bright fills inside thick black outlines.
    PackStyle s = Make("pb", 37);
    s.noise = 0.9f, s.detail = 2, s.grain = 2, s.saturation = 1.35f, s.brightness = 1.08f, s.posterize = 6;
    s.outline = 2, s.outlineDark = 0.0f;
    s.skyTop = Rgba::Hex(0xFFB000), s.skyBottom = Rgba::Hex(0xFFF0A0);
    all[i++] = s;
  }
  {  // Muted, earthy and a little dark, with plain grain.
    PackStyle s = Make("pc", 41);
    s.noise = 1.1f, s.detail = 2, s.saturation = 0.8f, s.brightness = 0.92f, s.contrast = 1.05f;
    s.skyTop = Rgba::Hex(0x6A88A8), s.skyBottom = Rgba::Hex(0xC8D4DC);
    all[i++] = s;
  }
  {  // Pale paper colours with creases.
    PackStyle s = Make("pa", 53);
    s.noise = 0.35f, s.detail = 1, s.saturation = 0.7f, s.brightness = 1.04f, s.contrast = 0.85f;
    s.tint = Rgba::Hex(0xF4E8D0, 0.15f), s.folds = 0.1f, s.posterize = 7;
    s.skyTop = Rgba::Hex(0xE8DCC4), s.skyBottom = Rgba::Hex(0xFAF4E8);
    all[i++] = s;
  }
  {  // Loud cartoon colours, few levels, dark outline.
    PackStyle s = Make("cm", 67);
    s.noise = 1.1f, s.detail = 1, s.saturation = 1.4f, s.brightness = 1.05f, s.contrast = 1.1f;
    s.posterize = 5;
    s.outline = 1, s.outlineDark = 0.2f;
    s.skyTop = Rgba::Hex(0x00A0FF), s.skyBottom = Rgba::Hex(0x80FFE0);
    all[i++] = s;
  }
  {  // Dreamy blue-violet cast, soft and bright.
    PackStyle s = Make("dh", 71);
    s.noise = 0.7f, s.detail = 2, s.hueShift = 12, s.saturation = 0.85f, s.brightness = 1.1f;
    s.tint = Rgba::Hex(0x9AA8FF, 0.25f), s.soften = 0.45f;
    s.skyTop = Rgba::Hex(0x6A5ACD), s.skyBottom = Rgba::Hex(0xF0C8FF);
    all[i++] = s;
  }
  {  // Warm sunlit meadow tones.
    PackStyle s = Make("dl", 83);
    s.noise = 0.9f, s.detail = 2, s.hueShift = -8, s.saturation = 1.2f, s.brightness = 1.05f;
    s.tint = Rgba::Hex(0xFFD870, 0.18f), s.bevel = 0.08f;
    s.skyTop = Rgba::Hex(0x7CC0F0), s.skyBottom = Rgba::Hex(0xFFF4B0);
    all[i++] = s;
  }
  {  // Pastel cartoon: blurred, few levels, rounded bevel.
    PackStyle s = Make("cc", 97);
    s.noise = 0.5f, s.detail = 1, s.saturation = 1.1f, s.brightness = 1.12f, s.contrast = 0.9f;
    s.soften = 0.7f, s.posterize = 6, s.bevel = 0.16f;
    s.skyTop = Rgba::Hex(0x8FD0FF), s.skyBottom = Rgba::Hex(0xFFE0F0);
    all[i++] = s;
  }
  {  // Pretty pink cast with a bright inner line.
    PackStyle s = Make("jc", 101);
    s.noise = 0.7f, s.detail = 2, s.hueShift = -10, s.saturation = 1.1f, s.brightness = 1.08f;
    s.tint = Rgba::Hex(0xFF9AC8, 0.16f), s.outline = 1, s.outlineDark = 0.55f, s.inset = 0.25f;
    s.skyTop = Rgba::Hex(0xFF7AB0), s.skyBottom = Rgba::Hex(0xFFE4F0);
    all[i++] = s;
  }
  {  // Smooth, fine, low grain with a gentle bevel.
    PackStyle s = Make("bc", 113);
    s.noise = 0.45f, s.detail = 3, s.saturation = 1.12f, s.brightness = 1.04f, s.soften = 0.3f,
    s.bevel = 0.1f;
    s.skyTop = Rgba::Hex(0x3C6E9E), s.skyBottom = Rgba::Hex(0xA8D0E8);
    all[i++] = s;
  }
  {  // Clean flat surfaces and a strong bevel.
    PackStyle s = Make("mc", 127);
    s.noise = 0.2f, s.detail = 1, s.saturation = 0.72f, s.contrast = 1.18f, s.bevel = 0.3f, s.posterize = 12;
    s.tint = Rgba::Hex(0x8898B0, 0.12f);
    s.skyTop = Rgba::Hex(0x202830), s.skyBottom = Rgba::Hex(0x607080);
    all[i++] = s;
  }
  {  // Tidy: flat, slightly cool, a crisp mid-dark outline.
    PackStyle s = Make("op", 131);
    s.noise = 0.35f, s.detail = 1, s.hueShift = 4, s.saturation = 0.95f, s.outline = 1, s.outlineDark = 0.6f;
    s.inset = 0.12f;
    s.skyTop = Rgba::Hex(0x2E8B57), s.skyBottom = Rgba::Hex(0xC0F0D0);
    all[i++] = s;
  }
  {  // Cloud: whitened, airy, very soft.
    PackStyle s = Make("cl", 149);
    s.noise = 0.6f, s.detail = 2, s.saturation = 0.75f, s.brightness = 1.1f, s.contrast = 0.85f;
    s.tint = Rgba::Hex(0xFFFFFF, 0.22f), s.soften = 0.8f, s.bevel = 0.14f;
    s.skyTop = Rgba::Hex(0xA0C8F0), s.skyBottom = Rgba::Hex(0xFFFFFF);
    all[i++] = s;
  }
  return all;
}

}  // namespace

const PackStyle& PackStyle::ForPack(std::string_view id) {
  static const std::array<PackStyle, 14> styles = BuildStyles();
  for (const PackStyle& s : styles) {
    if (s.id == id) return s;
  }
  return styles[1];
}
