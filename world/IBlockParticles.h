#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

// What the block registry asks of the block particles: they cut their pictures from the block texture in
// use, so a change of texture pack hands them the new picture too.
class IBlockParticles {
 public:
  virtual ~IBlockParticles() = default;
  // Sets the texture as the main texture of the shared block-particle material.
  virtual void RefreshTexturePack(const std::shared_ptr<engine::Texture2D>& texture) = 0;
};
