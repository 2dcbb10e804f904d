/*
 * Tells whether the body overlaps a ladder cell and moves it along the ladder. A step starts from
 * the velocity held by the shared collider, so speed gained under another motor carries over and
 * is braked here.
 */
#include "players/CharacterMotorLaddering.h"

#include <cmath>

#include "blocks/LadderBlock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "players/CharacterColliderComponent.h"
#include "players/MotorMath.h"
#include "world/MapData.h"

void CharacterMotorLaddering::InitVEComponent() {
  VEComponent::InitVEComponent();
  _character = _sceneObject->GetComponent<CharacterColliderComponent>();
  SetEnabled(false);
}

bool CharacterMotorLaddering::IsOnLadder() const {
  if (_character == nullptr) return false;
  const MapData* map = _character->mapData();
  if (map == nullptr) return false;
  const glm::vec3 p = _character->position();
  // A body 1.8 tall with its feet at 64.3 covers the cells 64 to 66.
  const float bottom = std::floor(p.y), top = std::floor(p.y + _character->height);
  // Far outside the grid every cell is empty; the bounds also keep the casts in range.
  if (!std::isfinite(bottom) || !std::isfinite(top) || std::abs(p.x) > 1e6f || std::abs(p.z) > 1e6f ||
      bottom > MapData::Y_SIZE || top < 0.0f)
    return false;
  // floor comes before the cast: x = -0.5 lies in cell -1, while a bare cast would give 0.
  const int x = static_cast<int>(std::floor(p.x)), z = static_cast<int>(std::floor(p.z));
  for (int y = static_cast<int>(std::max(bottom, 0.0f)); y <= static_cast<int>(top); ++y) {
    const Block* block = map->GetBlock(x, y, z).block();
    if (block != nullptr && dynamic_cast<const LadderBlock*>(block) != nullptr) return true;
  }
  return false;
}

void CharacterMotorLaddering::DoPhysicsStep(float stepLength) {
  if (_character == nullptr) return;
  glm::vec3 v = _character->velocity;
  glm::vec3 target = inputMoveDirection * moveSpeed;
  if (inputMoveDirection != glm::vec3(0.0f)) {
    target.x *= 0.5f;
    target.z *= 0.5f;
    // Looking up is a negative pitch, so the two minus signs give +1.3, a climb.
    target.y = -CLIMB_SPEED * MotorMath::Sign(onLadderFaceDir);
  }
  // A step of 0.02 s allows a change of 0.1, so the body eases to a stop.
  v = MotorMath::MoveTowards(v, target, ACCELERATION * stepLength);
  _character->Move(v * stepLength, stepLength);
}

void CharacterMotorLaddering::FixedUpdate() {
  DoPhysicsStep(engine::Time::deltaTime());
}
