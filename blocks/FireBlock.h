#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/Block.h"

// Fire: eight one-sided flame quads, four on the cell's side planes and four slanted across it, drawn
// whatever the neighbours. Not solid, no contact, rays pass; the highest glow.
class FireBlock : public Block {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  static constexpr uint8_t ID = 51;

  static const std::array<glm::vec3, 32> vertices;
  // Unit length, so the slanted quads light like the side ones.
  static const std::array<glm::vec3, 32> normals;
  static const std::array<glm::vec2, 32> texCoords;
  static const std::array<int, 48> indices;

  Block* InitBlock(const AtlasRectangles& rects) override;
  // category = d & 7.
  DataBlock CreateBlockData(uint8_t data) const override;
  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override;
  int Glow() const override;
};
