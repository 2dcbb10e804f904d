#include "blocks/ShapedVariant.h"

#include "engine/core/Log.h"
#include "world/Block.h"

void ShapedTypeData::Fill(Block& block, const AtlasRectangles& rects) const {
  if (id != 0) block.id = id;
  for (const ShapedVariant& v : variants) {
    const int position = static_cast<int>(block._blockMetas.size());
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
    block._blockMetas.push_back(std::move(meta));
  }
}
