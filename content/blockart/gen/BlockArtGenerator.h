#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Writes the block art into a data folder: the shared tile layout, every texture pack's atlas and icon, and
// the block-icon atlas. The same program always writes the same bytes.
class BlockArtGenerator {
 public:
  struct Result {
    std::vector<std::string> files;      // written, relative to the data folder
    std::vector<std::string> unpainted;  // keys no painter knows (drawn as the missing tile)
    bool ok = true;                      // false when a file could not be written
  };

  static Result Generate(const std::filesystem::path& dataDir);

  static constexpr int BLOCK_ICON_SIZE = 32;
  static constexpr int PACK_ICON_WIDTH = 172;
  static constexpr int PACK_ICON_HEIGHT = 126;
};
