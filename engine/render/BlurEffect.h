#pragma once

#include "engine/core/Component.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

// A full-screen blur of what its camera drew: on the camera's object, while enabled, the scene renderer
// blurs the camera's viewport after drawing its view (before the interface).
class BlurEffect : public Component {
 public:
  BlurSettings settings;
};

}  // namespace engine
