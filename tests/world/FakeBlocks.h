/*
 * Supplies a configurable one-box block and a recording character collider for tests of ray and
 * contact queries. The block places its box at the cell's minimum corner and hands the
 * intersection and contact maths to the Block base class, so tests run the real geometry code.
 */
#pragma once

#include <optional>

#include "world/Block.h"
#include "world/CharacterCollider.h"
#include "world/MapData.h"

// Small block types for the query tests: one box per type, with the family the queries look at.
class FakeBoxBlock : public Block {
 public:
  FakeBoxBlock(uint8_t id_, glm::vec3 boxMax_ = glm::vec3(1.0f), bool solid_ = true,
               BlockFamily family_ = BlockFamily::Other, bool rayHits_ = true)
      : boxMax(boxMax_), solid(solid_), kind(family_), rayHits(rayHits_) {
    // Assigned in the body because the field belongs to the base class and cannot appear in this
    // initializer list.
    id = id_;
  }

  Block* InitBlock(const AtlasRectangles&) override { return this; }
  DataBlock CreateBlockData(uint8_t) const override { return DataBlock(id, 0); }
  // Draws nothing. This override alone would hide the other Build overloads of Block, so the using
  // line brings them back.
  void Build(MeshBuilder&, BlockInstance&) const override {}
  using Block::Build;
  // With rayHits off the box is invisible to rays, yet contacts still work, since
  // GetContactBlockCharacter does not look at the flag.
  std::optional<Raycast> GetIntersectionOfRay(const MapData&, Vector3i cell, DataBlock,
                                              const engine::Ray& ray) const override {
    if (!rayHits) return std::nullopt;
    const glm::vec3 min(cell);
    return Block::GetIntersectionOfRay(engine::AABB(min, min + boxMax), ray);
  }
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock,
                                                  const CharacterCollider& collider) const override {
    // The box grows from the cell's lowest corner: cell (2, 0, 0) with boxMax (1, 0.5, 1) ends at
    // (3, 0.5, 1).
    const glm::vec3 min(cell);
    return Block::GetContactBlockCharacter(min, min + boxMax, collider);
  }
  bool IsSolid() const override { return solid; }
  BlockFamily family() const override { return kind; }

  glm::vec3 boxMax;
  bool solid;
  BlockFamily kind;
  bool rayHits;
};

// A capsule whose position is a plain field; records the contacts it is told about.
class FakeCollider : public CharacterCollider {
 public:
  explicit FakeCollider(glm::vec3 p) : foot(p) {}
  glm::vec3 position() const override { return foot; }
  void position(const glm::vec3& p) override { foot = p; }
  // Both lists grow together, so points[i] and normals[i] describe the same contact, in order of
  // arrival.
  void OnBlockContact(const glm::vec3& point, const glm::vec3& normal) override {
    points.push_back(point);
    normals.push_back(normal);
  }

  glm::vec3 foot;
  std::vector<glm::vec3> points;
  std::vector<glm::vec3> normals;
};
