#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/OutsideImage.h"

// Stands in for a photo gallery: pictures are picked from, and saved to, the user's pictures folder
// (XDG_PICTURES_DIR, else ~/Pictures), then the game's per-user data folder.
class PanelSkinGallery {
 public:
  static constexpr size_t MAX_LISTED = 60;

  // The folders in the order they are used; tests set `folders` to their own.
  static std::vector<std::filesystem::path> Folders();
  static inline std::optional<std::vector<std::filesystem::path>> folders;

  // The PNG files of the first folder that has any, by name, at most MAX_LISTED.
  static std::vector<std::filesystem::path> ListImages();
  // Reads at most limits.maxBytes (a longer file is refused unread) and decodes it through the checked
  // decoder of outside pictures.
  static engine::OutsideImage::Result LoadImage(const std::filesystem::path& file,
                                                const engine::OutsideImage::Limits& limits);
  // Writes "{name}.png" (or "{name} (n).png" when taken) into the first folder that exists or can be
  // made; the file written, or none.
  static std::optional<std::filesystem::path> SaveImage(const engine::Texture2D& image,
                                                        const std::string& name);
};
