#pragma once

#include <array>

#include "world/CubeBlock.h"

// Coloured glass: side faces between glass cells of any colour are hidden; top and bottom follow the
// cube rule, so stacked glass shows the faces between the layers.
class StainedGlassBlock : public CubeBlock {
 public:
  static constexpr uint8_t ID = 95;

  // The colour table: keys and display names in category order.
  static const std::array<const char*, 16> colourKeys;
  static const std::array<const char*, 16> colourNames;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d (the colour).
  DataBlock CreateBlockData(uint8_t data) const override;
  bool IsFrontVisible(const BlockInstance& instance) const override;
  bool IsBackVisible(const BlockInstance& instance) const override;
  bool IsRightVisible(const BlockInstance& instance) const override;
  bool IsLeftVisible(const BlockInstance& instance) const override;

 private:
  static bool IsOpenToward(const BlockInstance& instance, CubeSide side);
};
