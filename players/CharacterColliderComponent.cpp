#include "players/CharacterColliderComponent.h"

#include <algorithm>

#include "world/MapPhysical.h"

void CharacterColliderComponent::InitVEComponent() {
  VEComponent::InitVEComponent();
  InitCapsule();
}

void CharacterColliderComponent::Move(const glm::vec3& delta, float stepLength) {
  const glm::vec3 old = position();
  position(old + delta);
  _movedDelta = delta;
  _groundPoint = glm::vec3(0.0f);
  _groundNormal = glm::vec3(0.0f);
  // The player is only active while a map is shown; without one nothing collides.
  if (MapData* map = mapData()) MapPhysical::CheckCollisionWithCharacter(*map, *this);
  _movedDelta = position() - old;
  // A push out of a block or up a step never reports more rise than was asked, so it does not launch.
  if (_movedDelta.y > 0.0f) _movedDelta.y = std::min(_movedDelta.y, delta.y);
  velocity = stepLength > 0.0f ? _movedDelta / stepLength : glm::vec3(0.0f);
}

void CharacterColliderComponent::OnBlockContact(const glm::vec3& point, const glm::vec3& normal) {
  if (_movedDelta.y >= 0.0f || normal.y <= 0.001f || normal.y <= _groundNormal.y) return;
  _groundPoint = point;
  _groundNormal = normal;
}
