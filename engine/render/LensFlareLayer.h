#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class Camera;
class Light;
struct LensFlare;

// Sits on a camera's object: after that camera's view, the lens flare of every light that carries one is
// drawn while the light's source is in view. A directional light's source is where its rays come from
// (against its +z). The flare fades in and out over time, fades near the view's edges, and is hidden while
// the `blocked` hook says something stands between the camera and the source.
class LensFlareLayer : public Component {
 public:
  // Whether the way from a point toward a light's source is blocked (the block world sets it); unset:
  // never blocked.
  static inline std::function<bool(const glm::vec3& from, const glm::vec3& toward)> blocked;
  // Part of the view's width and height, at each edge, over which a flare fades out.
  static constexpr float EDGE_FADE = 0.15f;

  // How visible a light's flare is now, 0..1 (before the edge fade).
  float Visibility(const Light& light) const;
  // The light's source in the camera's viewport (0..1 from the lower left, z > 0 in front) and the edge
  // fade there, for a viewport of that aspect; the fade is 0 behind the camera or outside the view.
  static glm::vec3 SourceInViewport(const Camera& camera, const Light& light, float aspect, float* edgeFade);

  // The flares' quads in the viewport's pixels (0..width, 0..height) into `mesh`, with the flare each
  // sub-mesh is textured by, in the order of `flares`. False when nothing is to be drawn.
  bool BuildQuads(const Camera& camera, int width, int height, Mesh& mesh,
                  std::vector<const LensFlare*>& flares) const;

 protected:
  void Update() override;

 private:
  std::unordered_map<const Light*, float> _visibility;
};

}  // namespace engine
