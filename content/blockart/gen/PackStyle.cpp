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
  {  // Crisp, saturated pixel art: few colour levels, ordered dither, hard single-pixel grain.
    PackStyle s = Make("pi", 11);
    s.noise = 1.2f, s.detail = 1, s.saturation = 1.35f, s.contrast = 1.18f, s.posterize = 5, s.dither = 0.9f;
    s.skyTop = Rgba::Hex(0x3A7BD5), s.skyBottom = Rgba::Hex(0x9ED8FF), s.ground = Rgba::Hex(0x3C9A2E);
    s.iconScene = 0, s.iconBlocks[0] = "grass_side", s.iconBlocks[1] = "gold_ore",
    s.iconBlocks[2] = "tnt_side";
    all[i++] = s;
  }
  {  // The default: natural colours with fine, detailed mottling at double resolution.
    PackStyle s = Make("dc", 23);
    s.noise = 1.0f, s.detail = 4, s.saturation = 1.0f, s.bevel = 0.06f;
    s.skyTop = Rgba::Hex(0x5B8FD6), s.skyBottom = Rgba::Hex(0xCFE6F7), s.ground = Rgba::Hex(0x6A9A3A);
    s.iconScene = 1, s.iconBlocks[0] = "grass_side", s.iconBlocks[1] = "log_oak",
    s.iconBlocks[2] = "cobblestone";
    all[i++] = s;
  }
  {  // Flat bright fills inside thick outlines in a dark shade of each fill, so a wall reads as a calm
     // grid from afar rather than a black net.
    PackStyle s = Make("pb", 37);
    s.noise = 0.8f, s.detail = 2, s.grain = 2, s.saturation = 1.4f, s.brightness = 1.1f, s.posterize = 6;
    s.flat = 0.45f, s.outline = 2, s.outlineDark = 0.42f;
    s.skyTop = Rgba::Hex(0xFFB000), s.skyBottom = Rgba::Hex(0xFFF0A0), s.ground = Rgba::Hex(0x202020);
    s.iconScene = 2, s.iconBlocks[0] = "brick", s.iconBlocks[1] = "wool_colored_red",
    s.iconBlocks[2] = "gold_block";
    all[i++] = s;
  }
  {  // Old classic: sepia-warm and earthy, darker, with coarse two-pixel grain and strong local contrast.
    PackStyle s = Make("pc", 41);
    s.noise = 1.5f, s.detail = 2, s.grain = 2, s.saturation = 0.62f, s.brightness = 0.86f, s.contrast = 1.12f;
    s.tint = Rgba::Hex(0xB08850, 0.2f), s.bevel = 0.1f;
    s.skyTop = Rgba::Hex(0x7A6A58), s.skyBottom = Rgba::Hex(0xD8C8A8), s.ground = Rgba::Hex(0x5A4A30);
    s.iconScene = 3, s.iconBlocks[0] = "cobblestone", s.iconBlocks[1] = "planks_oak",
    s.iconBlocks[2] = "bookshelf";
    all[i++] = s;
  }
  {  // Pale paper colours with creases.
    PackStyle s = Make("pa", 53);
    s.noise = 0.3f, s.detail = 1, s.saturation = 0.6f, s.brightness = 1.08f, s.contrast = 0.8f;
    s.tint = Rgba::Hex(0xF4E8D0, 0.25f), s.folds = 0.16f, s.posterize = 7, s.flat = 0.3f;
    s.skyTop = Rgba::Hex(0xE8DCC4), s.skyBottom = Rgba::Hex(0xFAF4E8), s.ground = Rgba::Hex(0xC8B898);
    s.iconScene = 4, s.iconBlocks[0] = "sandstone_normal", s.iconBlocks[1] = "wool_colored_light_blue";
    s.iconBlocks[2] = "planks_birch";
    all[i++] = s;
  }
  {  // Loud cartoon colours in few levels, a one-pixel outline in each colour's own dark shade.
    PackStyle s = Make("cm", 67);
    s.noise = 1.0f, s.detail = 1, s.saturation = 1.5f, s.brightness = 1.08f, s.contrast = 1.15f;
    s.posterize = 4, s.flat = 0.35f, s.outline = 1, s.outlineDark = 0.45f, s.gradient = 0.08f;
    s.skyTop = Rgba::Hex(0x00A0FF), s.skyBottom = Rgba::Hex(0x80FFE0), s.ground = Rgba::Hex(0xFF5070);
    s.iconScene = 5, s.iconBlocks[0] = "melon_side", s.iconBlocks[1] = "pumpkin_face_off";
    s.iconBlocks[2] = "wool_colored_lime";
    all[i++] = s;
  }
  {  // Dreamy: a strong blue-violet cast, soft and bright.
    PackStyle s = Make("dh", 71);
    s.noise = 0.7f, s.detail = 2, s.hueShift = 28, s.saturation = 0.9f, s.brightness = 1.12f;
    s.tint = Rgba::Hex(0x9AA8FF, 0.32f), s.soften = 0.5f, s.gradient = 0.06f;
    s.skyTop = Rgba::Hex(0x6A5ACD), s.skyBottom = Rgba::Hex(0xF0C8FF), s.ground = Rgba::Hex(0x8A80E0);
    s.iconScene = 6, s.iconBlocks[0] = "quartz_block_side", s.iconBlocks[1] = "glass_light_blue";
    s.iconBlocks[2] = "ice";
    all[i++] = s;
  }
  {  // Meadow: warm, golden sunlit tones, greens pushed toward yellow.
    PackStyle s = Make("dl", 83);
    s.noise = 0.9f, s.detail = 2, s.hueShift = -14, s.saturation = 1.3f, s.brightness = 1.08f;
    s.tint = Rgba::Hex(0xFFC850, 0.24f), s.bevel = 0.08f;
    s.skyTop = Rgba::Hex(0x7CC0F0), s.skyBottom = Rgba::Hex(0xFFF4B0), s.ground = Rgba::Hex(0x9AC040);
    s.iconScene = 7, s.iconBlocks[0] = "grass_side", s.iconBlocks[1] = "hay_block_side";
    s.iconBlocks[2] = "leaves_oak_opaque";
    all[i++] = s;
  }
  {  // Soft cartoon: bright pastel, nearly flat, softly rounded corners.
    PackStyle s = Make("cc", 97);
    s.noise = 0.4f, s.detail = 1, s.saturation = 1.05f, s.brightness = 1.22f, s.contrast = 0.78f;
    s.tint = Rgba::Hex(0xFFF0F8, 0.15f), s.soften = 0.6f, s.posterize = 5, s.flat = 0.6f, s.corners = 4.0f;
    s.skyTop = Rgba::Hex(0x8FD0FF), s.skyBottom = Rgba::Hex(0xFFE0F0), s.ground = Rgba::Hex(0xB8E8A8);
    s.iconScene = 8, s.iconBlocks[0] = "wool_colored_pink", s.iconBlocks[1] = "clay";
    s.iconBlocks[2] = "wool_colored_yellow";
    all[i++] = s;
  }
  {  // Pretty pink cast with a bright inner line.
    PackStyle s = Make("jc", 101);
    s.noise = 0.7f, s.detail = 2, s.hueShift = -10, s.saturation = 1.1f, s.brightness = 1.08f;
    s.tint = Rgba::Hex(0xFF9AC8, 0.22f), s.outline = 1, s.outlineDark = 0.55f, s.inset = 0.3f;
    s.skyTop = Rgba::Hex(0xFF7AB0), s.skyBottom = Rgba::Hex(0xFFE4F0), s.ground = Rgba::Hex(0xE070A0);
    s.iconScene = 9, s.iconBlocks[0] = "wool_colored_magenta", s.iconBlocks[1] = "brick";
    s.iconBlocks[2] = "quartz_block_chiseled";
    all[i++] = s;
  }
  {  // Fine: cool, crisp high-frequency detail with thin dark joints, like a tiled floor.
    PackStyle s = Make("bc", 113);
    s.noise = 0.8f, s.detail = 5, s.saturation = 0.9f, s.contrast = 1.3f, s.hueShift = 14;
    s.tint = Rgba::Hex(0x80B8E0, 0.2f), s.seam = 0.5f;
    s.skyTop = Rgba::Hex(0x3C6E9E), s.skyBottom = Rgba::Hex(0xA8D0E8), s.ground = Rgba::Hex(0x405870);
    s.iconScene = 10, s.iconBlocks[0] = "stonebrick", s.iconBlocks[1] = "quartz_block_lines";
    s.iconBlocks[2] = "prismarine_bricks";
    all[i++] = s;
  }
  {  // Modern: flat grey-cold surfaces lit from above, a strong bevel, hardly any grain.
    PackStyle s = Make("mc", 127);
    s.noise = 0.15f, s.detail = 1, s.saturation = 0.5f, s.contrast = 1.2f, s.bevel = 0.28f, s.posterize = 12;
    s.flat = 0.8f, s.gradient = 0.14f, s.tint = Rgba::Hex(0x8898B0, 0.2f);
    s.skyTop = Rgba::Hex(0x202830), s.skyBottom = Rgba::Hex(0x607080), s.ground = Rgba::Hex(0x303840);
    s.iconScene = 11, s.iconBlocks[0] = "quartz_block_side", s.iconBlocks[1] = "stone_slab_side";
    s.iconBlocks[2] = "glass";
    all[i++] = s;
  }
  {  // Tidy: clean and orderly, cooler, flattened fills, a mid-dark outline with a light line inside.
    PackStyle s = Make("op", 131);
    s.noise = 0.3f, s.detail = 1, s.hueShift = 10, s.saturation = 1.15f, s.brightness = 0.96f;
    s.flat = 0.5f, s.posterize = 8, s.outline = 1, s.outlineDark = 0.6f, s.inset = 0.22f;
    s.skyTop = Rgba::Hex(0x2E8B57), s.skyBottom = Rgba::Hex(0xC0F0D0), s.ground = Rgba::Hex(0x806040);
    s.iconScene = 12, s.iconBlocks[0] = "planks_spruce", s.iconBlocks[1] = "crafting_table_front";
    s.iconBlocks[2] = "chest_front";
    all[i++] = s;
  }
  {  // Cloud: whitened, airy, very soft.
    PackStyle s = Make("cl", 149);
    s.noise = 0.5f, s.detail = 2, s.saturation = 0.6f, s.brightness = 1.15f, s.contrast = 0.7f;
    s.tint = Rgba::Hex(0xFFFFFF, 0.35f), s.soften = 0.85f, s.bevel = 0.12f;
    s.skyTop = Rgba::Hex(0xA0C8F0), s.skyBottom = Rgba::Hex(0xFFFFFF), s.ground = Rgba::Hex(0xFFFFFF);
    s.iconScene = 13, s.iconBlocks[0] = "snow", s.iconBlocks[1] = "wool_colored_white";
    s.iconBlocks[2] = "glass_white";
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
