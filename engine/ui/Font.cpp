/*
 * Turns characters into metrics and places in one atlas texture. Load opens a FreeType face;
 * GetGlyph then renders each character on first request, with Place finding room on the current
 * shelf and Grow enlarging the atlas when none is left. LoadBitmap instead fills the atlas and
 * glyph map from files made by SaveBitmap and leaves _face null, which keeps GetGlyph and Kerning
 * away from FreeType. Looking up a glyph can change the atlas and the map without a lock, so a
 * font must be used by one thread at a time.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
FT_Face Face(void* face) {
  return static_cast<FT_Face>(face);
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, int pixelSize) {
  std::shared_ptr<Font> font(new Font());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  // Stored at once, so the destructor releases the library on the early return below.
  font->_library = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    Log::Warning("Font", "cannot read the font " + file.string());
    return nullptr;
  }
  font->_face = face;
  font->_pixelSize = std::clamp(pixelSize, 4, 256);
  // Width 0 means the same as the height. The size must be set before the metrics are read; they
  // come in 64ths of a pixel, so 1216 means 19 pixels.
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(font->_pixelSize));
  font->_ascender = float(face->size->metrics.ascender) / 64.f;
  font->_lineHeight = float(face->size->metrics.height) / 64.f;
  font->_atlas.filterMode = FilterMode::Bilinear;
  font->_atlas.wrapMode = WrapMode::Clamp;
  // One opaque texel at the corner, outside every glyph's place, for underlines and other solid quads.
  font->_atlas.SetPixel(0, 0, Color32::White());
  font->_atlas.Apply();
  return font;
}

Font::~Font() {
  // The face goes first, because closing the library also frees the faces it still owns.
  if (_face != nullptr) FT_Done_Face(Face(_face));
  if (_library != nullptr) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

// Fills the atlas in shelves, left to right, with one texel free between glyphs so that bilinear
// filtering does not mix neighbours. In a 256-wide atlas with _shelfX at 250, a glyph 10 wide
// needs 261, so it starts a new shelf below the tallest glyph of the current one. After growing,
// the fit is tested again, as one doubling may not be enough.
bool Font::Place(int width, int height, int& x, int& y) {
  for (;;) {
    if (_shelfX + width + 1 > _atlas.width()) {
      _shelfX = 1;
      _shelfY += _shelfHeight + 1;
      _shelfHeight = 0;
    }
    if (width + 2 <= _atlas.width() && _shelfY + height + 1 <= _atlas.height()) break;
    if (!Grow()) return false;
  }
  x = _shelfX;
  y = _shelfY;
  _shelfX += width + 1;
  _shelfHeight = std::max(_shelfHeight, height);
  return true;
}

bool Font::Grow() {
  // Doubles the shorter side; glyphs keep their pixels, so only their coordinates are rescaled.
  const bool wider = _atlas.width() < _atlas.height();
  // On a tie the height doubles: 256x256 becomes 256x512, then 512x512.
  const int width = _atlas.width() * (wider ? 2 : 1), height = _atlas.height() * (wider ? 1 : 2);
  if (width > MAX_ATLAS || height > MAX_ATLAS) return false;
  Texture2D larger(width, height);
  larger.filterMode = _atlas.filterMode;
  larger.wrapMode = _atlas.wrapMode;
  for (int row = 0; row < _atlas.height(); ++row)
    for (int column = 0; column < _atlas.width(); ++column)
      larger.SetPixel(column, row, _atlas.GetPixel(column, row));
  const glm::vec2 scale(float(_atlas.width()) / float(width), float(_atlas.height()) / float(height));
  for (auto& [character, glyph] : _glyphs) {
    glyph.uvMin *= scale;
    glyph.uvMax *= scale;
  }
  _atlas = std::move(larger);
  _atlas.Apply();
  return true;
}

std::shared_ptr<Font> Font::LoadBitmap(const std::filesystem::path& picture,
                                       const std::filesystem::path& metrics) {
  std::optional<Texture2D> atlas = Texture2D::Load(picture);
  std::ifstream file(metrics, std::ios::binary);
  if (!atlas || !file) {
    Log::Warning("Font", "cannot read the bitmap font " + picture.string());
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // With exceptions turned off, broken JSON gives a discarded value, which is tested next.
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("glyphs") || !json["glyphs"].is_array()) {
    Log::Warning("Font", "the bitmap font metrics are not readable: " + metrics.string());
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->_atlas = std::move(*atlas);
  font->_atlas.filterMode = FilterMode::Bilinear;
  font->_atlas.wrapMode = WrapMode::Clamp;
  // The lower bound also keeps LayoutText from dividing by zero.
  font->_pixelSize = std::clamp(json.value("pixelSize", 32), 4, 256);
  font->_ascender = json.value("ascender", 0.f);
  font->_lineHeight = json.value("lineHeight", float(font->_pixelSize));
  for (const auto& entry : json["glyphs"]) {
    // An entry is ten numbers in the order SaveBitmap writes them: code, uvMin, uvMax, size,
    // bearing, advance. Others are skipped and the rest of the font still loads.
    if (!entry.is_array() || entry.size() != 10) continue;
    bool numbers = true;
    for (const auto& value : entry) numbers = numbers && value.is_number();
    if (!numbers) continue;
    Glyph glyph;
    glyph.uvMin = {entry[1].get<float>(), entry[2].get<float>()};
    glyph.uvMax = {entry[3].get<float>(), entry[4].get<float>()};
    glyph.size = {entry[5].get<float>(), entry[6].get<float>()};
    glyph.bearing = {entry[7].get<float>(), entry[8].get<float>()};
    glyph.advance = entry[9].get<float>();
    font->_glyphs[char32_t(entry[0].get<uint32_t>())] = glyph;
  }
  return font;
}

bool Font::SaveBitmap(const std::filesystem::path& picture, const std::filesystem::path& metrics,
                      std::u32string_view characters) {
  // All glyphs are rendered before any coordinate is written, because a later one could grow the
  // atlas and rescale those before it.
  GetGlyph(U'\uFFFD');
  GetGlyph(U'?');
  for (char32_t c : characters) GetGlyph(c);
  // Only the asked characters (and the replacements), in code order, so the output is the same each time.
  std::map<char32_t, const Glyph*> kept;
  // The entry exists by now, so nothing is inserted, and pointers to map elements stay valid.
  for (char32_t c : characters) kept[c] = &_glyphs[c];
  kept[U'\uFFFD'] = &_glyphs[U'\uFFFD'];
  kept[U'?'] = &_glyphs[U'?'];
  nlohmann::json glyphs = nlohmann::json::array();
  for (const auto& [c, glyph] : kept)
    glyphs.push_back({uint32_t(c), glyph->uvMin.x, glyph->uvMin.y, glyph->uvMax.x, glyph->uvMax.y,
                      glyph->size.x, glyph->size.y, glyph->bearing.x, glyph->bearing.y, glyph->advance});
  const nlohmann::json json = {
      {"pixelSize", _pixelSize}, {"ascender", _ascender}, {"lineHeight", _lineHeight}, {"glyphs", glyphs}};
  std::ofstream file(metrics, std::ios::binary);
  if (!file) return false;
  file << json.dump(1) << "\n";
  return bool(file) && _atlas.SavePNG(picture);
}

const Font::Glyph& Font::GetGlyph(char32_t character) {
  auto found = _glyphs.find(character);
  if (found != _glyphs.end()) return found->second;
  if (_face == nullptr) {  // a bitmap font holds what it holds
    for (char32_t replacement : {U'\uFFFD', U'?'}) {
      auto stand = _glyphs.find(replacement);
      if (stand != _glyphs.end()) return _glyphs[character] = stand->second;
    }
    return _glyphs[character] = Glyph{};
  }
  FT_Face face = Face(_face);
  Glyph glyph;
  FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
  // U+FFFD itself is let through with index 0, the face's missing-glyph shape; without that
  // exception the call below would recurse forever.
  if (index == 0 && character != U'\uFFFD') {
    const Glyph replacement = GetGlyph(U'\uFFFD');
    return _glyphs[character] = replacement;
  }
  // If rendering fails, the empty glyph is stored all the same and not tried again.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.advance = float(face->glyph->advance.x) / 64.f;
    glyph.bearing = {float(face->glyph->bitmap_left), float(face->glyph->bitmap_top)};
    glyph.size = {float(bitmap.width), float(bitmap.rows)};
    int x = 0, y = 0;
    // A space has no bitmap and takes no room in the atlas, but keeps its advance.
    if (bitmap.width > 0 && bitmap.rows > 0 && Place(int(bitmap.width), int(bitmap.rows), x, y)) {
      // The atlas keeps the bottom row first; FreeType gives the top row first.
      for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column) {
          // Rows are pitch bytes apart, which can be more than the width.
          const uint8_t coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + column];
          _atlas.SetPixel(x + int(column), y + int(bitmap.rows - 1 - row), Color32{255, 255, 255, coverage});
        }
      _atlas.Apply();
      // Divided by the atlas size after Place, which may have grown it; this glyph is not in the
      // map yet, so Grow could not have rescaled it.
      glyph.uvMin = {float(x) / _atlas.width(), float(y) / _atlas.height()};
      glyph.uvMax = {float(x + int(bitmap.width)) / _atlas.width(),
                     float(y + int(bitmap.rows)) / _atlas.height()};
    }
  }
  return _glyphs[character] = glyph;
}

float Font::Kerning(char32_t left, char32_t right) {
  FT_Face face = Face(_face);
  // The null test must come first, since the macro reads the face.
  if (face == nullptr || !FT_HAS_KERNING(face)) return 0.f;
  FT_Vector delta{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(left)), FT_Get_Char_Index(face, FT_ULong(right)),
                 FT_KERNING_DEFAULT, &delta);
  return float(delta.x) / 64.f;
}

}  // namespace engine
