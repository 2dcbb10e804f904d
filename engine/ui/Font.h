#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// A true-type font rasterised on demand into one glyph atlas at a fixed pixel size; text of any size is
// drawn by scaling those glyphs. The atlas grows (doubling its height) when full.
class Font {
 public:
  struct Glyph {
    glm::vec2 uvMin{0.f}, uvMax{0.f};  // in the atlas, 0..1
    glm::vec2 size{0.f};               // pixels at the raster size
    glm::vec2 bearing{0.f};            // left and top of the bitmap from the pen position
    float advance = 0.f;
  };

  // None when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, int pixelSize);
  // A bitmap font: glyphs rasterised ahead of time (by SaveBitmap), read from the atlas picture and its
  // metrics (JSON). It draws only the characters it holds; others show its replacement glyph (U+FFFD,
  // else '?'), and it has no kerning. None when a file is missing or unreadable.
  static std::shared_ptr<Font> LoadBitmap(const std::filesystem::path& picture,
                                          const std::filesystem::path& metrics);
  // Rasterises the characters (and the replacement glyph) and writes the atlas and the metrics as
  // LoadBitmap reads them; a freshly loaded font gives the same bytes for the same characters. False when
  // a file cannot be written.
  bool SaveBitmap(const std::filesystem::path& picture, const std::filesystem::path& metrics,
                  std::u32string_view characters);
  bool isBitmap() const { return _face == nullptr; }
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return _pixelSize; }
  float ascender() const { return _ascender; }  // pixels above the baseline at the raster size
  float lineHeight() const { return _lineHeight; }

  // The glyph of a character, rasterised the first time; a character the font lacks gives its
  // replacement glyph.
  const Glyph& GetGlyph(char32_t character);
  float Kerning(char32_t left, char32_t right);

  const Texture2D& atlas() const { return _atlas; }
  // Texture coordinates of an opaque white texel of the atlas.
  glm::vec2 solidUv() const { return {0.5f / float(_atlas.width()), 0.5f / float(_atlas.height())}; }

 private:
  Font() : _atlas(256, 256) {}
  static constexpr int MAX_ATLAS = 4096;
  bool Place(int width, int height, int& x, int& y);
  bool Grow();

  void* _library = nullptr;
  void* _face = nullptr;
  int _pixelSize = 0;
  float _ascender = 0.f, _lineHeight = 0.f;
  Texture2D _atlas;
  int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
  std::map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
