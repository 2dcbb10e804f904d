#pragma once

#include <cstdint>

#include "blocks/BlocksCatalogue.h"
#include "blocks/ImportRules.h"
#include "world/Block.h"

// A family that declares `static constexpr bool FAMILY_INIT_BLOCK = true;`.
template <class B>
concept HasFamilyInitBlock = requires {
  B::FAMILY_INIT_BLOCK;
};
template <class B>
concept IsCatalogueType = requires {
  B::BLOCK_ID;
};

// A block type of the catalogue: its shape family Base with the data of the catalogue row filed under ID
// (variants, rectangles, materials, Glow, Solidness and the import rule). A type with shape code of its
// own derives from it and overrides what differs.
//
// A family whose own InitBlock must run last over the variants (rectangle cuts, per-direction face sets)
// says so with `static constexpr bool FAMILY_INIT_BLOCK = true;`; its InitBlock then runs after the row's
// variants are in, and its result is returned.
template <class Base, uint8_t ID>
class CatalogueBlock : public Base {
  static_assert(
      !(HasFamilyInitBlock<Base> && IsCatalogueType<Base>),
      "a member of a family with its own InitBlock derives from the family, not from another member");

 public:
  static constexpr uint8_t BLOCK_ID = ID;

  Block* InitBlock(const AtlasRectangles& uvs) override {
    this->id = ID;
    if (const BlockTypeRow* row = BlocksCatalogue::Row(ID)) BlocksCatalogue::FillVariants(*this, *row, uvs);
    if constexpr (HasFamilyInitBlock<Base>) return Base::InitBlock(uvs);
    return this;
  }
  DataBlock CreateBlockData(uint8_t data) const override {
    const BlockTypeRow* row = BlocksCatalogue::Row(ID);
    return ImportRules::Apply(row ? row->import : ImportRule::Plain, ID, data);
  }
  int Glow() const override {
    const BlockTypeRow* row = BlocksCatalogue::Row(ID);
    return row ? row->glow : Base::Glow();
  }
  float Solidness() const override {
    const BlockTypeRow* row = BlocksCatalogue::Row(ID);
    return row && row->solidness ? *row->solidness : Base::Solidness();
  }
};
