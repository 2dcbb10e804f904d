#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

// A picture laid out as named sprites. Sprite rectangles are in layout units with y running down from the
// top edge; the layout may be smaller than the picture (the block layout serves packs of any resolution).
class SpriteAtlas {
 public:
  struct Sprite {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  int width = 0;
  int height = 0;
  std::vector<Sprite> sprites;                 // in the file's order
  std::shared_ptr<engine::Texture2D> texture;  // none for a layout without a picture of its own

  // Reads the sprite list of a JSON layout ({"width", "height", "sprites": [{"name", "x", "y", "width",
  // "height"}]}) and, when given, its picture. None, with a log line, when the layout is unreadable;
  // sprites without a name or with a field that is not an integer are skipped.
  static std::optional<SpriteAtlas> Load(const std::filesystem::path& layout,
                                         const std::filesystem::path& picture = {});

  const Sprite* Find(std::string_view name) const;
};
