#pragma once

#include <memory>

#include "engine/render/Texture2D.h"
#include "ui/match/MsgMedia.h"

// A piece drawn as a textured quad, such as a weapon's flat icon.
class MsgMediaTexture : public MsgMedia {
 public:
  explicit MsgMediaTexture(std::shared_ptr<engine::Texture2D> texture_) : texture(std::move(texture_)) {}

  std::shared_ptr<engine::Texture2D> texture;
};
