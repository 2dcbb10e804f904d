#pragma once

#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace engine {

class Camera;

// A component on a camera's object that draws world-space lines after that camera's view (outlines).
class CameraPostRender {
 public:
  virtual ~CameraPostRender() = default;
  virtual void OnPostRender(const Camera& camera, std::vector<LineBatch>& lines) = 0;
};

}  // namespace engine
