/*
 * Lists, loads and saves pictures over one ordered list of folders from Folders(). ListImages
 * stops at the first folder holding a PNG, and SaveImage at the first one that takes the file, so
 * the two may settle on different folders. Failures come back as an empty list, a refused result
 * or no path.
 */
#include "ui/panels/PanelSkinGallery.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/storage/Paths.h"

namespace fs = std::filesystem;

std::vector<fs::path> PanelSkinGallery::Folders() {
  // A set `folders` replaces the whole search, even when it is an empty list.
  if (folders) return *folders;
  std::vector<fs::path> found;
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
    found.emplace_back(pictures);
  if (const char* home = std::getenv("HOME"); home && *home) found.push_back(fs::path(home) / "Pictures");
  try {
    found.push_back(engine::Paths::UserDir());
  } catch (const fs::filesystem_error&) {
  }
  return found;
}

std::vector<fs::path> PanelSkinGallery::ListImages() {
  for (const fs::path& folder : Folders()) {
    std::vector<fs::path> images;
    std::error_code error;
    // A missing or unreadable folder sets `error` instead of throwing, which ends the loop and
    // lets the next folder be tried.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::string extension = it->path().extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (extension == ".png" && it->is_regular_file(error)) images.push_back(it->path());
    }
    if (images.empty()) continue;
    std::sort(images.begin(), images.end());
    // Cut only after sorting, so the names kept are the first in order and not whichever the
    // directory gave first.
    if (images.size() > MAX_LISTED) images.resize(MAX_LISTED);
    return images;
  }
  return {};
}

engine::OutsideImage::Result PanelSkinGallery::LoadImage(const fs::path& file,
                                                         const engine::OutsideImage::Limits& limits) {
  engine::OutsideImage::Result refused;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    refused.reason = "cannot be opened";
    return refused;
  }
  // One byte above the limit is enough to tell a file that is too long: with a limit of 100, a
  // 100-byte file reads 100 and passes, while any longer one reads 101 and is refused.
  std::vector<uint8_t> bytes(limits.maxBytes + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  if (bytes.size() > limits.maxBytes) {
    refused.reason = "too large";
    return refused;
  }
  return engine::OutsideImage::Decode(bytes, limits);
}

std::optional<fs::path> PanelSkinGallery::SaveImage(const engine::Texture2D& image, const std::string& name) {
  for (const fs::path& folder : Folders()) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) continue;
    fs::path file = folder / (name + ".png");
    // Tries "{name}.png", then " (1)" up to " (999)"; if all are taken, the folder is skipped
    // rather than a file overwritten.
    for (int n = 1; fs::exists(file, error) && n < 1000; ++n)
      file = folder / (name + " (" + std::to_string(n) + ").png");
    if (fs::exists(file, error)) continue;
    if (image.SavePNG(file)) return file;
  }
  return std::nullopt;
}
