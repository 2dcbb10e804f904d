#pragma once

#include <cstdint>
#include <span>

#include "blocks/BlockTypeRow.h"
#include "world/AtlasRectangles.h"

class Block;

// The rows of the block catalogue by id, and their announcement to the block registry. Each group of types
// (the cubes, and each shape family) keeps its rows in one table and files them with AddRows; the start-up
// calls RegisterTypes before BlocksManager::InitBlocksManager.
class BlocksCatalogue {
 public:
  // Files every group's rows.
  static void RegisterTypes();
  // The rows of the cube types, and the unregistered enchantment table.
  static void RegisterCubeTypes();
  // The rows of the types whose shapes are the shape families.
  static void RegisterShapedTypes();

  // Files rows (which must outlive the catalogue) and announces the registered ones to the block registry.
  static void AddRows(std::span<const BlockTypeRow> rows);
  // The row filed under id, or null.
  static const BlockTypeRow* Row(int id);
  // Forgets every row (tests); the announced types stay with the registry.
  static void Reset();

  // InitBlock's common part: sets the type's id and appends the row's variants with their rectangles and
  // materials, then runs the row's closing step.
  static void FillVariants(Block& block, const BlockTypeRow& row, const AtlasRectangles& uvs);

  static std::span<const BlockTypeRow> CubeTypeRows();
  static std::span<const BlockTypeRow> ShapedTypeRows();
};
