#pragma once

#include <string>

#include "ui/match/MsgMedia.h"

// A piece drawn as a sprite of the shared interface atlas, such as "HeadShot".
class MsgMediaSprite : public MsgMedia {
 public:
  explicit MsgMediaSprite(std::string sprite_) : sprite(std::move(sprite_)) {}

  std::string sprite;
};
