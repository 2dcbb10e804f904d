/*
 * Paints the block atlas of each texture pack and writes it with its icon, the shared layout and
 * the block icons. Generate drives the run: PaintPack fills an atlas tile by tile, and PackIcon
 * and BlockIcons then sample that finished atlas, so it must be complete before they run. The
 * images and the JSON sprite lists both take their positions from BlockAtlasLayout, which keeps
 * names and pictures in step.
 */
#include "content/blockart/gen/BlockArtGenerator.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "content/blockart/BlockAtlasLayout.h"
#include "content/blockart/BlockTexturePacks.h"
#include "content/blockart/gen/AtlasImage.h"
#include "content/blockart/gen/IsoCube.h"
#include "content/blockart/gen/PackStyle.h"
#include "content/blockart/gen/StylePass.h"
#include "content/blockart/gen/Tile.h"
#include "content/blockart/gen/TilePainter.h"

namespace fs = std::filesystem;

namespace {

// Writes files below root and notes the outcome in the caller's result, which must outlive it. A
// path is listed even when its write failed, so ok is what tells success; it is only ever cleared
// here. A folder that cannot be created throws instead of clearing ok.
struct Writer {
  fs::path root;
  BlockArtGenerator::Result& result;

  void Png(const std::string& relative, const AtlasImage& image) {
    fs::create_directories((root / relative).parent_path());
    if (!image.WritePng((root / relative).string())) result.ok = false;
    result.files.push_back(relative);
  }
  void Text(const std::string& relative, const std::string& text) {
    fs::create_directories((root / relative).parent_path());
    // Binary mode keeps line ends as they are, so the text has the same bytes on every platform.
    std::ofstream out(root / relative, std::ios::binary);
    out << text;
    if (!out) result.ok = false;
    result.files.push_back(relative);
  }
};

// The place is given in tiles and scaled by the tile's own size: with 16 pixels, column 3, row 1
// starts at pixel (48, 16). The tile must therefore have the atlas's resolution.
void Blit(AtlasImage& atlas, const Tile& tile, AtlasTile at) {
  const int n = tile.Size();
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) atlas.Set(at.column * n + x, at.row * n + y, tile.At(x, y));
  }
}

AtlasImage PaintPack(const BlockTexturePackInfo& pack, std::vector<std::string>* unpainted) {
  const int n = pack.resolution;
  const PackStyle& style = PackStyle::ForPack(pack.id);
  // A pack of 32 pixels per tile gets a 1024 x 512 atlas, one of 16 pixels 512 x 256.
  AtlasImage atlas(BlockAtlasLayout::COLUMNS * n, BlockAtlasLayout::ROWS * n);
  const auto keys = BlockAtlasLayout::Keys();
  for (size_t i = 0; i < keys.size(); ++i) {
    Tile tile(n, style, keys[i]);
    if (!TilePainter::Paint(keys[i], tile)) {
      // A key without a painter is reported and skips the style pass, but its tile is still copied
      // below.
      if (unpainted) unpainted->emplace_back(keys[i]);
    } else {
      StylePass::Apply(tile);
    }
    Blit(atlas, tile, BlockAtlasLayout::TileAt(i));
  }
  // The missing tile is not among the keys, so the loop does not reach it.
  Tile missing(n, style, BlockAtlasLayout::MISSING_KEY);
  TilePainter::PaintMissing(missing);
  Blit(atlas, missing, BlockAtlasLayout::MissingTile());
  return atlas;
}

// An unknown key falls back to the missing tile, so a misspelt name shows up in the picture
// instead of stopping the run.
AtlasTile TileOf(std::string_view key) {
  return BlockAtlasLayout::FindTile(key).value_or(BlockAtlasLayout::MissingTile());
}

// Declared early because PackIcon uses it before its definition.
IsoCube::Faces IconFaces(std::string_view key);

// The pack list's picture of a pack: its own blocks in its own layout on its own backdrop, so that packs
// tell apart at a glance. Five layouts, each mirrored or set on the ground or not by the pack's scene.
AtlasImage PackIcon(const AtlasImage& atlas, const BlockTexturePackInfo& pack) {
  const PackStyle& style = PackStyle::ForPack(pack.id);
  const int n = pack.resolution;
  AtlasImage icon(BlockArtGenerator::PACK_ICON_WIDTH, BlockArtGenerator::PACK_ICON_HEIGHT);
  const int w = icon.Width(), h = icon.Height();
  // The scene number holds two choices: 7 gives kind 2 and variant 1, a mirrored wall scene, while
  // 11 gives kind 1 and variant 2, neither mirrored nor grounded. Kind 2 never has ground, as its
  // wall fills the backdrop.
  const int kind = style.iconScene % 5, variant = style.iconScene / 5;
  const bool mirrored = variant == 1;
  const bool grounded = variant != 2 && kind != 2;
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes the last row exactly skyBottom.
    const Rgba sky = Mix(style.skyTop, style.skyBottom, static_cast<float>(y) / (h - 1));
    for (int x = 0; x < w; ++x) icon.Set(x, y, sky.WithAlpha(1));
  }
  const AtlasTile a = TileOf(style.iconBlocks[0]), b = TileOf(style.iconBlocks[1]),
                  c = TileOf(style.iconBlocks[2]);
  if (kind == 2) {  // a wall of the pack's tiles behind one big block
    const int cell = 43;
    for (int j = 0; j * cell < h; ++j)
      for (int i = 0; i * cell < w; ++i) {
        // One step right or down moves on to the next block, so equal tiles form diagonals.
        const AtlasTile t = (i + j) % 3 == 0 ? a : (i + j) % 3 == 1 ? b : c;
        IsoCube::DrawFlat(icon, atlas, n, t, i * cell, j * cell, cell);
      }
    // Darkens the finished wall to 55 percent before the big block is drawn, so that only the
    // backdrop dims.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) icon.Set(x, y, (icon.Get(x, y) * 0.55f).WithAlpha(1));
  }
  if (grounded) {
    // The first ground row is a bright edge, and each row below it loses one percent: row 106 is
    // at 0.9. The edge factor can push a colour above 1, hence the clamp.
    for (int y = 96; y < h; ++y)
      for (int x = 0; x < w; ++x)
        icon.Set(x, y, (style.ground * (y == 96 ? 1.25f : 1.0f - 0.01f * (y - 96))).Clamped().WithAlpha(1));
  }
  const float cx = w * 0.5f;
  // Mirrors x about the middle, which works because a cube is placed by its centre. DrawFlat is
  // placed by its left edge, so its calls choose their mirrored x themselves: 12 and w - 40 both
  // leave a margin of 12 for a picture 28 wide.
  auto cube = [&](int block, float x, float y, float edge) {
    IsoCube::Draw(icon, atlas, n, IconFaces(style.iconBlocks[block]), mirrored ? w - x : x, y, edge);
  };
  switch (kind) {
    case 0:  // a stack of two beside one
      // Later cubes cover earlier ones, so the lower cube comes first. The upper one sits exactly
      // one edge higher, at 46 - 26 = 20.
      cube(0, cx - 30, 46, 26);
      cube(2, cx - 30, 20, 26);
      cube(1, cx + 28, 58, 20);
      IsoCube::DrawFlat(icon, atlas, n, TileOf("flower_rose"), mirrored ? 12 : w - 40, 70, 28);
      break;
    case 1:  // a row of three, large to small
      cube(0, 34, 34, 28);
      cube(1, 92, 44, 23);
      cube(2, 142, 54, 18);
      break;
    case 2:  // one big block before the wall
      cube(0, cx, 10, 38);
      break;
    case 3:  // three in an L with one on top
      cube(0, cx, 38, 24);
      cube(0, cx, 14, 24);
      // The front pair is drawn last, over the stack. Each is 12 lower, half an edge, and 21 to
      // the side, about 0.87 of an edge, which is one step along an isometric axis.
      cube(1, cx - 21, 50, 24);
      cube(2, cx + 21, 50, 24);
      break;
    default:  // three big flat swatches over a small block
      for (int k = 0; k < 3; ++k) {
        const AtlasTile t = k == 0 ? a : k == 1 ? b : c;
        // The swatches start at 10, 62 and 114, leaving gaps of 4.
        IsoCube::DrawFlat(icon, atlas, n, t, 10 + k * 52, 10, 48);
      }
      cube(1, cx, 62, 16);
      IsoCube::DrawFlat(icon, atlas, n, TileOf("tallgrass"), mirrored ? 20 : w - 48, 76, 26);
      break;
  }
  return icon;
}

// Faces a block icon shows for a key: the matching top and side tiles where a block has them.
IsoCube::Faces IconFaces(std::string_view key) {
  struct Pair {
    std::string_view side, top;
  };
  // Looked up by side; the first match wins. Several sides may share one top, as the furnace ones
  // do.
  static constexpr Pair PAIRS[] = {
      {"grass_side", "grass_top"},
      {"dirt_podzol_side", "dirt_podzol_top"},
      {"mycelium_side", "mycelium_top"},
      {"tnt_side", "tnt_top"},
      {"furnace_front_off", "furnace_top"},
      {"furnace_front_on", "furnace_top"},
      {"furnace_side", "furnace_top"},
      {"pumpkin_face_off", "pumpkin_top"},
      {"pumpkin_face_on", "pumpkin_top"},
      {"pumpkin_side", "pumpkin_top"},
      {"melon_side", "melon_top"},
      {"hay_block_side", "hay_block_top"},
      {"jukebox_side", "jukebox_top"},
      {"bookshelf", "planks_oak"},
      {"crafting_table_front", "crafting_table_top"},
      {"crafting_table_side", "crafting_table_top"},
      {"sandstone_normal", "sandstone_top"},
      {"sandstone_carved", "sandstone_top"},
      {"quartz_block_side", "quartz_block_top"},
      {"quartz_block_lines", "quartz_block_lines_top"},
      {"quartz_block_chiseled", "quartz_block_chiseled_top"},
      {"cactus_side", "cactus_top"},
      {"cake_side", "cake_top"},
      {"piston_side", "piston_top_normal"},
      {"chest_front", "chest_top_bottom"},
      {"chest_side", "chest_top_bottom"},
      {"ender_chest_front", "ender_chest_top_bottom"},
      {"ender_chest_side", "ender_chest_top_bottom"},
      {"daylight_detector_side", "daylight_detector_top"},
      {"cauldron_side", "cauldron_top"},
      {"enchanting_table_side", "enchanting_table_top"},
      {"stone_slab_side", "stone_slab_top"},
  };
  for (const Pair& p : PAIRS) {
    // Faces takes the top first, the reverse of the order in Pair.
    if (p.side == key) return {TileOf(p.top), TileOf(key), TileOf(key)};
  }
  // Logs follow a naming rule instead of the table: log_oak takes log_oak_top. A key that already
  // ends in _top is left out and shows itself on all three faces.
  if (key.starts_with("log_") && !key.ends_with("_top")) {
    const std::string top = std::string(key) + "_top";
    return {TileOf(top), TileOf(key), TileOf(key)};
  }
  return {TileOf(key), TileOf(key), TileOf(key)};
}

bool FlatIcon(std::string_view key, const AtlasImage& atlas, int n) {
  // Cut-out pictures (transparent top-left and bottom-left corners and middle edge) read better flat.
  const AtlasTile t = TileOf(key);
  // Counts the nearly clear pixels of the whole tile; more than a third makes the icon flat. At 32
  // pixels that means 342 of 1024 or more.
  int clear = 0;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) clear += atlas.Get(t.column * n + x, t.row * n + y).a < 0.05f;
  }
  return clear > n * n / 3;
}

// One icon per key, in the same grid places as the layout, drawn with the default pack.
AtlasImage BlockIcons(const AtlasImage& atlas, int n) {
  constexpr int S = BlockArtGenerator::BLOCK_ICON_SIZE;
  AtlasImage icons(BlockAtlasLayout::COLUMNS * S, BlockAtlasLayout::ROWS * S);
  const auto keys = BlockAtlasLayout::Keys();
  for (size_t i = 0; i < keys.size(); ++i) {
    const AtlasTile at = BlockAtlasLayout::TileAt(i);
    if (FlatIcon(keys[i], atlas, n)) {
      IsoCube::DrawFlat(icons, atlas, n, TileOf(keys[i]), at.column * S, at.row * S, S);
    } else {
      // The cube is centred in its place with an edge of half the icon size, since an isometric
      // cube stands two edges tall.
      IsoCube::Draw(icons, atlas, n, IconFaces(keys[i]), at.column * S + S * 0.5f, at.row * S, S * 0.5f);
    }
  }
  const AtlasTile m = BlockAtlasLayout::MissingTile();
  IsoCube::DrawFlat(icons, atlas, n, m, m.column * S, m.row * S, S);
  return icons;
}

// Lists the tiles in key order, with the missing one last. The caller's tile size sets the unit,
// so the same grid serves both files: column 3 is x 48 at size 16. The ordered JSON type keeps the
// fields in the order written here.
nlohmann::ordered_json SpriteList(int tileSize) {
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  auto add = [&](std::string_view name, AtlasTile t) {
    sprites.push_back({{"name", name},
                       {"x", t.column * tileSize},
                       {"y", t.row * tileSize},
                       {"width", tileSize},
                       {"height", tileSize}});
  };
  const auto keys = BlockAtlasLayout::Keys();
  for (size_t i = 0; i < keys.size(); ++i) add(keys[i], BlockAtlasLayout::TileAt(i));
  add(BlockAtlasLayout::MISSING_KEY, BlockAtlasLayout::MissingTile());
  return sprites;
}

}  // namespace

BlockArtGenerator::Result BlockArtGenerator::Generate(const fs::path& dataDir) {
  Result result;
  Writer out{dataDir, result};

  nlohmann::ordered_json layout;
  layout["width"] = BlockAtlasLayout::WIDTH_UNITS;
  layout["height"] = BlockAtlasLayout::HEIGHT_UNITS;
  layout["tile"] = BlockAtlasLayout::TILE_UNITS;
  // Positions are in layout units, not pixels, so one file fits all packs: a unit is one pixel in
  // a 16-pixel pack and two in a 32-pixel pack.
  layout["sprites"] = SpriteList(BlockAtlasLayout::TILE_UNITS);
  out.Text("BlockAtlas/BlocksAtlas.json", layout.dump(1) + "\n");

  for (const BlockTexturePackInfo& pack : BLOCK_TEXTURE_PACKS) {
    std::vector<std::string> unpainted;
    const AtlasImage atlas = PaintPack(pack, &unpainted);
    // Only the first pack's list of unpainted keys is returned; the others are dropped.
    if (pack.id == BLOCK_TEXTURE_PACKS[0].id) result.unpainted = unpainted;
    const std::string folder = "BlockAtlas/" + std::string(pack.name) + "/";
    out.Png(folder + "Texture.png", atlas);
    out.Png(folder + "Icon.png", PackIcon(atlas, pack));
    if (pack.id == "dc") {  // the default pack draws the block icons
      nlohmann::ordered_json icons;
      icons["width"] = BlockAtlasLayout::COLUMNS * BLOCK_ICON_SIZE;
      icons["height"] = BlockAtlasLayout::ROWS * BLOCK_ICON_SIZE;
      icons["sprites"] = SpriteList(BLOCK_ICON_SIZE);
      // Reuses the atlas just painted, so the icons match this pack. The sprite list above must
      // use the same icon size as the picture.
      out.Png("BlockIcons/BlockIconsAtlas.png", BlockIcons(atlas, pack.resolution));
      out.Text("BlockIcons/BlockIconsAtlas.json", icons.dump(1) + "\n");
    }
  }
  return result;
}
