/*
 * Collects quads in parallel lists, where entry i of the vertices, normals and texture coordinates
 * describes the same corner, so each face must add four entries to all three. BuildBoxFace chooses
 * corners, picture orientation and normal by side, and CreateMesh copies the lists into a mesh.
 */
#include "world/BoxBuilder.h"

#include "engine/mesh/Color32.h"

void BoxBuilder::Clear() {
  _indices.clear();
  _vertices.clear();
  _normals.clear();
  _uvCoords.clear();
}

void BoxBuilder::AddFaceIndices() {
  const auto n = static_cast<uint32_t>(_vertices.size());
  _indices.insert(_indices.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
}

void BoxBuilder::BuildBoxFace(const glm::vec3& a, const glm::vec3& b, const engine::Rect& uvRect, bool uvFlip,
                              BoxSide side) {
  const int s = static_cast<int>(side);
  if (s < 0 || s > 5) return;
  const std::array<glm::vec3, 4> corners[6] = {
      {{{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}},  // Front
      {{{a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}}},  // Back
      {{{b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}}},  // Right
      {{{a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z}}},  // Left
      {{{a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}}},  // Top
      {{{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}},  // Bottom
  };
  // Texture corners A (xMin, yMin), B (xMax, yMin), C (xMax, yMax), D (xMin, yMax) per vertex.
  enum { A, B, C, D };
  // Indexed by side, flip and vertex. The first Front vertex (a.x, a.y, b.z) takes A, the xMin
  // corner, when unflipped and B, the xMax corner, when flipped. The columns follow the corner
  // order above, so the two tables must change together.
  static constexpr int UV[6][2][4] = {
      {{A, B, C, D}, {B, A, D, C}},  // Front
      {{A, D, C, B}, {B, C, D, A}},  // Back
      {{B, C, D, A}, {A, D, C, B}},  // Right
      {{B, C, D, A}, {A, D, C, B}},  // Left
      {{C, B, A, D}, {D, A, B, C}},  // Top
      {{A, B, C, D}, {D, C, B, A}},  // Bottom
  };
  const glm::vec2 uvCorners[4] = {{uvRect.xMin(), uvRect.yMin()},
                                  {uvRect.xMax(), uvRect.yMin()},
                                  {uvRect.xMax(), uvRect.yMax()},
                                  {uvRect.xMin(), uvRect.yMax()}};

  // Must come before the vertices are added: with 4 stored it writes 4, 5, 6, 4, 6, 7, the places
  // the new corners are about to fill.
  AddFaceIndices();
  for (const auto& v : corners[s]) _vertices.push_back(v);
  for (int i = 0; i < 4; ++i) _uvCoords.push_back(uvCorners[UV[s][uvFlip ? 1 : 0][i]]);
  for (int i = 0; i < 4; ++i) _normals.push_back(normals[s]);
  if (_doubleFace) CreateSecondFace();
}

void BoxBuilder::CreateSecondFace() {
  const size_t n = _vertices.size();
  if (n < 4) return;
  AddFaceIndices();
  for (size_t i = 0; i < 4; ++i) {
    // n was read before the loop, so j walks back through the original face while the lists grow:
    // with n = 4 it takes 3, 2, 1, 0. The reversed order turns the winding around.
    const size_t j = n - 1 - i;
    _vertices.push_back(_vertices[j]);
    _normals.push_back(-_normals[j]);
    _uvCoords.push_back(_uvCoords[j]);
  }
}

std::unique_ptr<engine::Mesh> BoxBuilder::CreateMesh() const {
  auto mesh = std::make_unique<engine::Mesh>();
  mesh->vertices = _vertices;
  mesh->normals = _normals;
  mesh->uv = _uvCoords;
  mesh->colors.assign(_vertices.size(), engine::Color32::White());
  mesh->subMeshCount(1);
  mesh->SetTriangles(_indices, 0);
  return mesh;
}
