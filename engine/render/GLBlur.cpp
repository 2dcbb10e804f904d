/*
 * Blurs a viewport by shrinking it into one of two small textures, bouncing it between them, and
 * drawing the result back over the view. Programs are linked on the first Apply, and the textures
 * are rebuilt when the reduced size changes, so viewports of different sizes blurred in turn
 * rebuild them each time. Apply changes the device's GL state and restores only part of it.
 */
#include "engine/render/GLBlur.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/render/GLProgram.h"

namespace engine {
namespace {

// One triangle that covers the viewport, made from the vertex index.
const char* FULL_SCREEN_VERTEX = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Seven taps along one axis, `uStep` apart, with binomial weights.
const char* BLUR_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec2 uStep;
void main() {
  const float weights[4] = float[4](20.0 / 64.0, 15.0 / 64.0, 6.0 / 64.0, 1.0 / 64.0);
  vec4 sum = texture(uTexture, vUV) * weights[0];
  for (int i = 1; i < 4; ++i) {
    sum += texture(uTexture, vUV + uStep * float(i)) * weights[i];
    sum += texture(uTexture, vUV - uStep * float(i)) * weights[i];
  }
  fragColor = vec4(sum.rgb, 1.0);
}
)";

// Scaling back up is left to the texture's linear filter; alpha is written as 1.
const char* COPY_FRAGMENT = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
  fragColor = vec4(texture(uTexture, vUV).rgb, 1.0);
}
)";

}  // namespace

// The guards mean that an object that was never applied makes no GL call here.
GLBlur::~GLBlur() {
  FreeTargets();
  if (_blurProgram) glDeleteProgram(_blurProgram);
  if (_copyProgram) glDeleteProgram(_copyProgram);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool GLBlur::Init() {
  // Set before linking, so a failure is not compiled and logged again on every frame.
  _tried = true;
  _blurProgram = LinkGLProgram(FULL_SCREEN_VERTEX, BLUR_FRAGMENT);
  _copyProgram = LinkGLProgram(FULL_SCREEN_VERTEX, COPY_FRAGMENT);
  if (_blurProgram == 0 || _copyProgram == 0) return false;
  _stepLocation = glGetUniformLocation(_blurProgram, "uStep");
  _blurTexture = glGetUniformLocation(_blurProgram, "uTexture");
  _copyTexture = glGetUniformLocation(_copyProgram, "uTexture");
  // The core profile refuses to draw without a vertex array bound, even though the triangle needs
  // no attributes.
  glGenVertexArrays(1, &_vao);
  return true;
}

void GLBlur::MakeTargets(int width, int height) {
  FreeTargets();
  _width = width;
  _height = height;
  glGenTextures(2, _textures);
  glGenFramebuffers(2, _framebuffers);
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, _textures[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which these textures lack. Linear filtering
    // also lets taps fall between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Taps past the border repeat the edge instead of bringing in the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures[i], 0);
  }
}

void GLBlur::FreeTargets() {
  // Both names are made together, so the first one stands for the pair.
  if (_framebuffers[0]) glDeleteFramebuffers(2, _framebuffers);
  if (_textures[0]) glDeleteTextures(2, _textures);
  _framebuffers[0] = _framebuffers[1] = _textures[0] = _textures[1] = 0;
  // Apply never asks for a size of 0, so the next call makes new targets.
  _width = _height = 0;
}

bool GLBlur::Apply(uint32_t framebuffer, const glm::ivec4& viewport, const BlurSettings& blur) {
  if (!_tried && !Init()) return false;
  if (_blurProgram == 0 || viewport.z <= 0 || viewport.w <= 0) return false;
  const int downsample = std::max(1, blur.downsample);
  // A 1920 x 1080 viewport at downsample 3 gives 640 x 360; a side shorter than the divisor still
  // gets one texel.
  const int width = std::max(1, viewport.z / downsample), height = std::max(1, viewport.w / downsample);
  if (width != _width || height != _height) MakeTargets(width, height);

  // The scissor would clip the blit as well as the draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // Down: the view into the small texture, filtered.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffers[0]);
  glBlitFramebuffer(viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w, 0, 0, width,
                    height, GL_COLOR_BUFFER_BIT, GL_LINEAR);

  // Blur: a horizontal then a vertical pass per iteration, the taps spreading further each time.
  glBindVertexArray(_vao);
  glUseProgram(_blurProgram);
  glUniform1i(_blurTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glViewport(0, 0, width, height);
  for (int i = 0; i < std::max(0, blur.iterations); ++i) {
    // The spread is converted from full-picture pixels to small texels: 8 at downsample 3 gives
    // about 2.67, then 3.67 and 4.67.
    const float spread = blur.spread / float(downsample) + float(i);
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 reads texture 0 into 1 and pass 1 goes back, as a texture must not be sampled while
      // it is drawn into. After each full iteration the result is in texture 0, which also holds
      // the plain scaled view if there are no iterations.
      glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[1 - pass]);
      glBindTexture(GL_TEXTURE_2D, _textures[pass]);
      const glm::vec2 step =
          pass == 0 ? glm::vec2(spread / float(width), 0.f) : glm::vec2(0.f, spread / float(height));
      glUniform2f(_stepLocation, step.x, step.y);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }

  // Up: the blurred picture over the view.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glUseProgram(_copyProgram);
  glUniform1i(_copyTexture, 0);
  glBindTexture(GL_TEXTURE_2D, _textures[0]);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
  // Depth writes and the depth test come back on; scissor, culling and blending stay off, so later
  // drawing must set what it needs.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  return true;
}

}  // namespace engine
