#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/mesh/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// Smaller copies of a picture for drawing it scaled down (far block faces, a shrunk interface). Each
// level halves every tile of tileWidth x tileHeight pixels on its own (0: the whole picture is one tile),
// so no level mixes two tiles of an atlas; levels stop at maxLevels or before a tile edge would drop below
// minTileTexels.
struct MipSettings {
  int maxLevels = 0;  // 0: no smaller copies
  int tileWidth = 0;
  int tileHeight = 0;
  int minTileTexels = 1;
};

// An RGBA8 picture held on the CPU; the renderer uploads it when it changes (`version`).
// Row 0 is the bottom row, as texture coordinates count v upwards.
class Texture2D {
 public:
  Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return _width; }
  int height() const { return _height; }
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Repeat;
  MipSettings mips;

  Color32 GetPixel(int x, int y) const;        // clamped to the picture
  void SetPixel(int x, int y, Color32 color);  // outside the picture: ignored
  std::span<const Color32> pixels() const { return _pixels; }
  void SetPixels(std::span<const Color32> pixels);  // must hold width * height colours
  // Bilinear sample at texture coordinates (0..1, repeat or clamp as the wrap mode says), channels 0..1.
  glm::vec4 Sample(float u, float v) const;

  // Marks the picture changed after writes, so the renderer uploads it again. Versions come from one
  // process-wide counter, so a texture replaced by another (even by assignment) never looks unchanged.
  void Apply() { _version = NextVersion(); }
  uint64_t version() const { return _version; }

  // PNG and JPEG (and anything else stb_image reads) of the game's own files. None for unreadable or
  // oversized data. Pictures from outside (peers, the per-user folder) go through OutsideImage instead.
  static std::optional<Texture2D> Decode(std::span<const uint8_t> bytes);
  static std::optional<Texture2D> Load(const std::filesystem::path& file);
  std::vector<uint8_t> EncodePNG() const;
  std::vector<uint8_t> EncodeJPG(int quality = 90) const;
  bool SavePNG(const std::filesystem::path& file) const;

  // The smaller copies `mips` asks for, largest first (level 1 onwards); empty when it asks for none or
  // the tiles do not halve evenly. Colours are averaged by alpha, so clear texels never darken an edge.
  std::vector<Texture2D> BuildMipLevels() const;

 private:
  int _width;
  int _height;
  std::vector<Color32> _pixels;
  static uint64_t NextVersion();
  uint64_t _version = NextVersion();
};

}  // namespace engine
