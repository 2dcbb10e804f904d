#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The straight piece between two points, such as the path a bullet covered in one frame.
struct Segment {
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};

  Segment() = default;
  Segment(const glm::vec3& start_, const glm::vec3& end_) : start(start_), end(end_) {}

  glm::vec3 delta() const { return end - start; }
  float length() const { return glm::length(end - start); }
  // The unit direction from start to end; zero for a segment of no length.
  glm::vec3 direction() const {
    const float len = length();
    return len > 0.0f ? (end - start) / len : glm::vec3(0.0f);
  }
  glm::vec3 center() const { return (start + end) * 0.5f; }
  float halfLength() const { return length() * 0.5f; }
  // The point at parameter t (0 = start, 1 = end).
  glm::vec3 Lerp(float t) const { return start + (end - start) * t; }
};

}  // namespace engine
