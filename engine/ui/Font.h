#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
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
