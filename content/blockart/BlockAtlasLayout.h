#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// A tile of the block atlas grid; row 0 is the top row.
struct AtlasTile {
  int column = 0;
  int row = 0;
  bool operator==(const AtlasTile&) const = default;
};

// Where every block texture key sits on the one tile grid that all texture packs share.
// Layout units: 16 per tile, 512 x 256 in all, y running down from the top edge.
class BlockAtlasLayout {
 public:
  static constexpr int COLUMNS = 32;
  static constexpr int ROWS = 16;
  static constexpr int TILE_UNITS = 16;
  static constexpr int WIDTH_UNITS = COLUMNS * TILE_UNITS;
  static constexpr int HEIGHT_UNITS = ROWS * TILE_UNITS;
  // Drawn for a key the layout does not hold; it keeps the last tile of the grid whatever keys are added.
  static constexpr std::string_view MISSING_KEY = "missing";

  // The catalogue's keys in sprite-list order (without the missing tile).
  static std::span<const std::string_view> Keys();
  static AtlasTile TileAt(std::size_t index);
  static AtlasTile MissingTile() { return {COLUMNS - 1, ROWS - 1}; }
  // The tile of a key, the missing tile for MISSING_KEY, nothing for an unknown key.
  static std::optional<AtlasTile> FindTile(std::string_view key);
};
