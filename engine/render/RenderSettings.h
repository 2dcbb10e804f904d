#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The scene-wide light and sky every camera draws with.
struct RenderSettings {
  static inline glm::vec3 ambientLight{0.7f};
  static inline float sunLevel = 1.f;  // scales the sun light block faces carry (1: day)
  static inline glm::vec4 skyTop{0.35f, 0.55f, 0.9f, 1.f};
  static inline glm::vec4 skyHorizon{0.75f, 0.85f, 1.f, 1.f};

  static void Reset() {
    ambientLight = glm::vec3(0.7f);
    sunLevel = 1.f;
    skyTop = {0.35f, 0.55f, 0.9f, 1.f};
    skyHorizon = {0.75f, 0.85f, 1.f, 1.f};
  }
};

}  // namespace engine
