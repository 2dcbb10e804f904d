/*
 * Turns one template of quads into four ready face sets at registration, then draws a cell by
 * picking the set its category names. InitBlock must run before any Build, because BuildFaces only
 * reads allDirectionsFaces. The position of a face within its set matters throughout: it selects
 * the atlas rectangle, the normal and the texture axes.
 */
#include "blocks/WallObjectBlock.h"

#include <algorithm>
#include <utility>

#include "world/Box.h"
#include "world/MeshBuilder.h"

Block* WallObjectBlock::InitBlock(const AtlasRectangles&) {
  for (int d = 0; d < SIDE_COUNT; ++d) {
    // A fresh template is taken for each direction because the turn changes the quads in place.
    std::vector<QuadFace> faces = templateFaces();
    std::vector<QuadFace> placed = faces;
    for (QuadFace& q : faces) {
      q.TransferDirection(static_cast<BlockDirection>(d));
      // Filed under the side the quad names after its turn, so that index j means side j again.
      // Writing to a second vector keeps faces still waiting to be turned from being overwritten.
      placed[static_cast<int>(q.cubeSide)] = q;
    }
    for (QuadFace& q : placed) q.ToVerticesAndIndices();
    allDirectionsFaces[d] = std::move(placed);
  }
  // Directions run FORWARD, RIGHT, BACKWARD, LEFT; categories +z, -z, +x, -x.
  std::swap(allDirectionsFaces[1], allDirectionsFaces[2]);
  return this;
}

DataBlock WallObjectBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  // For example, 4 gives category 2 (+x), while 7 would give 5 and is held to 3.
  cell.category(std::clamp((data & 7) - 2, 0, SIDE_COUNT - 1));
  return cell;
}

int WallObjectBlock::SideOf(DataBlock data) {
  return std::min(data.category(), SIDE_COUNT - 1);
}

void WallObjectBlock::BuildFaces(MeshBuilder& builder, const BlockInstance& instance,
                                 bool stretchWallFaces) const {
  if (_blockMetas.empty()) return;
  const BlockMeta& meta = _blockMetas[0];
  const int side = SideOf(instance.data);
  const std::vector<QuadFace>& set = allDirectionsFaces[side];
  const glm::vec3 p = instance.localPos;
  // The sides parallel to the wall: Front and Back for +z and -z, Right and Left for +x and -x.
  const bool alongZ = side < 2;
  for (int j = 0; j < static_cast<int>(set.size()) && j < 6; ++j) {
    const QuadFace& q = set[j];
    // Empty sides are skipped, and only quads pass, since the topology entry below records four
    // vertices.
    if (!q.needToDraw() || q.vertices.size() != 4) continue;
    const engine::Rect& rect = meta.faces[j];
    builder.AddFaceIndices(meta.material);
    builder.AddFaceNormal(Box::normals[j]);
    const bool parallel = alongZ ? j < 2 : (j == 2 || j == 3);
    if (stretchWallFaces && parallel) {
      builder.AddVertices(q.vertices, p);
      builder.AddTexCoords(rect);
    } else {
      // Texture coordinates come from the vertex before p is added, so they are cell fractions: on
      // side 0 a vertex at x 0.25, y 0.5 samples a quarter across and halfway up. A narrow face
      // thus shows a matching strip of the tile instead of the whole tile squeezed.
      for (const glm::vec3& v : q.vertices) {
        builder.AddVertex(v + p);
        const glm::vec2 uv = j < 2 ? glm::vec2(v.x, v.y) : j < 4 ? glm::vec2(v.z, v.y) : glm::vec2(v.x, v.z);
        builder.AddTexCoord(uv, rect);
      }
    }
    builder.topology.emplace_back(instance.localPos, static_cast<BlockTopologyType>(j), 4, true);
  }
}

void WallObjectBlock::Build(MeshBuilder& builder, BlockInstance& instance) const {
  BuildFaces(builder, instance, true);
}

std::optional<Raycast> WallObjectBlock::GetIntersectionOfRay(const MapData&, Vector3i, DataBlock,
                                                             const engine::Ray&) const {
  return std::nullopt;
}

std::optional<Contact> WallObjectBlock::GetContactBlockCharacter(Vector3i, DataBlock,
                                                                 const CharacterCollider&) const {
  return std::nullopt;
}

bool WallObjectBlock::IsSolid() const {
  return true;
}

bool WallObjectBlock::IsAlpha() const {
  return true;
}
