#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/geometry/Ray.h"
#include "engine/geometry/Rect.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

// A view of the scene: perspective or orthographic, drawn in depth order into its normalised viewport
// rectangle, showing the objects whose layer is in its culling mask. Looks along its transform's +z.
class Camera : public Component {
 public:
  std::unique_ptr<Component> Clone() const override;
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float depth = 0.f;  // lower draws first
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n
  Rect rect{0.f, 0.f, 1.f, 1.f};       // of the screen, from the lower left
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in world units

  // The camera the game treats as its main view; the last enabled one that asked to be it.
  static Camera* main() { return _main; }
  void MakeMain() { _main = this; }
  static const std::vector<Camera*>& allCameras() { return _all; }

  // Pixel rectangle of the viewport on a screen of that size.
  glm::ivec4 PixelRect(int screenWidth, int screenHeight) const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;

  // Viewport coordinates run 0..1 across the viewport from its lower left; z is the distance in front.
  Ray ViewportPointToRay(const glm::vec3& viewport, float aspect) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;
  // The same in the screen's pixels (from the lower left), for a screen of that size.
  Ray ScreenPointToRay(const glm::vec2& pixel, int screenWidth, int screenHeight) const;

  static bool IsLayerVisible(uint32_t mask, int layer) { return (mask >> (layer & 31)) & 1u; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Camera*> _all;
  static inline Camera* _main = nullptr;
};

}  // namespace engine
