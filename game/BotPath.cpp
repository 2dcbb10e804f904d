/*
 * Finds walking routes for bots over the block grid and tests straight lines for obstruction.
 * Positions become cells through StandCell, and Find searches breadth-first between cells, with
 * Passable, Holds and Standable deciding where a character fits. The map is held by reference and
 * must outlive the object, while its bounds are copied at construction.
 */
#include "game/BotPath.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <queue>

#include "world/Block.h"
#include "world/BlockFamily.h"
#include "world/CharacterCollider.h"
#include "world/MapData.h"
#include "world/MapPhysical.h"
#include "world/WorldMapMeta.h"

namespace {

// A thin upright probe in the middle of a cell, 0.2 to 0.8 above its floor: a cell that stops it is one a
// character cannot stand in.
class Probe : public CharacterCollider {
 public:
  Probe() : CharacterCollider(0.6f, 0.2f) {}
  glm::vec3 position() const override { return _at; }
  void position(const glm::vec3& p) override { _at = p; }
  void OnBlockContact(const glm::vec3&, const glm::vec3&) override {}
  glm::vec3 _at{0.f};
};

constexpr int MAX_VISITS = 400000;  // bounds the search on the largest built-in map

}  // namespace

BotPath::BotPath(const MapData& map) : _map(map) {
  // Without a map record both corners are the zero cell, which leaves a box of exactly one cell.
  _min = map.meta ? map.meta->realMinBlock : Vector3i{};
  _max = map.meta ? map.meta->realMaxBlock : Vector3i{};
}

bool BotPath::Inside(Vector3i p) const {
  return p.x >= _min.x && p.y >= _min.y && p.z >= _min.z && p.x <= _max.x && p.y <= _max.y && p.z <= _max.z;
}

bool BotPath::Passable(Vector3i p) const {
  // The space above the map's top is open within its columns, so a character can stand on the
  // highest blocks with its head outside. Beyond the sides or below the bottom nothing is
  // passable.
  if (p.y > _max.y && p.x >= _min.x && p.x <= _max.x && p.z >= _min.z && p.z <= _max.z) return true;
  if (!Inside(p)) return false;
  const DataBlock cell = _map.GetBlock(p);
  const Block* block = cell.block();
  if (block == nullptr || block->family() == BlockFamily::Fluid) return true;
  Probe probe;
  probe._at = glm::vec3(p) + glm::vec3(0.5f, 0.2f, 0.5f);
  return !block->GetContactBlockCharacter(p, cell, probe).has_value();
}

bool BotPath::Holds(Vector3i p) const {
  const Block* block = _map.GetBlock(p).block();
  return block != nullptr && block->family() == BlockFamily::Fluid;
}

// Two free cells for the body are needed, plus something solid below or fluid in the cell itself.
// At the lowest layer the cell below is outside the map and not passable, so it counts as ground.
bool BotPath::Standable(Vector3i p) const {
  return Passable(p) && Passable(p + Vector3i{0, 1, 0}) && (!Passable(p - Vector3i{0, 1, 0}) || Holds(p));
}

// x varies fastest, then z, then y. With 10 cells in x and 5 in z, the offset x 3, y 2, z 4 gives
// (2 * 5 + 4) * 10 + 3 = 143. Find reverses this with the same sizes, so both must change
// together.
int BotPath::Index(Vector3i p) const {
  const int sx = _max.x - _min.x + 1, sz = _max.z - _min.z + 1;
  return ((p.y - _min.y) * sz + (p.z - _min.z)) * sx + (p.x - _min.x);
}

std::optional<Vector3i> BotPath::StandCell(const glm::vec3& at) const {
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return std::nullopt;
  // The 0.1 lift absorbs feet resting slightly under a cell border: a height of 4.95 becomes 5.05
  // and selects cell 5, not 4.
  const glm::vec3 clamped = glm::clamp(at + glm::vec3(0.f, 0.1f, 0.f), glm::vec3(_min), glm::vec3(_max));
  Vector3i cell = Vector3i::Floor(clamped);
  for (int down = 0; down < 4 && cell.y >= _min.y; ++down, cell.y -= 1)
    if (Standable(cell)) return cell;
  return std::nullopt;
}

std::vector<Vector3i> BotPath::Find(Vector3i from, Vector3i to) const {
  if (!Inside(from) || !Inside(to)) return {};
  const int sx = _max.x - _min.x + 1, sy = _max.y - _min.y + 1, sz = _max.z - _min.z + 1;
  // -2 marks a cell not reached yet, -1 the start, and other values the index of the cell it was
  // reached from.
  std::vector<int> parent(size_t(sx) * size_t(sy) * size_t(sz), -2);
  std::queue<Vector3i> open;
  auto visit = [&](Vector3i p, int from_) {
    if (!Inside(p)) return;
    int& slot = parent[size_t(Index(p))];
    if (slot != -2) return;
    slot = from_;
    open.push(p);
  };
  visit(from, -1);
  const Vector3i sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  std::optional<Vector3i> best;
  int bestDistance = 1 << 30;
  for (int visits = 0; !open.empty() && visits < MAX_VISITS; ++visits) {
    const Vector3i p = open.front();
    open.pop();
    const Vector3i d = p - to;
    // Height differences weigh four times as much, so a cell on the wrong floor ranks behind one a
    // little further away on the right floor.
    const int distance = d.x * d.x + d.y * d.y * 4 + d.z * d.z;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = p;
      if (distance == 0) break;
    }
    const int here = Index(p);
    // In fluid a bot may rise one cell straight up; elsewhere height is gained only by the side
    // step below.
    if (Holds(p) && Standable(p + Vector3i{0, 1, 0})) visit(p + Vector3i{0, 1, 0}, here);
    for (const Vector3i side : sides) {
      const Vector3i n = p + side;
      // Climbing one block needs a third free cell above the current one, because the head passes
      // through it before moving sideways.
      if (Passable(p + Vector3i{0, 2, 0}) && Standable(n + Vector3i{0, 1, 0}))
        visit(n + Vector3i{0, 1, 0}, here);
      if (!Passable(n) || !Passable(n + Vector3i{0, 1, 0})) continue;
      // Walking level and dropping off an edge are one case: the scan goes down from the neighbour
      // and takes the first cell that can be stood in. The depth of the drop is not limited.
      for (Vector3i down = n; down.y >= _min.y && Passable(down); down.y -= 1)
        if (Standable(down)) {
          visit(down, here);
          break;
        }
    }
  }
  // Only a way that ends near the target counts: within a few cells.
  if (!best || bestDistance > 4 * 4 * 2) return {};
  std::vector<Vector3i> route;
  // The walk back stops at the start without adding it, so the route begins with the first step
  // and is empty when the start itself is the best cell.
  for (int at = Index(*best); at >= 0 && parent[size_t(at)] != -1; at = parent[size_t(at)]) {
    const int x = at % sx, z = (at / sx) % sz, y = at / (sx * sz);
    route.push_back(Vector3i{x + _min.x, y + _min.y, z + _min.z});
  }
  return {route.rbegin(), route.rend()};
}

bool BotPath::ClearLine(const glm::vec3& from, const glm::vec3& to) const {
  const glm::vec3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (!std::isfinite(length)) return false;
  // Points this close have no usable direction for a ray and count as clear.
  if (length < 1e-4f) return true;
  // The test a shot makes: block shapes, not whole cells (a ladder or a pane stops only what crosses it).
  const std::optional<Raycast> hit = MapPhysical::CheckBlockRaycast(_map, engine::Ray(from, d), length);
  // A block hit at or beyond the target does not obstruct it.
  return !hit || glm::distance(hit->position, from) >= length;
}
