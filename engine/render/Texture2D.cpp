/*
 * Holds an RGBA picture in memory, bottom row first, and converts it from and to image files,
 * which store the top row first. Decode and TopDownBytes do the flip, so the other methods can
 * count y upward. Load reads a file and passes it to Decode, SavePNG writes what EncodePNG
 * returns, and BuildMipLevels makes smaller copies that keep atlas tiles apart.
 */
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr int MAX_SIDE = 8192;  // refuses absurd sizes from files before allocating

// stb may hand over its output in several pieces, so each is added at the end of the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Files store the top row first; we keep the bottom row first.
std::vector<uint8_t> TopDownBytes(const Texture2D& texture) {
  std::vector<uint8_t> rows(size_t(texture.width()) * texture.height() * 4);
  for (int y = 0; y < texture.height(); ++y)
    std::memcpy(&rows[size_t(texture.height() - 1 - y) * texture.width() * 4],
                &texture.pixels()[size_t(y) * texture.width()], size_t(texture.width()) * 4);
  return rows;
}

}  // namespace

// One counter for all textures, starting at 1, so no two calls give the same number and 0 can
// stand for "not uploaded yet". Atomic, so threads may call it together.
uint64_t Texture2D::NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

// Sides below 1 become 1, so there is always a texel and the clamps below have a valid range.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : _width(std::max(1, width)), _height(std::max(1, height)), _pixels(size_t(_width) * _height, fill) {}

// Coordinates outside give the nearest edge texel, whatever the wrap mode.
Color32 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, _width - 1);
  y = std::clamp(y, 0, _height - 1);
  return _pixels[size_t(y) * _width + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[size_t(y) * _width + x] = color;
}

// Takes a full picture only: with any other number of pixels nothing changes.
void Texture2D::SetPixels(std::span<const Color32> pixels) {
  if (pixels.size() != _pixels.size()) return;
  std::copy(pixels.begin(), pixels.end(), _pixels.begin());
}

// Reads the texture at (u, v) in 0..1 colour, following its wrap and filter modes.
glm::vec4 Texture2D::Sample(float u, float v) const {
  auto wrap = [&](int i, int size) {
    if (wrapMode == WrapMode::Clamp) return std::clamp(i, 0, size - 1);
    // C++ remainders keep the sign, hence the second step: for i = -1 and size 4, -1 + 4 = 3, the
    // last texel.
    return ((i % size) + size) % size;
  };
  auto at = [&](int x, int y) {
    const Color32 c = _pixels[size_t(wrap(y, _height)) * _width + wrap(x, _width)];
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.f;
  };
  // Texel centres lie at half steps. With width 4, u = 0.5 gives x = 1.5, an even mix of texels 1
  // and 2.
  const float x = u * _width - 0.5f;
  const float y = v * _height - 0.5f;
  // Adding 0.5 undoes the shift above, so the same u picks texel 2.
  if (filterMode == FilterMode::Point) return at(int(std::floor(x + 0.5f)), int(std::floor(y + 0.5f)));
  const int x0 = int(std::floor(x));
  const int y0 = int(std::floor(y));
  const float fx = x - x0;
  const float fy = y - y0;
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

std::optional<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes) {
  // stb takes the length as an int.
  if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  // Reads only the header, so the size is checked before memory is taken for the pixels.
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels))
    return std::nullopt;
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
  // The final 4 asks for RGBA whatever the file holds, which the row copies below rely on.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
  if (data == nullptr) return std::nullopt;
  Texture2D texture(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&texture._pixels[size_t(height - 1 - y) * width], data + size_t(y) * width * 4,
                size_t(width) * 4);
  stbi_image_free(data);
  return texture;
}

// None when the file does not open or does not decode; an empty file fails in Decode.
std::optional<Texture2D> Texture2D::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes);
}

std::vector<uint8_t> Texture2D::EncodePNG() const {
  std::vector<uint8_t> out;
  const std::vector<uint8_t> rows = TopDownBytes(*this);
  stbi_write_png_to_func(AppendBytes, &out, _width, _height, 4, rows.data(), _width * 4);
  return out;
}

// JPEG has no alpha, so transparency is lost.
std::vector<uint8_t> Texture2D::EncodeJPG(int quality) const {
  std::vector<uint8_t> out;
  const std::vector<uint8_t> rows = TopDownBytes(*this);
  stbi_write_jpg_to_func(AppendBytes, &out, _width, _height, 4, rows.data(), std::clamp(quality, 1, 100));
  return out;
}

// False when encoding gave no bytes or the stream failed, as it does when the file cannot be
// opened.
bool Texture2D::SavePNG(const std::filesystem::path& file) const {
  const std::vector<uint8_t> bytes = EncodePNG();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out) && !bytes.empty();
}

}  // namespace engine

namespace engine {

// Halves the picture level by level, without the full-size one. A 64 x 64 atlas of 16-texel tiles
// with minTileTexels 4 gives 32 and 16 if maxLevels allows: tiles shrink to 8, then 4, and 2 would
// be too small.
std::vector<Texture2D> Texture2D::BuildMipLevels() const {
  std::vector<Texture2D> levels;
  int tileW = mips.tileWidth > 0 ? mips.tileWidth : _width;
  int tileH = mips.tileHeight > 0 ? mips.tileHeight : _height;
  // Tiles that do not fill the texture exactly give no levels.
  if (_width % tileW != 0 || _height % tileH != 0) return levels;
  const int minTile = std::max(1, mips.minTileTexels);
  for (int level = 1; level <= mips.maxLevels; ++level) {
    // Points into the vector, so it must not be used after the push_back below.
    const Texture2D* previous = levels.empty() ? this : &levels.back();
    // A 2 x 2 box on a tile of even size never reaches into the next tile.
    if (tileW % 2 != 0 || tileH % 2 != 0 || tileW / 2 < minTile || tileH / 2 < minTile) break;
    tileW /= 2;
    tileH /= 2;
    const int w = previous->width() / 2, h = previous->height() / 2;
    Texture2D next(w, h);
    next.filterMode = filterMode;
    next.wrapMode = wrapMode;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const Color32 c = previous->GetPixel(2 * x + dx, 2 * y + dy);
            // Weighting by alpha keeps the colour of clear texels out. One opaque red texel and
            // three clear ones give full red with alpha 64 (255 / 4, rounded), not a darkened red.
            const float weight = c.a / 255.f;
            r += c.r * weight, g += c.g * weight, b += c.b * weight, a += weight;
          }
        Color32 out{0, 0, 0, 0};
        // Four clear texels have no weight to divide by and stay transparent black.
        if (a > 0.f) {
          out = Color32{uint8_t(std::lround(r / a)), uint8_t(std::lround(g / a)), uint8_t(std::lround(b / a)),
                        uint8_t(std::lround(a / 4.f * 255.f))};
        }
        next.SetPixel(x, y, out);
      }
    levels.push_back(std::move(next));
  }
  return levels;
}

}  // namespace engine
