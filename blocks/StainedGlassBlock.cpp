#include "blocks/StainedGlassBlock.h"

#include <string>

#include "blocks/ShapedVariant.h"

const std::array<const char*, 16> StainedGlassBlock::colourKeys{
    "white",  "orange", "magenta", "light_blue", "yellow", "lime",  "pink", "gray",
    "silver", "cyan",   "purple",  "blue",       "brown",  "green", "red",  "black"};
const std::array<const char*, 16> StainedGlassBlock::colourNames{
    "White",  "Orange", "Magenta", "Light Blue", "Yellow", "Lime",  "Pink", "Gray",
    "Silver", "Cyan",   "Purple",  "Blue",       "Brown",  "Green", "Red",  "Black"};

Block* StainedGlassBlock::InitBlock(const AtlasRectangles& rects) {
  ShapedTypeData row{ID, {}, BlockMaterial::Unlit};
  for (size_t i = 0; i < colourKeys.size(); ++i)
    row.variants.push_back({std::string(colourNames[i]) + " Glass Block",
                            {{ShapedVariant::ALL, std::string("glass_") + colourKeys[i]}}});
  row.Fill(*this, rects);
  return this;
}

DataBlock StainedGlassBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  cell.category(data);
  return cell;
}

bool StainedGlassBlock::IsOpenToward(const BlockInstance& instance, CubeSide side) {
  const DataBlock next = Neighbour(instance, side);
  return dynamic_cast<const StainedGlassBlock*>(next.block()) == nullptr && next.IsAlpha();
}

bool StainedGlassBlock::IsFrontVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Front);
}
bool StainedGlassBlock::IsBackVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Back);
}
bool StainedGlassBlock::IsRightVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Right);
}
bool StainedGlassBlock::IsLeftVisible(const BlockInstance& instance) const {
  return IsOpenToward(instance, CubeSide::Left);
}
