/*
 * Files catalogue rows by block id, announces them to the block registry and turns a row into the
 * variants of a block. AddRows stores the rows that Row later looks up, and FillVariants copies a
 * row's names, materials and atlas rectangles into the block. The rows have to be filed before a
 * catalogue block is initialised, or it finds no row and gets no variants.
 */
#include "blocks/BlocksCatalogue.h"

#include <array>

#include "engine/core/Log.h"
#include "world/Block.h"
#include "world/BlocksManager.h"

namespace {

// Holds pointers into the callers' tables, not copies; null marks an id without a row.
std::array<const BlockTypeRow*, BlocksManager::MAX_BLOCKS> rowsById{};

void SetFace(BlockMeta& meta, FaceWord word, const engine::Rect& r) {
  switch (word) {
    case FaceWord::All:
      meta.unifiedFace(r);
      break;
    case FaceWord::Side:
      meta.sideFace(r);
      break;
    case FaceWord::FrontBack:
      meta.frontBackFace(r);
      break;
    case FaceWord::RightLeft:
      meta.rightLeftFace(r);
      break;
    case FaceWord::TopBottom:
      meta.topBottomFace(r);
      break;
    case FaceWord::Front:
      meta.frontFace(r);
      break;
    case FaceWord::Back:
      meta.backFace(r);
      break;
    case FaceWord::Top:
      meta.topFace(r);
      break;
    case FaceWord::Bottom:
      meta.bottomFace(r);
      break;
    case FaceWord::Broad:
      meta.faceFace(r);
      break;
    case FaceWord::Edge:
      meta.borderFace(r);
      break;
  }
}

}  // namespace

void BlocksCatalogue::RegisterTypes() {
  RegisterCubeTypes();
  RegisterShapedTypes();
}

void BlocksCatalogue::RegisterCubeTypes() {
  AddRows(CubeTypeRows());
}

void BlocksCatalogue::AddRows(std::span<const BlockTypeRow> rows) {
  for (const BlockTypeRow& row : rows) {
    if (row.id == 0) {
      engine::Log::Warning("BlocksCatalogue",
                           std::string("refused the row of ") + row.className + " without an id");
      continue;
    }
    // A second row with the same id replaces the first. Unregistered rows are filed too, so Row
    // finds them although no block type is announced.
    rowsById[row.id] = &row;
    if (row.registered) BlocksManager::RegisterBlockType(row.id, row.make);
  }
}

const BlockTypeRow* BlocksCatalogue::Row(int id) {
  // The cast turns a negative id into a huge number, so one comparison rejects both ends.
  return static_cast<unsigned>(id) < rowsById.size() ? rowsById[id] : nullptr;
}

void BlocksCatalogue::Reset() {
  rowsById.fill(nullptr);
}

void BlocksCatalogue::FillVariants(Block& block, const BlockTypeRow& row, const AtlasRectangles& uvs) {
  block.id = row.id;
  for (const BlockTypeRow::Variant& v : row.variants) {
    // Counts the variants already in the block, so without a subId the third one gets 2.
    const int position = static_cast<int>(block._blockMetas.size());
    BlockMeta meta(static_cast<uint8_t>(v.subId >= 0 ? v.subId : position), v.name);
    meta.material = v.material.value_or(row.material);
    for (const BlockTypeRow::Face& face : v.faces)
      SetFace(meta, face.word, BlocksManager::FindRectangle(uvs, face.key));
    block._blockMetas.push_back(std::move(meta));
  }
  // Runs once all rectangles are set. It scales every variant in the block, so a second call would
  // halve the earlier ones again.
  if (row.halfHeightSides)
    for (BlockMeta& meta : block._blockMetas)
      for (int side = 0; side < 4; ++side) meta.faces[side].height *= 0.5f;
}
