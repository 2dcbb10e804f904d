#pragma once

#include <cstdint>
#include <memory>

#include "blocks/ShapedVariant.h"
#include "world/AtlasRectangles.h"

class Block;

// One catalogue row of a shaped block type: its id, class name, data, and how its shape family makes it.
struct ShapedTypeRow {
  // Families that take their variants ready-made read them from the rectangles.
  using Factory = std::unique_ptr<Block> (*)(const ShapedTypeData& data, const AtlasRectangles& rects);

  uint8_t id = 0;
  const char* className = "";
  ShapedTypeData data;
  // Null while the row's shape family is not part of this library; such a row is not registered.
  Factory make = nullptr;
};
