#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct LensFlare;

// A directional light shining along its transform's +z. It lights the models drawn with the Lit shader
// whose layer is in its culling mask (block faces carry their own light).
class Light : public Component {
 public:
  std::unique_ptr<Component> Clone() const override;
  glm::vec3 color{1.f};
  float intensity = 1.f;
  uint32_t cullingMask = 0xFFFFFFFFu;
  // Drawn by the cameras with a LensFlareLayer while the light's source is in their view; none: no flare.
  std::shared_ptr<LensFlare> flare;

  static const std::vector<Light*>& allLights() { return _all; }

 protected:
  void OnEnable() override { _all.push_back(this); }
  void OnDisable() override;

 private:
  static inline std::vector<Light*> _all;
};

}  // namespace engine
