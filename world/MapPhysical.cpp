/*
 * Answers ray and contact queries by looking at single grid cells. The ray queries share one
 * walker and differ in the callback they give it, which returns true to stop at a cell and false
 * to go on; two of them then test the cell's unit cube to learn which face was entered. Character
 * resolution instead scans the cells around the capsule, picks one contact per pass and moves the
 * collider by it. Cells outside the grid read as empty, so no query has to treat the border
 * specially.
 */
#include "world/MapPhysical.h"

#include <algorithm>
#include <cmath>

#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/GridWalk.h"

namespace {

engine::AABB UnitCube(Vector3i cell) {
  const glm::vec3 min(cell);
  return {min, min + glm::vec3(1.0f)};
}

// The step toward the neighbour across a unit-cube face, in the order left, right, forward, back, up, down.
std::optional<Vector3i> FaceStep(const glm::vec3& n) {
  const Vector3i steps[6] = {Vector3i::left, Vector3i::right, Vector3i::forward,
                             Vector3i::back, Vector3i::up,    Vector3i::down};
  // Compared exactly, so only a pure axis normal matches; a slanted or zero one yields no step.
  for (const Vector3i& s : steps) {
    if (n == glm::vec3(s)) return s;
  }
  return std::nullopt;
}

// floor (or ceil) of v, held within -1..size so that the cast stays defined and the loop short.
int CellSpan(float v, int size, bool up) {
  // With size 1024, a floor of -4 is held to -1 and 2000 to 1024. Both ends lie just outside the
  // grid, where GetBlock returns the empty cell.
  const float c = std::clamp(up ? std::ceil(v) : std::floor(v), -1.0f, static_cast<float>(size));
  return static_cast<int>(c);
}

}  // namespace

std::optional<Raycast> MapPhysical::CheckBlockRaycast(const MapData& map, const engine::Ray& ray,
                                                      float distance) {
  std::optional<Raycast> result;
  GridWalk::Run(map, ray.origin, ray.direction, distance, [&](Vector3i cell, DataBlock data) {
    if (data.IsEmpty() || data.blockId == BARRIER_ID) return false;
    const Block* type = data.block();
    if (type == nullptr || type->family() == BlockFamily::Fluid) return false;
    std::optional<Raycast> hit = type->GetIntersectionOfRay(map, cell, data, ray);
    // A ray can cross a cell and miss a shape that fills only part of it, so a miss lets the walk
    // go on to the next cell.
    if (!hit || !hit->isRaycasted) return false;
    hit->dataBlock = data;
    result = hit;
    return true;
  });
  return result;
}

bool MapPhysical::CheckBlockRaycast(const MapData& map, const engine::Ray& ray, float distance,
                                    Vector3i& cell) {
  return GridWalk::Run(map, ray.origin, ray.direction, distance, [&](Vector3i at, DataBlock data) {
    if (data.IsEmpty()) return false;
    const Block* type = data.block();
    // An unregistered id counts as Other and so stops the ray here, whereas the overload with
    // shape tests passes it.
    const BlockFamily family = type ? type->family() : BlockFamily::Other;
    if (family == BlockFamily::Sign || family == BlockFamily::Fluid) return false;
    cell = at;
    return true;
  });
}

std::optional<Vector3i> MapPhysical::CheckBlockRaycastDirectly(const MapData& map, const engine::Ray& ray,
                                                               float distance) {
  std::optional<Vector3i> result;
  GridWalk::Run(map, ray.origin, ray.direction, distance, [&](Vector3i cell, DataBlock data) {
    if (data.IsEmpty() || data.block() == nullptr) return false;
    result = cell;
    return true;
  });
  return result;
}

std::optional<Vector3i> MapPhysical::CheckBlockRaycastNeighborly(const MapData& map, const engine::Ray& ray,
                                                                 float distance, Vector3i& cell) {
  const std::optional<Vector3i> found = CheckBlockRaycastDirectly(map, ray, distance);
  if (!found) return std::nullopt;
  // Written before the face test, so the caller's cell is set even when the function then returns
  // nothing.
  cell = *found;
  // Tests the full cube and not the block's own shape, so a partial block still gives one of the
  // six faces.
  const std::optional<Raycast> hit = Block::GetIntersectionOfRay(UnitCube(cell), ray);
  if (!hit || !hit->isRaycasted) return std::nullopt;
  const std::optional<Vector3i> step = FaceStep(hit->normal);
  if (!step) return std::nullopt;
  // A ray entering cell (5, 3, 5) through its top gives (5, 4, 5). The result is not checked
  // against the grid and may lie outside it.
  return cell + *step;
}

std::optional<glm::vec3> MapPhysical::GetRaycastHitNormal(const MapData& map, const engine::Ray& ray,
                                                          Vector3i cell) {
  // Covers a cell outside the grid too, since that reads as empty.
  const DataBlock data = map.GetBlock(cell);
  if (data.IsEmpty() || data.block() == nullptr) return std::nullopt;
  const std::optional<Raycast> hit = Block::GetIntersectionOfRay(UnitCube(cell), ray);
  if (!hit || !hit->isRaycasted) return std::nullopt;
  return hit->normal;
}

std::optional<Contact> MapPhysical::CheckCollisionWithCharacter(const MapData&, Vector3i cell,
                                                                const CharacterCollider& collider) {
  const glm::vec3 min(cell);
  return Block::GetContactBlockCharacter(min, min + glm::vec3(1.0f), collider);
}

void MapPhysical::CheckCollisionWithCharacter(const MapData& map, CharacterCollider& collider) {
  const float r = collider.radius;
  const float h = collider.height;
  // A radius or height that is not finite would leave the cell span below without meaning.
  if (!std::isfinite(r) || !std::isfinite(h)) return;
  for (int pass = 0; pass < RESOLVE_PASSES; ++pass) {
    // Read again on each pass, because the previous pass may have moved the character and changed
    // which cells it overlaps.
    glm::vec3 p = collider.position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    // Cells outside the grid are never solid, so the span is held to the grid (and to ints).
    const int x0 = CellSpan(p.x - r, MapData::X_SIZE, false), x1 = CellSpan(p.x + r, MapData::X_SIZE, true);
    const int y0 = CellSpan(p.y, MapData::Y_SIZE, false), y1 = CellSpan(p.y + h, MapData::Y_SIZE, true);
    const int z0 = CellSpan(p.z - r, MapData::Z_SIZE, false), z1 = CellSpan(p.z + r, MapData::Z_SIZE, true);
    std::optional<Contact> best;
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        for (int z = z0; z <= z1; ++z) {
          const DataBlock data = map.GetBlock(x, y, z);
          if (!data.IsSolid()) continue;
          const std::optional<Contact> c = data.block()->GetContactBlockCharacter({x, y, z}, data, collider);
          // A contact of zero length gives no push and no direction, so it must not become the
          // chosen one.
          if (!c || c->sqrDistance() == 0.0f) continue;
          best = best ? Contact::Max(*best, *c) : *c;
        }
      }
    }
    if (!best) continue;
    Contact c = *best;
    // Taken before the capsule point may be changed below, so the collider is told the direction
    // of the original contact even when the move becomes a lift.
    const glm::vec3 n = c.normal();
    // With the feet at y 10, a block point at 10.5 is lifted onto, as 0.5 <= 0.55; one at 10.8
    // keeps the contact's own push. Points below the feet give a negative difference and take the
    // lift as well.
    if (c.blockPoint.y - p.y <= STEP_HEIGHT) {
      // Lift onto the edge: the push becomes vertical, to the lower sphere's point below the block point.
      const glm::vec3 b = p + collider.bottomPosition;
      const float dx = b.x - c.blockPoint.x, dz = b.z - c.blockPoint.z;
      // For r = 0.5, dx = 0.3 and dz = 0 this is sqrt(0.25 - 0.09) = 0.4. The max keeps the root
      // defined when the block point lies outside the sphere's horizontal reach.
      const float below = std::sqrt(std::max(0.0f, r * r - dx * dx - dz * dz));
      c.capsulePoint = glm::vec3(c.blockPoint.x, b.y - below, c.blockPoint.z);
    }
    p += c.delta();
    // Stored before the contact is reported, so the collider already has its new position when
    // OnBlockContact runs.
    collider.position(p);
    collider.OnBlockContact(c.capsulePoint, n);
  }
}
