#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"

namespace engine {

// How a sub-mesh is drawn: the program, its main texture (none: plain white), a colour that multiplies
// it, and the render queue (3000 and above: blended, after the opaque queues). Shared between renderers.
struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::Diffuse;
  std::shared_ptr<Texture2D> mainTexture;
  glm::vec4 color{1.f};
  int renderQueue = 2000;

  static std::shared_ptr<Material> Create(std::string name, ShaderKind shader,
                                          std::shared_ptr<Texture2D> texture = nullptr,
                                          int renderQueue = 2000) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->shader = shader;
    material->mainTexture = std::move(texture);
    material->renderQueue = renderQueue;
    return material;
  }
};

}  // namespace engine
