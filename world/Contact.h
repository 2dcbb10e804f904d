#pragma once

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>

// Where a character's capsule meets a block's box. Moving the character by delta() ends the overlap.
struct Contact {
  // The point of the box nearest to the capsule's axis point.
  glm::vec3 blockPoint{0.0f};
  // The capsule's surface point facing the box.
  glm::vec3 capsulePoint{0.0f};

  Contact() = default;
  Contact(const glm::vec3& blockPoint_, const glm::vec3& capsulePoint_)
      : blockPoint(blockPoint_), capsulePoint(capsulePoint_) {}

  glm::vec3 delta() const { return blockPoint - capsulePoint; }
  // The square of the overlap.
  float sqrDistance() const {
    const glm::vec3 d = delta();
    return glm::dot(d, d);
  }
  // delta normalised; zero when delta is zero.
  glm::vec3 normal() const {
    const float sq = sqrDistance();
    return sq > 0.0f ? delta() / std::sqrt(sq) : glm::vec3(0.0f);
  }

  // The deeper overlap; on equal depth the higher block point; on a full tie b.
  static Contact Max(const Contact& a, const Contact& b) {
    const float da = a.sqrDistance(), db = b.sqrDistance();
    if (da != db) return da > db ? a : b;
    return b.blockPoint.y < a.blockPoint.y ? a : b;
  }
  // The shallower overlap; on equal depth the higher block point; on a full tie b.
  static Contact Min(const Contact& a, const Contact& b) {
    const float da = a.sqrDistance(), db = b.sqrDistance();
    if (da != db) return da < db ? a : b;
    return b.blockPoint.y < a.blockPoint.y ? a : b;
  }
  // Max over contacts that may be missing: a missing one never wins.
  static std::optional<Contact> Max(const std::optional<Contact>& a, const std::optional<Contact>& b) {
    if (!a) return b;
    if (!b) return a;
    return Max(*a, *b);
  }
};
