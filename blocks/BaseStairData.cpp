/*
 * Prepares sixteen face sets for one stair shape and answers the mesh, contact and ray requests of
 * its cells. Init takes template faces, flips or mirrors them, turns them and has each face work
 * out its vertices; Build later picks the set that fits the cell and copies its visible sides into
 * the mesh. Contact and ray queries leave the faces alone: they test the half slab and the derived
 * shape's raised boxes, then combine both results. Init must come before Build, because the tables
 * start out empty.
 */
#include "blocks/BaseStairData.h"

#include <glm/common.hpp>

#include "blocks/CellBox.h"
#include "world/Block.h"
#include "world/BlockDirectionUtils.h"
#include "world/CharacterCollider.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"

namespace {

// Entry d must be the direction whose number is d, because Init fills row d from it and GetFaceSet
// picks the row by the direction's number.
constexpr BlockDirection DIRECTIONS[4] = {BlockDirection::FORWARD, BlockDirection::RIGHT,
                                          BlockDirection::BACKWARD, BlockDirection::LEFT};

// The faces are held by unique_ptr, so a set can only be moved: it comes in by value, its faces
// are changed in place, and it goes back to the caller.
template <class F>
BaseStairData::FaceSet ForEachFace(BaseStairData::FaceSet raw, F f) {
  for (auto& list : raw)
    for (auto& face : list) f(*face);
  return raw;
}

}  // namespace

BaseStairData& BaseStairData::Init() {
  // Every table entry asks for template faces of its own, since the steps change faces in place
  // and the table then owns them.
  for (int d = 0; d < 4; ++d) {
    const BlockDirection dir = DIRECTIONS[d];
    upwardsRightStairs[d] = CalcVerticesAndIndices(TransferDirection(templateFaces(), dir));
    // Mirroring comes before turning because it works across x = 0.5 of the template frame. After
    // a turn to the right it would swap the stair's front and back instead.
    upwardsLeftStairs[d] = CalcVerticesAndIndices(TransferDirection(TransferRightLeft(templateFaces()), dir));
    downwardRightStaris[d] =
        CalcVerticesAndIndices(TransferDirection(TransferTopBottom(templateFaces()), dir));
    downwardLeftStaris[d] =
        CalcVerticesAndIndices(TransferDirection(TransferRightLeft(TransferTopBottom(templateFaces())), dir));
  }
  return *this;
}

BaseStairData::FaceSet BaseStairData::ResortStairFaces(FaceSet rawFaces) {
  // Each face goes by its own side, which is the side of its list's first face for every template.
  FaceSet out;
  // After a turn or flip the old list number says nothing: a face from list 0 whose side has
  // become 2 moves to out[2]. The input lists are left with empty pointers.
  for (auto& list : rawFaces)
    for (auto& face : list) out[static_cast<int>(face->cubeSide)].push_back(std::move(face));
  return out;
}

BaseStairData::FaceSet BaseStairData::TransferDirection(FaceSet raw, BlockDirection dir) {
  return ResortStairFaces(ForEachFace(std::move(raw), [dir](StairFace& f) { f.TransferDirection(dir); }));
}

BaseStairData::FaceSet BaseStairData::TransferTopBottom(FaceSet raw) {
  return ResortStairFaces(ForEachFace(std::move(raw), [](StairFace& f) { f.TransferUpsideDown(); }));
}

BaseStairData::FaceSet BaseStairData::TransferRightLeft(FaceSet raw) {
  return ResortStairFaces(ForEachFace(std::move(raw), [](StairFace& f) { f.TransferRightLeft(); }));
}

// The last step for each table entry, so vertices come from faces already flipped, mirrored and
// turned.
BaseStairData::FaceSet BaseStairData::CalcVerticesAndIndices(FaceSet raw) {
  return ForEachFace(std::move(raw), [](StairFace& f) { f.ToVerticesAndIndices(); });
}

const BaseStairData::FaceSet& BaseStairData::GetFaceSet(DataBlock blockData, bool mirror) const {
  // The direction has two bits, so it always names a row.
  const int d = static_cast<int>(blockData.direction()) & 3;
  // Zero means upright and any other value upside down. HalfBox and RaisedBox split the same way,
  // which keeps the mesh and the collision shape in step.
  if (blockData.blockData1() == 0) return mirror ? upwardsLeftStairs[d] : upwardsRightStairs[d];
  return mirror ? downwardLeftStaris[d] : downwardRightStaris[d];
}

Box BaseStairData::HalfBox(DataBlock blockData) {
  return blockData.blockData1() == 0 ? Box({0, 0, 0}, {1, 0.5f, 1}) : Box({0, 0.5f, 0}, {1, 1, 1});
}

void BaseStairData::Build(MeshBuilder& builder, const BlockInstance& blockInstance,
                          const BlockMeta& blockMeta, bool mirror) const {
  const BlockDirection direction = blockInstance.data.direction();
  const FaceSet& faces = GetFaceSet(blockInstance.data, mirror);
  const engine::Rect& rect = blockMeta.faces[0];
  const glm::vec3 pos = blockInstance.localPos;
  for (int s = 0; s < 6; ++s) {
    const auto nowSide = static_cast<CubeSide>(s);
    // The sets are sorted by world side, while the visibility rule thinks in the template frame,
    // so the turn is undone here. Only the turn: an upside-down stair still has its tread on
    // Bottom, and a mirrored corner its inner riser on Left, as IsSideShown expects.
    const CubeSide actualSide = BlockDirectionUtils::InvTransformCubeSide(nowSide, direction);
    if (!IsFaceSideVisible(actualSide, nowSide, blockInstance, mirror)) continue;
    for (const auto& face : faces[s]) {
      // The relative indices as the builder takes them; a face has at most four triangles.
      std::array<int, 12> indices{};
      // Keeps the copy inside the array: a quad of two triangles passes 6 indices, and anything
      // past 12 would be left out.
      const size_t count = std::min(face->indices.size(), indices.size());
      for (size_t i = 0; i < count; ++i) indices[i] = static_cast<int>(face->indices[i]);
      builder.AddFaceIndices(std::span<const int>(indices.data(), count), blockMeta.material);
      for (const glm::vec3& v : face->vertices) {
        builder.AddVertex(pos + v);
        // Texture coordinates are the vertex's place within the cell, so a half-height face shows
        // the matching half of the tile instead of a squeezed whole one. The top and bottom also
        // pass the direction along.
        switch (face->cubeSide) {
          case CubeSide::Front:
          case CubeSide::Back:
            builder.AddTexCoord({v.x, v.y}, rect);
            break;
          case CubeSide::Right:
          case CubeSide::Left:
            builder.AddTexCoord({v.z, v.y}, rect);
            break;
          default:
            builder.AddTexCoord({v.x, v.z}, rect, direction);
        }
      }
      const int n = static_cast<int>(face->vertices.size());
      builder.AddNormals(Box::normals[static_cast<int>(face->cubeSide)], n);
      // The cast needs BlockTopologyType to number the six sides as CubeSide does.
      builder.topology.emplace_back(blockInstance.localPos, static_cast<BlockTopologyType>(face->cubeSide), n,
                                    true);
    }
  }
}

std::optional<Contact> BaseStairData::GetContactBlockCharacter(Vector3i blockPos, DataBlock blockData,
                                                               const CharacterCollider& character,
                                                               bool mirror) const {
  const MapData* map = character.mapData();
  // A character without a map leaves this null, and the derived shape receives it that way.
  const Block* stairBlock = map ? map->GetBlock(blockPos).block() : nullptr;
  const std::optional<Contact> c1 = CellBox::Touch(HalfBox(blockData), blockPos, character);
  const std::optional<Contact> c2 =
      GetOtherContactBlockCharacter(blockPos, blockData, stairBlock, character, mirror);
  return Contact::Max(c1, c2);
}

std::optional<Raycast> BaseStairData::GetIntersectionOfRay(const Block* stairBlock, Vector3i blockPos,
                                                           DataBlock blockData, const engine::Ray& ray,
                                                           bool mirror) const {
  const std::optional<Raycast> r1 = CellBox::Hit(HalfBox(blockData), blockPos, ray);
  // Both parts are tested even when the slab is hit, as the raised part may lie nearer along the
  // ray.
  const std::optional<Raycast> r2 = GetOtherIntersectionOfRay(stairBlock, blockPos, blockData, ray, mirror);
  return CellBox::Nearer(r1, r2, ray);
}

Box BaseStairData::RaisedBox(float minX, float minZ, float maxX, float maxZ, Vector3i blockPos,
                             DataBlock blockData, bool mirror) {
  // Mirroring swaps the roles of the two ends: x 0..0.5 becomes 0.5..1. The new minimum is held in
  // x0 because minX is still needed for the new maximum.
  if (mirror) {
    const float x0 = 1.0f - maxX;
    maxX = 1.0f - minX;
    minX = x0;
  }
  const float y0 = blockData.blockData1() == 0 ? 0.5f : 0.0f;
  const BlockDirection dir = blockData.direction();
  const glm::vec3 a = BlockDirectionUtils::TransformBlockVertex({minX, y0, minZ}, dir);
  const glm::vec3 b = BlockDirectionUtils::TransformBlockVertex({maxX, y0 + 0.5f, maxZ}, dir);
  // A turn can leave a's x or z above b's, so the corners are sorted again before they form a box.
  Box box(glm::min(a, b), glm::max(a, b));
  box.Add(glm::vec3(blockPos));
  return box;
}

bool BaseStairData::IsSideShown(CubeSide actualSide, CubeSide nowSide, const BlockInstance& blockInstance,
                                bool hasInnerRiser, bool mirror) {
  // Besides drawing lone cells in full, this guards the pointers used in the last line.
  if (blockInstance.chunk == nullptr || blockInstance.mapData == nullptr || blockInstance.forceBuild)
    return true;
  // For an upside-down, mirrored corner this gives tread Bottom and inner Left, so Front, Bottom
  // and Left are drawn regardless, while Back, Right and Top depend on the neighbour.
  const CubeSide tread = blockInstance.data.blockData1() == 0 ? CubeSide::Top : CubeSide::Bottom;
  const CubeSide inner = mirror ? CubeSide::Left : CubeSide::Right;
  if (actualSide == CubeSide::Front || actualSide == tread || (hasInnerRiser && actualSide == inner))
    return true;
  return blockInstance.chunk->GetAdjacentBlock(*blockInstance.mapData, blockInstance.index, nowSide)
      .IsAlpha();
}

// Expects a box already moved to the grid, as RaisedBox returns it; Hit does too.
std::optional<Contact> BaseStairData::Touch(const Box& box, const CharacterCollider& character) {
  return Block::GetContactBlockCharacter(box.min, box.max, character);
}

std::optional<Raycast> BaseStairData::Hit(const Box& box, const engine::Ray& ray) {
  return Block::GetIntersectionOfRay(box.ToAABB(), ray);
}
