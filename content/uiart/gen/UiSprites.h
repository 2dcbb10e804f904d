#pragma once

#include <span>
#include <string_view>

#include "content/uiart/gen/UiPainters.h"

enum class SpriteKind { SIMPLE, SLICED };

// Nine-slice borders in pixels: the parts of a sliced sprite that keep their size when it is stretched.
struct SpriteBorders {
  int left = 0, right = 0, bottom = 0, top = 0;
};

// One sprite of the interface atlas: its size in pixels, the size of one painted cell in pixels (the
// sprite is painted on a grid of width / cell x height / cell cells), and its painter.
struct UiSprite {
  std::string_view name;
  int width, height, cell;
  SpriteKind kind;
  SpriteBorders borders;
  UiPainters::Paint paint;
  int variant;
};

// A picture of its own, outside the atlas.
struct UiPicture {
  std::string_view path;  // relative to the data folder, without ".png"
  int width, height, cell;
  UiPainters::Paint paint;
  int variant;
};

class UiSprites {
 public:
  static std::span<const UiSprite> All();
  static std::span<const UiPicture> Pictures();
  static const UiSprite* Find(std::string_view name);
};
