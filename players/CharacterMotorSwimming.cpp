/*
 * Moves the body through water: a step damps the vertical speed, steers, sinks, and with the rise
 * input held adds a lift that grows with immersion. The immersion is measured afresh from the map
 * cells above the feet, so no water state is kept between steps.
 */
#include "players/CharacterMotorSwimming.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "players/CharacterColliderComponent.h"
#include "world/MapData.h"

void CharacterMotorSwimming::InitVEComponent() {
  VEComponent::InitVEComponent();
  _character = _sceneObject->GetComponent<CharacterColliderComponent>();
  SetEnabled(false);
}

void CharacterMotorSwimming::ApplyMoving(glm::vec3& v) const {
  const glm::vec3 target = inputMoveDirection * _moveSpeed;
  glm::vec3 change = target - glm::vec3(v.x, 0.0f, v.z);
  const float length = glm::length(change);
  // Turning from -4 to 4 is a change of 8 and fits in one step; entering at -10 asks for 14, is
  // scaled to 8 and leaves -2.
  if (length > _maxAcceleration) change *= _maxAcceleration / length;
  v += change;
}

void CharacterMotorSwimming::ApplyGravity(glm::vec3& v, float stepLength) const {
  v.y -= _gravity * stepLength;
  v.y = std::max(v.y, -_maxFallSpeed);
}

void CharacterMotorSwimming::ApplyEmersion(glm::vec3& v, float stepLength, double time) const {
  const float level = GetImmersionLevel();
  const float wave = static_cast<float>((std::cos(3.0 * time) + 1.0) * 0.5);
  // Reaches its limit of 0.3 at a horizontal speed of 1.2. A motionless, fully immersed swimmer
  // gets a lift of 20 * 0.75 = 15 against a gravity of 10; at two thirds immersion the two
  // balance.
  const float drive = std::clamp(glm::length(glm::vec2(v.x, v.z)) * 0.25f, 0.0f, 0.3f);
  v.y += stepLength * level * 20.0f * (wave * drive + 0.75f);
  v.y = std::min(v.y, MAX_RISE_SPEED);
}

float CharacterMotorSwimming::GetWaterMaxY() const {
  if (_character == nullptr) return 0.0f;
  const MapData* map = _character->mapData();
  if (map == nullptr) return 0.0f;
  const glm::vec3 p = _character->position();
  // The 0.1 lets feet at 63.95 already count as standing in cell 64.
  const glm::vec3 cell = glm::floor(glm::vec3(p.x, p.y + 0.1f, p.z));
  // Far outside the grid there is no water; the bound also keeps the casts in range.
  if (!std::isfinite(cell.x + cell.y + cell.z) || glm::any(glm::greaterThan(glm::abs(cell), glm::vec3(1e6f))))
    return 0.0f;
  const int x0 = static_cast<int>(cell.x), y0 = static_cast<int>(cell.y), z0 = static_cast<int>(cell.z);
  int fluid = 0;
  while (fluid < 3 && map->GetBlock(x0, y0 + fluid, z0).IsFluid()) ++fluid;
  if (fluid == 0) return 0.0f;
  // One layer of water over solid ground is not water.
  if (fluid == 1 && map->GetBlock(x0, y0 - 1, z0).IsSolid()) return 0.0f;
  // Two fluid cells from y0 = 60 give 62.1, which is 0.1 above the top face of the upper cell.
  return static_cast<float>(y0 + fluid - 1) + 1.1f;
}

float CharacterMotorSwimming::GetImmersionLevel() const {
  if (_character == nullptr) return 0.0f;
  // Surface 62.1, feet 61.2 and height 1.8 give 0.9 / 1.8 = 0.5.
  return std::clamp((GetWaterMaxY() - _character->position().y) / _character->height, 0.0f, 1.0f);
}

void CharacterMotorSwimming::DoPhysicsStep(float stepLength) {
  if (_character == nullptr) return;
  glm::vec3 v = _character->velocity;
  // A fixed factor for a step, whatever its length.
  v.y *= 0.98f;
  ApplyMoving(v);
  ApplyGravity(v, stepLength);
  if (inputEmersion) ApplyEmersion(v, stepLength, engine::Time::time());
  _character->Move(v * stepLength, stepLength);
}

void CharacterMotorSwimming::FixedUpdate() {
  DoPhysicsStep(engine::Time::deltaTime());
}
