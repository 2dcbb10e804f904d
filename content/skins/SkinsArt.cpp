#include "content/skins/SkinsArt.h"

#include <algorithm>
#include <system_error>

namespace skins_art {
namespace {

using engine::Color32;
using engine::Texture2D;

// Writes with rows counted from the top, as skin layouts are drawn.
void Put(Texture2D& image, int x, int rowFromTop, Color32 c) {
  image.SetPixel(x, image.height() - 1 - rowFromTop, c);
}

void Fill(Texture2D& image, int x0, int y0, int w, int h, Color32 c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Put(image, x, y, c);
}

Color32 Shade(Color32 c, float f) {
  auto s = [f](uint8_t v) { return uint8_t(std::min(255.0f, float(v) * f)); };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

// The six regions of a box of w x h x d at (ox, oy): every face gets the colour, sides a little darker,
// and the face that looks forward (columns ox + d .. ox + d + w) is returned for details.
void PaintBox(Texture2D& image, int ox, int oy, int w, int h, int d, Color32 c) {
  Fill(image, ox + d, oy, w, d, Shade(c, 1.1f));              // top
  Fill(image, ox + d + w, oy, w, d, Shade(c, 0.7f));          // bottom
  Fill(image, ox, oy + d, d, h, Shade(c, 0.85f));             // side
  Fill(image, ox + d, oy + d, w, h, c);                       // front
  Fill(image, ox + d + w, oy + d, d, h, Shade(c, 0.85f));     // other side
  Fill(image, ox + 2 * d + w, oy + d, w, h, Shade(c, 0.9f));  // back
}

struct Person {
  Color32 skin, hair, eyes, shirt, trousers, shoes;
  bool longHair = false;
};

void PaintHead(Texture2D& image, const Person& p) {
  PaintBox(image, 0, 0, 8, 8, 8, p.skin);
  Fill(image, 8, 0, 8, 8, p.hair);                    // top of the head
  Fill(image, 0, 8, 32, p.longHair ? 4 : 2, p.hair);  // hair line round the head
  Fill(image, 24, 8, 8, p.longHair ? 8 : 5, p.hair);  // back of the head
  Fill(image, 9, 12, 2, 1, {255, 255, 255, 255});     // eyes
  Fill(image, 13, 12, 2, 1, {255, 255, 255, 255});
  Put(image, 10, 12, p.eyes);
  Put(image, 13, 12, p.eyes);
  Fill(image, 11, 14, 2, 1, Shade(p.skin, 0.6f));  // mouth
}

void PaintLimb(Texture2D& image, int ox, int oy, Color32 top, Color32 bottom, int split, Color32 end) {
  PaintBox(image, ox, oy, 4, 12, 4, bottom);
  Fill(image, ox, oy + 4, 16, split, top);
  Fill(image, ox + 4, oy, 4, 4, top);
  Fill(image, ox, oy + 4 + 10, 16, 2, end);
  Fill(image, ox + 8, oy, 4, 4, end);
}

Texture2D PaintPerson(const Person& p, bool square) {
  Texture2D image(64, square ? 64 : 32, {0, 0, 0, 0});
  PaintHead(image, p);
  PaintBox(image, 16, 16, 8, 12, 4, p.shirt);
  Fill(image, 20, 30, 8, 2, Shade(p.shirt, 0.6f));  // collar-to-belt stripe
  Fill(image, 20, 20 + 9, 8, 1, Shade(p.trousers, 0.8f));
  PaintLimb(image, 40, 16, p.shirt, p.skin, 4, p.skin);          // arm
  PaintLimb(image, 0, 16, p.trousers, p.trousers, 10, p.shoes);  // leg
  if (square) {
    PaintLimb(image, 32, 48, p.shirt, p.skin, 4, p.skin);           // left arm
    PaintLimb(image, 16, 48, p.trousers, p.trousers, 10, p.shoes);  // left leg
    // A cap on the headwear layer; the other overlay regions stay transparent.
    Fill(image, 40, 0, 8, 8, Shade(p.shirt, 0.8f));
    Fill(image, 32, 8, 32, 2, Shade(p.shirt, 0.8f));
  }
  return image;
}

Texture2D PaintCape(Color32 cloth, Color32 trim) {
  Texture2D image(22, 17, {0, 0, 0, 0});
  Fill(image, 0, 0, 22, 17, Shade(cloth, 0.8f));
  Fill(image, 1, 1, 10, 16, cloth);  // the side facing out
  Fill(image, 1, 1, 10, 2, trim);
  for (int y = 5; y < 13; ++y) Put(image, 6, y, trim);
  Fill(image, 3, 8, 6, 1, trim);
  return image;
}

Texture2D PaintBanner(Color32 cloth, Color32 emblem) {
  Texture2D image(64, 64, {0, 0, 0, 0});
  PaintBox(image, 0, 0, 20, 40, 1, cloth);
  for (int face : {1, 22}) {  // front and back of the slate
    Fill(image, face + 6, 8, 8, 8, emblem);
    Fill(image, face + 8, 16, 4, 16, emblem);
  }
  PaintBox(image, 44, 0, 2, 42, 2, {110, 78, 44, 255});  // the pole
  PaintBox(image, 0, 42, 20, 2, 2, {70, 60, 50, 255});   // the cross bar
  return image;
}

}  // namespace

std::vector<NamedSkin> PaintAll() {
  std::vector<NamedSkin> skins;
  const Person boy{{230, 180, 140, 255}, {90, 56, 30, 255}, {40, 80, 200, 255},
                   {40, 120, 210, 255},  {50, 50, 90, 255}, {60, 60, 60, 255}};
  const Person girl{{240, 196, 160, 255},
                    {200, 150, 60, 255},
                    {40, 140, 60, 255},
                    {210, 60, 70, 255},
                    {70, 60, 120, 255},
                    {90, 40, 40, 255},
                    true};
  const Person zombie{{90, 160, 90, 255},  {40, 80, 40, 255},  {10, 10, 10, 255},
                      {60, 150, 160, 255}, {70, 60, 150, 255}, {70, 70, 70, 255}};
  skins.push_back({"Player", "ABoy", PaintPerson(boy, true)});
  skins.push_back({"Player", "AGirl", PaintPerson(girl, false)});
  skins.push_back({"Zombie", "Zombie", PaintPerson(zombie, true)});
  skins.push_back({"Cape", "a1", PaintCape({180, 30, 40, 255}, {240, 200, 60, 255})});
  skins.push_back({"Cape", "a2", PaintCape({30, 60, 170, 255}, {230, 230, 230, 255})});
  skins.push_back({"Banner", "enemy", PaintBanner({190, 40, 40, 255}, {250, 230, 230, 255})});
  skins.push_back({"Banner", "team", PaintBanner({40, 80, 200, 255}, {230, 240, 250, 255})});
  return skins;
}

bool WriteAll(const std::filesystem::path& dataFolder) {
  for (const NamedSkin& skin : PaintAll()) {
    const auto folder = dataFolder / "Mobs" / "DefaultSkins" / skin.kind;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !skin.image.SavePNG(folder / (skin.name + ".png"))) return false;
  }
  return true;
}

}  // namespace skins_art
