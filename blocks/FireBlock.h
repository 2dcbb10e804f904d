#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "blocks/CatalogueBlock.h"
#include "world/Block.h"

// Fire: eight one-sided flame quads, four on the cell's side planes and four slanted across it, drawn
// whatever the neighbours. Not solid, no contact, rays pass; the highest glow.
class FireBlock : public CatalogueBlock<Block, 51> {
 public:
  using Block::Build;
  using Block::GetContactBlockCharacter;
  using Block::GetIntersectionOfRay;

  static const std::array<glm::vec3, 32> vertices;
  // Unit length, so the slanted quads light like the side ones.
  static const std::array<glm::vec3, 32> normals;
  static const std::array<glm::vec2, 32> texCoords;
  static const std::array<int, 48> indices;

  void Build(MeshBuilder& builder, BlockInstance& instance) const override;
  std::optional<Raycast> GetIntersectionOfRay(const MapData& mapData, Vector3i cell, DataBlock data,
                                              const engine::Ray& ray) const override;
  std::optional<Contact> GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                  const CharacterCollider& collider) const override;
  bool IsSolid() const override;
  int Glow() const override;
};
