/*
 * Turns the variants of a catalogue row into block metas with atlas rectangles, and appends them
 * to a block's own list.
 */
#include "blocks/ShapedVariant.h"

#include "engine/core/Log.h"
#include "world/Block.h"

std::vector<BlockMeta> ShapedTypeData::ToMetas(const AtlasRectangles& rects, int first) const {
  std::vector<BlockMeta> metas;
  for (const ShapedVariant& v : variants) {
    // Each variant adds one meta, so the size counts those before it: with first 2, the third
    // variant without a subId gets 4.
    const int position = first + static_cast<int>(metas.size());
    BlockMeta meta(static_cast<uint8_t>(v.subId >= 0 ? v.subId : position), v.name);
    meta.material = v.material.value_or(material);
    for (const ShapedVariant::Face& face : v.faces) {
      const auto it = rects.find(face.key);
      if (it == rects.end()) {
        engine::Log::Warning("ShapedTypeData", "no atlas rectangle for \"" + face.key + "\"");
        continue;
      }
      for (int i = 0; i < 6; ++i)
        if (face.mask & (1 << i)) meta.faces[i] = it->second;
    }
    metas.push_back(std::move(meta));
  }
  return metas;
}

void ShapedTypeData::Fill(Block& block, const AtlasRectangles& rects) const {
  if (id != 0) block.id = id;
  // Numbering starts at the block's current count, read once before the loop grows the list.
  for (BlockMeta& meta : ToMetas(rects, static_cast<int>(block._blockMetas.size())))
    block._blockMetas.push_back(std::move(meta));
}
