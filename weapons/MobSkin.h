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

  virtual ~MobSkin() = default;

  std::string mob;
  std::string skinName;
  std::shared_ptr<engine::Texture2D> skin;
  std::shared_ptr<engine::Texture2D> icon;

  void SetMobSkin(const std::string& kind, const std::string& name, std::shared_ptr<engine::Texture2D> image);

  // A clamped, nearest-pixel image; none when the bytes do not decode or a side exceeds MAX_SIZE.
  static std::shared_ptr<engine::Texture2D> TextureFromBytes(std::span<const uint8_t> bytes);
  static std::shared_ptr<engine::Texture2D> CreateBlankTexture(int width, int height);
  static std::shared_ptr<engine::Texture2D> CreateIconForPlayerSkin(const engine::Texture2D& skin);
  static std::shared_ptr<engine::Texture2D> CreateIconForCapeSkin(const engine::Texture2D& cape);
};
