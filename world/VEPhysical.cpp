/*
 * Resolves one shot into at most one callback, for a block or for a player. The block hit is found
 * first and held back, then the players are filtered and sorted by distance, and the nearer of the
 * two hits is reported. The return value does not depend on whether a callback was supplied.
 */
#include "world/VEPhysical.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "world/MapPhysical.h"
#include "world/MapsManager.h"

namespace {

float SqrDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

}  // namespace

bool VEPhysical::CheckSegementRaycast(const engine::Segment& segment, const IShotTarget* owner,
                                      const WorldHit& onWorld, const EnemyHit& onEnemy) {
  const glm::vec3 direction = segment.direction();
  std::optional<Raycast> world;
  if (const MapData* map = MapsManager::activated) {
    world = MapPhysical::CheckBlockRaycast(*map, engine::Ray(segment.start, direction), segment.length());
  }
  const bool hitWorld = world && world->isRaycasted;
  const auto reportWorld = [&] {
    if (onWorld) onWorld(*world);
    return true;
  };

  std::vector<IShotTarget*> candidates;
  if (owner != nullptr && players != nullptr) {
    const int ownerTeam = owner->teamId();
    candidates = players->GetPlayersWhere([&](const IShotTarget& p) {
      return p.teamId() != ownerTeam && !p.isBeProtected() && p.TestIntersectedWithSegments(segment);
    });
    // Ordered by player position, not by hit point; the stable sort keeps the registry's order for
    // players equally far away.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const IShotTarget* a, const IShotTarget* b) {
      return SqrDistance(segment.start, a->position()) < SqrDistance(segment.start, b->position());
    });
  }
  if (candidates.empty()) return hitWorld && reportWorld();

  // Only the nearest candidate is tried.
  IShotTarget& nearest = *candidates.front();
  glm::vec3 point(0.0f);
  bool isHead = false;
  const bool found = nearest.FindIntersectedWithSegments(segment, point, isHead);
  // Squared distances are enough for comparing: a player hit at 4 (16) beats a block at 5 (25),
  // and a tie goes to the player.
  if (found &&
      (!hitWorld || SqrDistance(segment.start, point) <= SqrDistance(segment.start, world->position))) {
    if (onEnemy) onEnemy(nearest, isHead, point, -direction);
    return true;
  }
  return hitWorld && reportWorld();
}
