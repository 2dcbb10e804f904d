/*
 * Turns a camera's settings and transform into a pixel viewport, matrices and picking rays, and
 * keeps the static list of enabled cameras. Everything is left-handed with OpenGL's -1..1 depth,
 * so the matrices and the unprojection must change together. Screen points pass through PixelRect
 * first, then through the viewport conversion.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

glm::ivec4 Camera::PixelRect(int screenWidth, int screenHeight) const {
  const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
  const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
  const int left = int(std::lround(x0 * float(screenWidth))),
            bottom = int(std::lround(y0 * float(screenHeight)));
  // Edges are rounded, not sizes, so neighbours meet: on 101 pixels, two halves get 0..51 and
  // 51..101. The minimum of 1 keeps ScreenPointToRay from dividing by zero.
  return {left, bottom, std::max(1, int(std::lround(x1 * float(screenWidth))) - left),
          std::max(1, int(std::lround(y1 * float(screenHeight))) - bottom)};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The view keeps the camera's position and rotation, never its scale.
  const Transform& t = *transform();
  const glm::vec3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // Keeps a zero or negative aspect from producing a degenerate matrix.
  aspect = std::max(aspect, 1e-4f);
  if (orthographic)
    return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                           orthographicSize, nearClipPlane, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport, float aspect) const {
  const glm::mat4 inverse = glm::inverse(projectionMatrix(aspect) * worldToCameraMatrix());
  const glm::vec2 ndc(viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f);
  // The point is unprojected on the near and far planes, which serves both projections; the ray
  // starts on the near plane and viewport.z is ignored.
  glm::vec4 near = inverse * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 far = inverse * glm::vec4(ndc, 1.f, 1.f);
  near /= near.w;
  far /= far.w;
  return Ray(glm::vec3(near), glm::vec3(far - near));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = projectionMatrix(aspect) * view;
  // In perspective, w is the distance in front, so a point level with the eye has no projection
  // and gets the centre. Behind the camera z is negative and x and y are mirrored, so check z
  // first.
  if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel, int screenWidth, int screenHeight) const {
  const glm::ivec4 r = PixelRect(screenWidth, screenHeight);
  const glm::vec3 viewport((pixel.x - float(r.x)) / float(r.z), (pixel.y - float(r.y)) / float(r.w), 0.f);
  return ViewportPointToRay(viewport, float(r.z) / float(r.w));
}

void Camera::OnEnable() {
  _all.push_back(this);
}

void Camera::OnDisable() {
  _all.erase(std::remove(_all.begin(), _all.end(), this), _all.end());
  // No other camera takes over: main() is null until MakeMain is called again, even if this one is
  // re-enabled.
  if (_main == this) _main = nullptr;
}

// Fields are copied by hand, so a new setting must be added here or copies get its default.
std::unique_ptr<Component> Camera::Clone() const {
  auto copy = std::make_unique<Camera>();
  copy->fieldOfView = fieldOfView;
  copy->nearClipPlane = nearClipPlane;
  copy->farClipPlane = farClipPlane;
  copy->depth = depth;
  copy->clearFlags = clearFlags;
  copy->backgroundColor = backgroundColor;
  copy->cullingMask = cullingMask;
  copy->rect = rect;
  copy->orthographic = orthographic;
  copy->orthographicSize = orthographicSize;
  return copy;  // not the main camera: a copy asks for that itself
}

}  // namespace engine
