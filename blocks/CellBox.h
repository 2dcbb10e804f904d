#pragma once

#include <glm/geometric.hpp>
#include <optional>

#include "world/Block.h"
#include "world/Box.h"
#include "world/Vector3i.h"

// The box rules of Block applied to a box given in cell units, moved to its cell first.
struct CellBox {
  static std::optional<Contact> Touch(const Box& box, Vector3i cell, const CharacterCollider& collider) {
    const glm::vec3 at(cell);
    return Block::GetContactBlockCharacter(box.min + at, box.max + at, collider);
  }
  static std::optional<Raycast> Hit(const Box& box, Vector3i cell, const engine::Ray& ray) {
    const glm::vec3 at(cell);
    return Block::GetIntersectionOfRay(engine::AABB(box.min + at, box.max + at), ray);
  }
  // The nearer of two hits to the ray's origin; on a tie, or when only b hit, b.
  static std::optional<Raycast> Nearer(const std::optional<Raycast>& a, const std::optional<Raycast>& b,
                                       const engine::Ray& ray) {
    if (!a || !a->isRaycasted) return b;
    if (!b || !b->isRaycasted) return a;
    const glm::vec3 da = a->position - ray.origin, db = b->position - ray.origin;
    return glm::dot(da, da) < glm::dot(db, db) ? a : b;
  }
};
