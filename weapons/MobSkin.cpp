#include "weapons/MobSkin.h"

#include "engine/core/Log.h"
#include "engine/render/OutsideImage.h"

namespace {

// Pictures keep row 0 at the bottom; skin layouts count rows from the top.
engine::Color32 At(const engine::Texture2D& image, int column, int rowFromTop) {
  return image.GetPixel(column, image.height() - 1 - rowFromTop);
}

void Put(engine::Texture2D& image, int column, int rowFromTop, engine::Color32 color) {
  image.SetPixel(column, image.height() - 1 - rowFromTop, color);
}

// Copies the block of w x h pixels at (sx, sy) of the skin to (dx, dy) of the icon. With an overlay at
// (ox, oy), its visible pixels replace the base ones; mirrored reverses each row.
void Block(const engine::Texture2D& skin, engine::Texture2D& icon, int sx, int sy, int w, int h, int dx,
           int dy, bool overlay = false, int ox = 0, int oy = 0, bool mirrored = false) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Color32 c = At(skin, sx + x, sy + y);
      if (overlay) {
        const engine::Color32 o = At(skin, ox + x, oy + y);
        if (o.a > 0) c = o;
      }
      Put(icon, dx + (mirrored ? w - 1 - x : x), dy + y, c);
    }
}

}  // namespace

void MobSkin::SetMobSkin(const std::string& kind, const std::string& name,
                         std::shared_ptr<engine::Texture2D> image) {
  mob = kind;
  skinName = name;
  skin = std::move(image);
  icon = nullptr;
  if (skin == nullptr) return;
  if (kind == "Player") icon = CreateIconForPlayerSkin(*skin);
  if (kind == "Cape") icon = CreateIconForCapeSkin(*skin);
}

std::shared_ptr<engine::Texture2D> MobSkin::TextureFromBytes(std::span<const uint8_t> bytes) {
  // Skins come from peers and the per-user folder: the outside-picture decoder, never stb.
  engine::OutsideImage::Result decoded =
      engine::OutsideImage::Decode(bytes, {MAX_FILE_BYTES, MAX_SIZE, MAX_SIZE});
  if (!decoded) {
    engine::Log::Warning("MobSkin", "refused a skin picture: " + decoded.reason);
    return nullptr;
  }
  auto image = std::make_shared<engine::Texture2D>(std::move(*decoded.image));
  image->filterMode = engine::FilterMode::Point;
  image->wrapMode = engine::WrapMode::Clamp;
  image->Apply();
  return image;
}

std::shared_ptr<engine::Texture2D> MobSkin::CreateBlankTexture(int width, int height) {
  auto image = std::make_shared<engine::Texture2D>(width, height, engine::Color32{0, 0, 0, 0});
  image->filterMode = engine::FilterMode::Point;
  return image;
}

std::shared_ptr<engine::Texture2D> MobSkin::CreateIconForPlayerSkin(const engine::Texture2D& skin) {
  const int a = skin.width() / 64;
  auto icon = CreateBlankTexture(16 * a, 16 * a);
  if (a == 0) return icon;
  Block(skin, *icon, 8 * a, 8 * a, 8 * a, 8 * a, 4 * a, 0, true, 40 * a, 8 * a);
  if (skin.width() == skin.height()) {
    Block(skin, *icon, 20 * a, 20 * a, 8 * a, 8 * a, 4 * a, 8 * a, true, 20 * a, 36 * a);
    Block(skin, *icon, 36 * a, 52 * a, 4 * a, 8 * a, 12 * a, 8 * a, true, 52 * a, 52 * a);
    Block(skin, *icon, 44 * a, 20 * a, 4 * a, 8 * a, 0, 8 * a, true, 44 * a, 36 * a);
  } else {
    Block(skin, *icon, 20 * a, 20 * a, 8 * a, 8 * a, 4 * a, 8 * a);
    Block(skin, *icon, 44 * a, 20 * a, 4 * a, 8 * a, 12 * a, 8 * a);
    Block(skin, *icon, 44 * a, 20 * a, 4 * a, 8 * a, 0, 8 * a, false, 0, 0, true);
  }
  icon->Apply();
  return icon;
}

std::shared_ptr<engine::Texture2D> MobSkin::CreateIconForCapeSkin(const engine::Texture2D& cape) {
  const int a = cape.width() / 22;
  auto icon = CreateBlankTexture(16 * a, 16 * a);
  if (a == 0) return icon;
  Block(cape, *icon, a, a, 10 * a, 16 * a, 3 * a, 0);
  icon->Apply();
  return icon;
}
