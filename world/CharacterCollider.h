#pragma once

#include <glm/vec3.hpp>

class MapData;

// The capsule a character collides with: what the block contact rules and the character resolution read.
// The players subsystem implements it; the capsule's axis runs from bottomPosition to topPosition,
// both relative to the foot position.
class CharacterCollider {
 public:
  explicit CharacterCollider(float height_ = 1.65f, float radius_ = 0.4f) : height(height_), radius(radius_) {
    InitCapsule();
  }
  virtual ~CharacterCollider() = default;

  // The foot of the capsule in grid coordinates; the character resolution writes it.
  virtual glm::vec3 position() const = 0;
  virtual void position(const glm::vec3& p) = 0;

  // Called once per resolved contact, after the character was moved.
  virtual void OnBlockContact(const glm::vec3& point, const glm::vec3& normal) = 0;

  // The map the character moves in: the one shown now, or null.
  MapData* mapData() const;

  // Places the axis ends from height and radius.
  void InitCapsule() {
    topPosition = glm::vec3(0.0f, height - radius, 0.0f);
    bottomPosition = glm::vec3(0.0f, radius, 0.0f);
  }

  glm::vec3 topPosition{0.0f};
  glm::vec3 bottomPosition{0.0f};
  float height;
  float radius;
};
