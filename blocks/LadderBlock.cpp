/*
 * Gives the ladder its touch box, chosen by side and shifted to the cell, and its template faces,
 * laid out for the wall at z = 1.
 */
#include "blocks/LadderBlock.h"

std::optional<Contact> LadderBlock::GetContactBlockCharacter(Vector3i cell, DataBlock data,
                                                             const CharacterCollider& collider) const {
  // Indexed by side: 0 is high z, 1 low z, 2 high x, 3 low x. SideOf must stay within 0 to 3.
  static constexpr glm::vec3 MIN[4] = {{0, 0.3f, 0.9f}, {0, 0.3f, 0}, {0.9f, 0.3f, 0}, {0, 0.3f, 0}};
  static constexpr glm::vec3 MAX[4] = {{1, 0.7f, 1}, {1, 0.7f, 0.1f}, {1, 0.7f, 1}, {0.1f, 0.7f, 1}};
  const int side = SideOf(data);
  const glm::vec3 at(cell);
  return Block::GetContactBlockCharacter(MIN[side] + at, MAX[side] + at, collider);
}

std::vector<QuadFace> LadderBlock::templateFaces() const {
  constexpr float Z = 0.96875f;
  // Only Front and Back have an area; the other four collapse to lines because every corner shares
  // Z.
  return {
      QuadFace({1, 0, Z}, {0, 1, Z}, CubeSide::Front), QuadFace({0, 0, Z}, {1, 1, Z}, CubeSide::Back),
      QuadFace({1, 0, Z}, {1, 1, Z}, CubeSide::Right), QuadFace({0, 0, Z}, {0, 1, Z}, CubeSide::Left),
      QuadFace({1, 1, Z}, {0, 1, Z}, CubeSide::Top),   QuadFace({0, 0, Z}, {1, 0, Z}, CubeSide::Bottom),
  };
}
