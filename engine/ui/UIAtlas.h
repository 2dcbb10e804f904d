#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// One sprite of a sheet, in pixels. x and y are the sprite's upper-left corner counted from the sheet's
// upper-left corner (as image tools count). Borders are the nine-patch margins that keep their size when
// the sprite is sliced; padding is the transparent margin that was trimmed off around the sprite.
struct UISpriteData {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
  int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

  bool hasBorder() const { return borderLeft | borderRight | borderTop | borderBottom; }
  // The untrimmed size: the sprite with its padding.
  int fullWidth() const { return width + paddingLeft + paddingRight; }
  int fullHeight() const { return height + paddingTop + paddingBottom; }
};

// A sprite sheet: one texture and named sprites on it.
class UIAtlas {
 public:
  explicit UIAtlas(std::shared_ptr<Texture2D> texture);

  // The sheet's picture and its sprite list. The list is JSON, either {"sprites": [...]} or
  // {"sprites": {name: {...}}} (or that object at the top level); each sprite has "x", "y",
  // "width"/"w", "height"/"h", and optionally "border" and "padding", each either
  // [left, bottom, right, top] or {"left", "right", "top", "bottom"}. None when a file is missing or
  // unreadable; sprites without a name or a positive size are skipped with a warning.
  static std::shared_ptr<UIAtlas> Load(const std::filesystem::path& picture,
                                       const std::filesystem::path& list);
  static std::shared_ptr<UIAtlas> Parse(std::shared_ptr<Texture2D> texture, std::string_view json);

  const Texture2D* texture() const { return _texture.get(); }
  const std::shared_ptr<Texture2D>& sharedTexture() const { return _texture; }

  void AddSprite(UISpriteData sprite);
  const UISpriteData* GetSprite(std::string_view name) const;
  // Names starting with the prefix, in name order (frames of an animation).
  std::vector<std::string> SpriteNamesWithPrefix(std::string_view prefix) const;
  int spriteCount() const { return int(_sprites.size()); }

  // Texture coordinates of a pixel rectangle given as in UISpriteData (origin upper left).
  glm::vec2 UvAt(float pixelX, float pixelYFromTop) const;

 private:
  std::shared_ptr<Texture2D> _texture;
  std::map<std::string, UISpriteData, std::less<>> _sprites;
};

}  // namespace engine
