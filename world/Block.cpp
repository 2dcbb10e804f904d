#include "world/Block.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/geometry/Intersection.h"
#include "world/CharacterCollider.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/WorldPosition.h"

void Block::Build(MeshBuilder& builder, const MapData& mapData, Vector3i pos, int category) const {
  BlockInstance instance;
  instance.mapData = &mapData;
  // Full ints are checked before narrowing, so a position off the grid never finds another chunk.
  instance.chunk = mapData.grid.Get(pos.x >> 4, pos.y >> 4, pos.z >> 4);
  instance.localPos = WorldPosition::ToLocalPosition(pos);
  instance.index = instance.localPos.ToIndex();
  instance.data = DataBlock(id, 0);
  instance.data.category(category);
  instance.forceBuild = true;
  Build(builder, instance);
}

bool Block::CanCreateBlock(Vector3i) const {
  return true;
}
void Block::OnBlockCreate(Vector3i, BlockDirection) const {}
void Block::OnBlockDestroy(Vector3i) const {}
void Block::OnNeighborBlockChanged(Vector3i, Vector3i) const {}

void Block::GetBoundingFrame(Vector3i cell, glm::vec3& centerPos, glm::vec3& dimension) const {
  centerPos = glm::vec3(cell) + glm::vec3(0.5f);
  dimension = glm::vec3(0.501f);
}

int Block::LightStep() const {
  return 2;
}
float Block::Solidness() const {
  return 100.0f;
}
int Block::Glow() const {
  return 1;
}
bool Block::IsAlpha() const {
  return !_blockMetas.empty() && _blockMetas.front().material != BlockMaterial::Diffuse;
}
bool Block::IsHiddenWhenEnclosed() const {
  return false;
}
BlockFamily Block::family() const {
  return BlockFamily::Other;
}

int Block::GetBlockMetaIndex(const BlockInstance& instance) const {
  const int category = instance.data.category();
  return category < static_cast<int>(_blockMetas.size()) ? category : 0;
}

engine::Rect Block::CutOutFace(const engine::Rect& face, const engine::Rect& region) {
  return {face.x + region.x * face.width, face.y + region.y * face.height, region.width * face.width,
          region.height * face.height};
}

std::optional<Contact> Block::GetContactBlockCharacter(const glm::vec3& boxMin, const glm::vec3& boxMax,
                                                       const CharacterCollider& collider) {
  const float r = collider.radius;
  const glm::vec3 foot = collider.position();
  const glm::vec3 bottom = foot + collider.bottomPosition;
  const glm::vec3 top = foot + collider.topPosition;
  // The point of the axis at the height of the box's top, held within the axis.
  const glm::vec3 axis(bottom.x, glm::min(glm::max(boxMax.y, bottom.y), top.y), bottom.z);
  const glm::vec3 boxPoint = glm::max(glm::min(axis, boxMax), boxMin);
  const glm::vec3 d = boxPoint - axis;
  const float sq = glm::dot(d, d);
  if (sq >= r * r) return std::nullopt;
  if (sq > 0.0f) return Contact(boxPoint, axis + d / std::sqrt(sq) * r);

  // The axis point is on or inside the box (a fast fall can sink the capsule's axis into a floor in one
  // step). There is no nearest direction to push along, so leave through the face of least penetration of
  // the axis, with the whole radius on top: the top face first on ties, so a floor holds.
  struct Exit {
    float depth;
    glm::vec3 outward;
    glm::vec3 facePoint;
  };
  const Exit exits[] = {
      {boxMax.y - bottom.y, {0, 1, 0}, {axis.x, boxMax.y, axis.z}},
      {boxMax.x - axis.x, {1, 0, 0}, {boxMax.x, axis.y, axis.z}},
      {axis.x - boxMin.x, {-1, 0, 0}, {boxMin.x, axis.y, axis.z}},
      {boxMax.z - axis.z, {0, 0, 1}, {axis.x, axis.y, boxMax.z}},
      {axis.z - boxMin.z, {0, 0, -1}, {axis.x, axis.y, boxMin.z}},
      {top.y - boxMin.y, {0, -1, 0}, {axis.x, boxMin.y, axis.z}},
  };
  const Exit* best = &exits[0];
  for (const Exit& e : exits)
    if (e.depth < best->depth) best = &e;
  // delta = outward * (depth + r): the move that puts the capsule's surface on the face.
  return Contact(best->facePoint, best->facePoint - best->outward * (best->depth + r));
}

std::optional<Raycast> Block::GetIntersectionOfRay(const engine::AABB& box, const engine::Ray& ray) {
  const auto hit = engine::Intersection::RayBox(ray, box);
  if (!hit) return std::nullopt;
  const glm::vec3& p = hit->point;
  if (hit->startInside) {
    // Only a start on the boundary meets a face; strictly inside there is no entry.
    if (p.x == box.min.x) return Raycast(p, {-1, 0, 0});
    if (p.x == box.max.x) return Raycast(p, {1, 0, 0});
    if (p.z == box.min.z) return Raycast(p, {0, 0, -1});
    if (p.z == box.max.z) return Raycast(p, {0, 0, 1});
    if (p.y == box.min.y) return Raycast(p, {0, -1, 0});
    if (p.y == box.max.y) return Raycast(p, {0, 1, 0});
    return std::nullopt;
  }
  // The face whose planes set the entry, x before z before y on an edge or corner; exact, unlike comparing
  // the rounded entry point with the bounds.
  glm::vec3 n(0.0f);
  if (hit->entryAxes & engine::BoxHit::AXIS_X)
    n.x = ray.direction.x > 0.0f ? -1.0f : 1.0f;
  else if (hit->entryAxes & engine::BoxHit::AXIS_Z)
    n.z = ray.direction.z > 0.0f ? -1.0f : 1.0f;
  else
    n.y = ray.direction.y > 0.0f ? -1.0f : 1.0f;
  return Raycast(p, n);
}
