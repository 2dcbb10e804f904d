#pragma once

#include <span>

#include "weapons/MobSkin.h"

// A skin received from another player as PNG bytes. Bytes that do not decode leave it without kind, name
// or image, so no look-up by name returns it.
class MobSkinRemote : public MobSkin {
 public:
  MobSkinRemote(const std::string& kind, const std::string& name, std::span<const uint8_t> bytes) {
    if (auto image = TextureFromBytes(bytes)) SetMobSkin(kind, name, std::move(image));
  }
};
