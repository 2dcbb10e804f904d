#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/Block.h"

// Plants: two upright quads crossing diagonally through the cell, each drawn from both sides, never
// culled. Not solid, no contact, rays pass; light loses less through them.
class CrossBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  static const std::array<glm::vec3, 8> vertices;
  // Unit length, so lighting sees the quads as the upright planes they are.
  static const std::array<glm::vec3, 8> normals;
  static const std::array<glm::vec2, 8> texCoords;
  static const std::array<int, 12> indices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d & 7 (or d).
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override;
  int LightStep() const override;
  float Solidness() const override;
};
