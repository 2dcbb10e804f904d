#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/geometry/AABB.h"
#include "engine/geometry/Ray.h"
#include "engine/geometry/Rect.h"
#include "world/AtlasRectangles.h"
#include "world/BlockDirection.h"
#include "world/BlockFamily.h"
#include "world/BlockInstance.h"
#include "world/BlockMeta.h"
#include "world/Contact.h"
#include "world/DataBlock.h"
#include "world/Raycast.h"
#include "world/Vector3i.h"

class CharacterCollider;
class MapData;
class MeshBuilder;

// A block type: one shared, read-only instance per block id through which every cell holding the id is
// drawn, hit and touched. All per-cell state lives in the cell, so several threads may use a type at once.
// The virtual operations keep a fixed order; types deriving from this one override what differs. A type
// that overrides one overload of Build, GetIntersectionOfRay or GetContactBlockCharacter brings the others
// back into scope with a using-declaration.
class Block {
 public:
  Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  virtual ~Block() = default;

  uint8_t id = 0;
  // The variants; a cell's category indexes them.
  std::vector<BlockMeta> _blockMetas;

  // Sets id and creates the variants with their face rectangles and materials; returns this type.
  virtual Block* InitBlock(const AtlasRectangles& rects) = 0;
  // The cell this type stores for a 4-bit data value of the imported world format.
  virtual DataBlock CreateBlockData(uint8_t data) const = 0;
  // Adds the cell's geometry to a chunk mesh.
  virtual void Build(MeshBuilder& builder, BlockInstance& instance) const = 0;
  // Draws one block of this type alone at a grid position with every face, reading no neighbour.
  virtual void Build(MeshBuilder& builder, const MapData& mapData, Vector3i pos, int category) const;
  virtual bool CanCreateBlock(Vector3i pos) const;
  virtual void OnBlockCreate(Vector3i pos, BlockDirection direction) const;
  virtual void OnBlockDestroy(Vector3i pos) const;
  virtual void OnNeighborBlockChanged(Vector3i pos, Vector3i neighbourPos) const;
  // Where a ray (grid coordinates) enters the cell's shape.
  virtual std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                                      const engine::Ray& ray) const = 0;
  // How the character's capsule touches the cell's shape.
  virtual std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                          const CharacterCollider& collider) const = 0;
  // The selection frame of the cell: centre and half-size.
  virtual void GetBoundingFrame(Vector3i cell, glm::vec3& centerPos, glm::vec3& dimension) const;
  virtual bool IsSolid() const = 0;
  // Light lost on entering the cell.
  virtual int LightStep() const;
  virtual float Solidness() const;
  virtual int Glow() const;
  // See-through: neighbouring faces are drawn toward it and light enters it.
  virtual bool IsAlpha() const;
  // Which family the voxel queries treat apart (fluids, signs, the barrier).
  virtual BlockFamily family() const;
  // True when a cell of this type whose six neighbours are all opaque adds nothing to a chunk mesh:
  // whole-chunk builds then skip such cells without calling Build. False unless a shape knows better.
  virtual bool IsHiddenWhenEnclosed() const;

  // The cell's category when a variant has it, else 0.
  int GetBlockMetaIndex(const BlockInstance& instance) const;
  // The part of a face rectangle given by a region in 0..1 of the face.
  static engine::Rect CutOutFace(const engine::Rect& face, const engine::Rect& region);
  // The capsule against one axis-aligned box (grid coordinates).
  static std::optional<Contact> GetContactBlockCharacter(const glm::vec3& boxMin, const glm::vec3& boxMax,
                                                         const CharacterCollider& collider);
  // The ray against one axis-aligned box: the entry point and the normal of the face entered.
  static std::optional<Raycast> GetIntersectionOfRay(const engine::AABB& box, const engine::Ray& ray);
};
