#include "engine/core/Orientation.h"

#include <cmath>

namespace engine {
namespace {

constexpr float EPSILON = 1e-6f;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;  // keeps -0.00001 from reading as 359.99999
  return wrapped;
}

}  // namespace

glm::quat Orientation::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, RIGHT);
  const glm::quat qy = glm::angleAxis(r.y, UP);
  const glm::quat qz = glm::angleAxis(r.z, FORWARD);
  return qy * qx * qz;
}

glm::vec3 Orientation::ToEuler(const glm::quat& rotation) {
  // With R = Ry(b) Rx(a) Rz(c): R[1][2] = -sin a, R[0][2] = sin b cos a, R[2][2] = cos b cos a,
  // R[1][0] = cos a sin c, R[1][1] = cos a cos c (row, column). GLM stores columns first.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&m](int row, int column) { return m[column][row]; };
  const float sinA = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float a = std::asin(sinA);
  float b = 0.0f;
  float c = 0.0f;
  if (std::abs(sinA) < 1.0f - EPSILON) {
    b = std::atan2(at(0, 2), at(2, 2));
    c = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: z and y turn about the same axis; put it all on y.
    b = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(glm::degrees(a)), Wrap360(glm::degrees(b)), Wrap360(glm::degrees(c))};
}

glm::quat Orientation::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < EPSILON) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < EPSILON) return FromToRotation(FORWARD, f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Orientation::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  if (lf < EPSILON || lt < EPSILON) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 a = from / lf;
  const glm::vec3 b = to / lt;
  const float cosine = glm::dot(a, b);
  if (cosine < -1.0f + EPSILON) {
    // Opposite directions: half a turn about any axis perpendicular to `a`.
    glm::vec3 axis = glm::cross(RIGHT, a);
    if (glm::length(axis) < EPSILON) axis = glm::cross(UP, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const glm::vec3 axis = glm::cross(a, b);
  const float s = std::sqrt((1.0f + cosine) * 2.0f);
  return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

}  // namespace engine
