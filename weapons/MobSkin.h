#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Texture2D.h"

// One skin of a character kind: its name, its image and, for player and cape skins, a small icon.
class MobSkin {
 public:
  static constexpr int MAX_SIZE = 128;
  // A 128 x 128 picture is well below this even uncompressed.
  static constexpr size_t MAX_FILE_BYTES = 1u << 20;

  virtual ~MobSkin() = default;

  std::string mob;
  std::string skinName;
  std::shared_ptr<engine::Texture2D> skin;
  std::shared_ptr<engine::Texture2D> icon;

  void SetMobSkin(const std::string& kind, const std::string& name, std::shared_ptr<engine::Texture2D> image);

  // A clamped, nearest-pixel image from PNG bytes (engine::OutsideImage); none when they are not a PNG,
  // exceed MAX_FILE_BYTES, do not decode or a side exceeds MAX_SIZE (checked before decoding).
  static std::shared_ptr<engine::Texture2D> TextureFromBytes(std::span<const uint8_t> bytes);
  static std::shared_ptr<engine::Texture2D> CreateBlankTexture(int width, int height);
  static std::shared_ptr<engine::Texture2D> CreateIconForPlayerSkin(const engine::Texture2D& skin);
  static std::shared_ptr<engine::Texture2D> CreateIconForCapeSkin(const engine::Texture2D& cape);
};
