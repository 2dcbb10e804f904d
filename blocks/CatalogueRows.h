#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/BlockColours.h"
#include "blocks/BlockTypeRow.h"

// Short forms for writing catalogue rows, one row per type:
//   R<StoneBlock>("StoneBlock", {V("Stone", "stone")}, I::Category)
// with Glow, NotSolid, HalfHeightSides and Unregistered wrapped around a row for its other column.
namespace rows {

using F = FaceWord;
using I = ImportRule;
using M = BlockMaterial;
using Variant = BlockTypeRow::Variant;
using Faces = std::vector<BlockTypeRow::Face>;

// One variant with one key on all six faces.
inline Variant V(std::string name, std::string key) {
  return {std::move(name), {{F::All, std::move(key)}}, -1, std::nullopt};
}
// One variant with keys by face word, applied in order; subId -1 is the variant's position.
inline Variant V(std::string name, Faces faces, int subId = -1) {
  return {std::move(name), std::move(faces), subId, std::nullopt};
}
// Sides, top and bottom.
inline Faces SideTopBottom(const std::string& side, const std::string& top, const std::string& bottom) {
  return {{F::Side, side}, {F::Top, top}, {F::Bottom, bottom}};
}
inline Faces SideEnds(const std::string& side, const std::string& ends) {
  return {{F::Side, side}, {F::TopBottom, ends}};
}
// A facing cube: front, then the same key on the back and both sides, then top and bottom.
inline Faces Facing(const std::string& front, const std::string& sides, const std::string& ends) {
  return {{F::Front, front}, {F::Back, sides}, {F::RightLeft, sides}, {F::TopBottom, ends}};
}
// The sixteen colour variants: name = colour name + suffix, every face prefix + colour key.
inline std::vector<Variant> Colours(std::string_view nameSuffix, std::string_view keyPrefix) {
  std::vector<Variant> variants;
  for (const BlockColour& c : BLOCK_COLOURS)
    variants.push_back(
        V(std::string(c.name) + std::string(nameSuffix), std::string(keyPrefix) + std::string(c.key)));
  return variants;
}

// The row of type T (a CatalogueBlock), filed under T's id.
template <class T>
BlockTypeRow R(const char* className, std::vector<Variant> variants, I import = I::Plain,
               M material = M::Diffuse) {
  BlockTypeRow row;
  row.id = T::BLOCK_ID;
  row.className = className;
  row.make = &MakeBlock<T>;
  row.variants = std::move(variants);
  row.material = material;
  row.import = import;
  return row;
}
inline BlockTypeRow Glow(BlockTypeRow row, int glow) {
  row.glow = glow;
  return row;
}
inline BlockTypeRow NotSolid(BlockTypeRow row) {
  row.solidness = 0.0f;
  return row;
}
inline BlockTypeRow Unregistered(BlockTypeRow row) {
  row.registered = false;
  return row;
}

inline BlockTypeRow HalfHeightSides(BlockTypeRow row) {
  row.halfHeightSides = true;
  return row;
}
// A variant with a material of its own (rows whose material is per variant).
inline Variant WithMaterial(Variant variant, BlockMaterial material) {
  variant.material = material;
  return variant;
}

}  // namespace rows
