#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "blocks/FaceWord.h"
#include "blocks/ImportRule.h"
#include "world/BlockMaterial.h"

class Block;

// One row of the block catalogue: everything a type adds to its shape family.
struct BlockTypeRow {
  struct Face {
    FaceWord word = FaceWord::All;
    std::string key;
  };
  struct Variant {
    std::string name;
    std::vector<Face> faces;                // applied in order, so a later word overrides an earlier one
    int subId = -1;                         // -1: the variant's position
    std::optional<BlockMaterial> material;  // when the row's material is per variant
  };
  using Factory = std::unique_ptr<Block> (*)();

  uint8_t id = 0;
  const char* className = "";
  Factory make = nullptr;
  std::vector<Variant> variants;
  BlockMaterial material = BlockMaterial::Diffuse;
  ImportRule import = ImportRule::Plain;
  int glow = 1;
  std::optional<float> solidness;  // none: the family's
  // Closing step of the slabs: the four side rectangles of every variant take half their height.
  bool halfHeightSides = false;
  // False for a type that exists as a class but is never made (its id stays a gap).
  bool registered = true;
};

template <class T>
std::unique_ptr<Block> MakeBlock() {
  return std::make_unique<T>();
}
