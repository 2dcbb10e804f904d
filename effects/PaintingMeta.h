#pragma once

#include <string>

#include "engine/geometry/Rect.h"

// One motive of the painting atlas (256 x 256 texels, origin at the lower-left corner; 16 texels a block).
struct PaintingMeta {
  int id = 0;
  std::string art;
  int posX = 0, posY = 0, width = 0, height = 0;

  engine::Rect uvRect() const {
    return engine::Rect(posX / 256.f, posY / 256.f, width / 256.f, height / 256.f);
  }
  int blockWidth() const { return width / 16; }
  int blockHeight() const { return height / 16; }
};
