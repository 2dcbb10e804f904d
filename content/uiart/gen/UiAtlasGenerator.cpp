/*
 * Lays out the sprites of the UiSprites table, paints them into one image and writes that image
 * with its JSON list, then paints the standalone pictures. Generate drives it: Pack fixes the
 * places and the atlas size first, then each sprite is painted and its edge repeated around it.
 * Places and sprites are matched by table index alone, so both must come from the same table.
 */
#include "content/uiart/gen/UiAtlasGenerator.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

#include "content/uiart/gen/PixelCanvas.h"
#include "content/uiart/gen/UiSprites.h"

namespace fs = std::filesystem;

namespace {

// Paints a sprite's cells and copies them, each as a cell x cell square, to (x, y) of the image.
void PaintInto(AtlasImage& image, int x, int y, int width, int height, int cell, UiPainters::Paint paint,
               int variant) {
  // 64 x 64 pixels with cell 4 make a 16 x 16 canvas, and pixels 0 to 3 read cell 0. Pixels past
  // the last whole cell would get the default colour that At returns outside the canvas.
  PixelCanvas canvas(width / cell, height / cell);
  paint(canvas, variant);
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) image.Set(x + px, y + py, canvas.At(px / cell, py / cell));
  }
}

// Repeats the sprite's outermost pixels into the half gap around it.
void Extrude(AtlasImage& image, int x, int y, int width, int height) {
  constexpr int R = UiAtlasGenerator::GAP / 2;
  // Must run after PaintInto, as it reads the finished pixels back. With x = 16 and width 32,
  // columns 8 to 15 copy column 16 and columns 48 to 55 copy column 47; the corners copy the
  // corner pixel.
  for (int py = y - R; py < y + height + R; ++py)
    for (int px = x - R; px < x + width + R; ++px) {
      if (px >= x && px < x + width && py >= y && py < y + height) continue;
      if (px < 0 || py < 0 || px >= image.Width() || py >= image.Height()) continue;
      image.Set(px, py, image.Get(std::clamp(px, x, x + width - 1), std::clamp(py, y, y + height - 1)));
    }
}

const char* KindName(SpriteKind kind) {
  return kind == SpriteKind::SLICED ? "sliced" : "simple";
}

}  // namespace

std::vector<UiAtlasGenerator::Placement> UiAtlasGenerator::Pack(int& width, int& height) {
  const auto sprites = UiSprites::All();
  // Tallest first, table order among equals, each at the lowest place the skyline offers (leftmost among
  // equals): the order depends on nothing but the table.
  std::vector<size_t> order(sprites.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sprites[a].height > sprites[b].height; });
  std::vector<int> skyline(ATLAS_WIDTH, 0);  // first free row of each column, gaps included
  std::vector<Placement> placements(sprites.size());
  int used = 0;
  for (size_t i : order) {
    const int w = sprites[i].width + GAP;
    int bestX = 0, bestY = -1;
    // Widths up to 992 find a place: 1024 less a gap on either side.
    for (int x = 0; x + w + GAP <= ATLAS_WIDTH; ++x) {
      // A sprite rests on the highest column under it and its two side gaps. The first one, 256 x
      // 256, lands at (16, 16) and raises columns 0 to 287 to row 272.
      const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + w + GAP);
      if (bestY < 0 || y < bestY) bestX = x, bestY = y;
    }
    placements[i] = {bestX + GAP, bestY + GAP};
    std::fill(skyline.begin() + bestX, skyline.begin() + bestX + w + GAP, bestY + GAP + sprites[i].height);
    used = std::max(used, bestY + GAP + sprites[i].height + GAP);
  }
  width = ATLAS_WIDTH;
  // Ends at the smallest power of two that holds the used rows: 288 would give 512.
  height = 1;
  while (height < used) height *= 2;
  return placements;
}

UiAtlasGenerator::Result UiAtlasGenerator::Generate(const fs::path& dataDir) {
  Result result;
  auto writePng = [&](const std::string& relative, const AtlasImage& image) {
    fs::create_directories((dataDir / relative).parent_path());
    if (!image.WritePng((dataDir / relative).string())) result.ok = false;
    result.files.push_back(relative);
  };

  int width = 0, height = 0;
  const std::vector<Placement> placements = Pack(width, height);
  AtlasImage atlas(width, height);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  const auto sprites = UiSprites::All();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const UiSprite& s = sprites[i];
    const Placement p = placements[i];
    if (s.width % s.cell != 0 || s.height % s.cell != 0) result.ok = false;
    PaintInto(atlas, p.x, p.y, s.width, s.height, s.cell, s.paint, s.variant);
    Extrude(atlas, p.x, p.y, s.width, s.height);
    nlohmann::ordered_json entry;
    entry["name"] = s.name;
    entry["kind"] = KindName(s.kind);
    entry["x"] = p.x;
    entry["y"] = p.y;
    entry["width"] = s.width;
    entry["height"] = s.height;
    // nlohmann reads a list of string-and-value pairs as an object, not as an array.
    entry["border"] = {{"left", s.borders.left},
                       {"right", s.borders.right},
                       {"bottom", s.borders.bottom},
                       {"top", s.borders.top}};
    entry["trim"] = {{"left", 0}, {"right", 0}, {"bottom", 0}, {"top", 0}};
    list.push_back(entry);
  }
  writePng("UI/Atlas.png", atlas);

  nlohmann::ordered_json doc;
  doc["image"] = "Atlas.png";
  doc["width"] = width;
  doc["height"] = height;
  doc["origin"] = "top-left";
  doc["mipLevels"] = MIP_LEVELS;
  doc["sprites"] = list;
  fs::create_directories(dataDir / "UI");
  {
    // Binary mode keeps the line ends as they are, so that the bytes do not depend on the
    // platform.
    std::ofstream out(dataDir / "UI" / "Atlas.json", std::ios::binary);
    out << doc.dump(1) << "\n";
    if (!out) result.ok = false;
  }
  result.files.emplace_back("UI/Atlas.json");

  // These have no neighbours in their image, so they need no repeated edge.
  for (const UiPicture& picture : UiSprites::Pictures()) {
    AtlasImage image(picture.width, picture.height);
    PaintInto(image, 0, 0, picture.width, picture.height, picture.cell, picture.paint, picture.variant);
    writePng(std::string(picture.path) + ".png", image);
  }
  return result;
}
