#pragma once

#include <filesystem>

#include "weapons/MobSkin.h"

// A skin the player made or picked, kept as "{name}.png" in the kind's folder "Skin_{kind}" of the per-user
// data folder.
class MobSkinCustomized : public MobSkin {
 public:
  // Reads the skin's file; a file that does not decode leaves the skin without kind, name or image.
  MobSkinCustomized(const std::string& kind, const std::string& name);
  // Stores the image (as its PNG decoded again) and writes the PNG to the skin's file.
  MobSkinCustomized(const std::string& kind, const std::string& name, const engine::Texture2D& image);

  static std::filesystem::path GetPersistentFolder(const std::string& kind);
  static std::filesystem::path GetPersistentPath(const std::string& kind, const std::string& name);

  void DelCustomizedSkin();

 private:
  std::string _kind;
  std::string _name;
};
