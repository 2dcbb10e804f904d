#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/geometry/Rect.h"
#include "engine/mesh/Mesh.h"
#include "world/BoxSide.h"

// A small single-material mesh builder for models outside the chunk meshes (box-model characters,
// paintings, tracers, extruded items): one box face at a time with a texture rectangle, optionally with a
// mirrored back face.
class BoxBuilder {
 public:
  static const std::array<glm::vec3, 6> normals;

  explicit BoxBuilder(bool doubleFace) : _doubleFace(doubleFace) {}

  bool _doubleFace;
  std::vector<uint32_t> _indices;
  std::vector<glm::vec3> _vertices;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec2> _uvCoords;

  void Clear();
  // Appends one face of the box min..max, wound to face outward; uvFlip mirrors the picture in u (in v on
  // Bottom). A side outside the six adds nothing.
  void BuildBoxFace(const glm::vec3& min, const glm::vec3& max, const engine::Rect& uvRect, bool uvFlip,
                    BoxSide side);
  // Appends n, n+1, n+2, n, n+2, n+3 for the current vertex count n.
  void AddFaceIndices();
  // Appends the last face again in reverse order with negated normals: the same picture, facing back.
  void CreateSecondFace();
  // A new mesh of everything added: one sub-mesh, opaque white vertex colours. The lists stay filled.
  std::unique_ptr<engine::Mesh> CreateMesh() const;
};

inline constexpr std::array<glm::vec3, 6> BoxBuilder::normals{
    {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}};
