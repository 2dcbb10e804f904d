#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/render/GraphicsDevice.h"

namespace engine {

// The blur program of the OpenGL device: the view's pixels are scaled down into a small texture,
// blurred there in separable passes, and drawn back over the view. Needs the device's context current.
class GLBlur {
 public:
  GLBlur() = default;
  ~GLBlur();
  GLBlur(const GLBlur&) = delete;
  GLBlur& operator=(const GLBlur&) = delete;

  // Blurs the viewport of `framebuffer` in place; false when the program is not usable.
  bool Apply(uint32_t framebuffer, const glm::ivec4& viewport, const BlurSettings& blur);

 private:
  bool Init();
  void MakeTargets(int width, int height);
  void FreeTargets();

  bool _tried = false;
  uint32_t _blurProgram = 0, _copyProgram = 0, _vao = 0;
  int _stepLocation = -1, _blurTexture = -1, _copyTexture = -1;
  uint32_t _textures[2] = {0, 0}, _framebuffers[2] = {0, 0};
  int _width = 0, _height = 0;
};

}  // namespace engine
