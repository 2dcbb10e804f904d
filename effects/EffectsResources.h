#pragma once

#include <memory>
#include <string>

#include "engine/mesh/Mesh.h"
#include "engine/render/Texture2D.h"

// Resources of the world effects, by path under the data folder. A missing texture is logged and
// replaced by a plain white one, so the effects still draw; a missing mesh is logged and gives none.
class EffectsResources {
 public:
  // "Particles/Particles" reads "Particles/Particles.png".
  static std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& path);
  // "Clouds/Meshes/Clouds_00" reads the first mesh of the container "Clouds/Meshes/Clouds_00.asset".
  static std::shared_ptr<engine::Mesh> LoadMesh(const std::string& path);
};
