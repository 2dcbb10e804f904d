#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/AtlasRectangles.h"
#include "world/BlockMaterial.h"
#include "world/BlockMeta.h"

class Block;

// One variant of a catalogue row of a shaped type: its name and which texture key dresses which faces.
struct ShapedVariant {
  // Face masks over the CubeSide order (bit i is face i).
  static constexpr uint8_t FRONT = 1, BACK = 2, RIGHT = 4, LEFT = 8, TOP = 16, BOTTOM = 32;
  static constexpr uint8_t FRONT_BACK = FRONT | BACK, RIGHT_LEFT = RIGHT | LEFT,
                           SIDE = FRONT_BACK | RIGHT_LEFT;
  static constexpr uint8_t TOP_BOTTOM = TOP | BOTTOM, ALL = SIDE | TOP_BOTTOM;
  // The broad faces and the edges of a pane.
  static constexpr uint8_t BROAD = FRONT, EDGE = BACK;

  struct Face {
    uint8_t mask = ALL;
    std::string key;
  };

  ShapedVariant() = default;
  ShapedVariant(std::string name_, std::vector<Face> faces_, std::optional<BlockMaterial> material_ = {},
                int subId_ = -1)
      : name(std::move(name_)), faces(std::move(faces_)), material(material_), subId(subId_) {}

  std::string name;
  // Applied in order, so a later key overrides an earlier one on a shared face.
  std::vector<Face> faces;
  // None: the row's material.
  std::optional<BlockMaterial> material;
  // -1: the variant's position.
  int subId = -1;
};

// What a catalogue row hands to a shape family: the id, the variants and their material.
struct ShapedTypeData {
  uint8_t id = 0;
  std::vector<ShapedVariant> variants;
  BlockMaterial material = BlockMaterial::Diffuse;

  // The row's variants with their rectangles, numbered from `first`. A key missing from the atlas leaves
  // its faces empty and is logged.
  std::vector<BlockMeta> ToMetas(const AtlasRectangles& rects, int first = 0) const;
  // Sets the type's id (when the row has one) and appends the row's variants.
  void Fill(Block& block, const AtlasRectangles& rects) const;
};
