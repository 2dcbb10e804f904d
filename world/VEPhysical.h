#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/geometry/Segment.h"
#include "world/IShotTarget.h"
#include "world/IShotTargetRegistry.h"
#include "world/Raycast.h"

// The shot query on the map shown now: a segment against the blocks and the players of other teams.
class VEPhysical {
 public:
  using WorldHit = std::function<void(const Raycast& hit)>;
  using EnemyHit = std::function<void(IShotTarget& player, bool isHead, const glm::vec3& point,
                                      const glm::vec3& reverseDirection)>;

  // The players the shot query may hit; set by the player registry, null while there is none.
  static inline const IShotTargetRegistry* players = nullptr;

  // True when the segment hit a block or an enemy. Without an owner no player is hit. The enemy nearest
  // to the segment's start is tried; its hit wins unless the block hit is strictly nearer.
  static bool CheckSegementRaycast(const engine::Segment& segment, const IShotTarget* owner,
                                   const WorldHit& onWorld, const EnemyHit& onEnemy);
};
