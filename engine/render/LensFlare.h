#pragma once

#include <filesystem>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/geometry/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The sprites a bright light leaves on a camera's lens: pieces of one texture strung along the line from
// the light's place on screen through the centre of the view. A light carries one (Light::flare) and the
// cameras with a LensFlareLayer draw it.
struct LensFlare {
  struct Element {
    float position = 0.f;  // along the line: 0 at the light, 1 at the view's centre, 2 mirrored beyond
    float size = 0.1f;     // edge of the square sprite, in view heights
    glm::vec4 color{1.f};  // multiplies the texture
    Rect uv{0.f, 0.f, 1.f, 1.f};
  };

  std::shared_ptr<Texture2D> texture;
  std::vector<Element> elements;
  float fadeSpeed = 4.f;  // visibility gained or lost per second when the light comes out or goes behind

  // A picture and its element list {"fadeSpeed", "elements": [{"position", "size", "color": [r, g, b, a],
  // "uv": [x, y, width, height]}]}; none, with a log line, when either is unreadable.
  static std::shared_ptr<LensFlare> Load(const std::filesystem::path& picture,
                                         const std::filesystem::path& list);
};

}  // namespace engine
