#pragma once

#include "weapons/MobSkin.h"

// A built-in skin image, named after its file.
class MobSkinDefault : public MobSkin {
 public:
  MobSkinDefault(const std::string& kind, const std::string& name, std::shared_ptr<engine::Texture2D> image) {
    SetMobSkin(kind, name, std::move(image));
  }
};
