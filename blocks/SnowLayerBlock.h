#pragma once

#include <array>

#include "blocks/CatalogueBlock.h"
#include "world/Box.h"
#include "world/CubeBlock.h"

// A floor layer of one to eight eighths of its cell; its top is always drawn.
class SnowLayerBlock : public CatalogueBlock<CubeBlock, 78> {
 public:
  using CubeBlock::Build;
  using CubeBlock::GetContactBlockCharacter;
  using CubeBlock::GetIntersectionOfRay;

  static constexpr int LAYER_COUNT = 8;

  // Layer k runs from y 0 to (k + 1) / 8.
  static const std::array<Box, LAYER_COUNT> layerBoxes;
  static const std::array<Box::FaceVertices, LAYER_COUNT> vertices;

  // The row's eight variants, each with its side rectangles cut to its layer's height.
  Block* InitBlock(const AtlasRectangles& rects) override;
  // A category past the eight layers is drawn as the top layer.
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsAlpha() const override;
  const Box::FaceVertices& GetBlockVertices(DataBlock data) const override;
  // Its own side tests decide, in chunk builds too.
  int VisibleSides(const BlockInstance& instance) const override { return VisibleSidesOneByOne(instance); }
  bool IsHiddenWhenEnclosed() const override { return false; }
  bool IsTopVisible(const BlockInstance& instance) const override;

  // The layer of a cell: its category, and the top layer for a category of 8 or more.
  static int LayerOf(DataBlock data);
};
