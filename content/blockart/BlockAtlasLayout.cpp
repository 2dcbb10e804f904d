/*
 * Maps texture keys to grid tiles by their position in BLOCK_TEXTURE_KEYS, filling the grid row by
 * row. Key order is therefore the layout itself: moving a key moves its tile. FindTile searches a
 * sorted copy that remembers each key's original index.
 */
#include "content/blockart/BlockAtlasLayout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "content/blockart/BlockTextureKeys.h"

// The grid has 32 * 16 = 512 tiles, so at most 511 keys fit.
static_assert(BLOCK_TEXTURE_KEYS.size() < BlockAtlasLayout::COLUMNS * BlockAtlasLayout::ROWS,
              "the atlas grid is full: the last tile is reserved for the missing texture");

namespace {

// Keys sorted by name with their layout index, for the look-up.
const std::array<std::pair<std::string_view, std::size_t>, BLOCK_TEXTURE_KEYS.size()>& SortedKeys() {
  // Built once on the first call; later calls share the same table.
  static const auto sorted = [] {
    std::array<std::pair<std::string_view, std::size_t>, BLOCK_TEXTURE_KEYS.size()> table{};
    for (std::size_t i = 0; i < BLOCK_TEXTURE_KEYS.size(); ++i) table[i] = {BLOCK_TEXTURE_KEYS[i], i};
    std::sort(table.begin(), table.end());
    return table;
  }();
  return sorted;
}

}  // namespace

std::span<const std::string_view> BlockAtlasLayout::Keys() {
  return BLOCK_TEXTURE_KEYS;
}

AtlasTile BlockAtlasLayout::TileAt(std::size_t index) {
  // Index 33 gives column 1, row 1.
  return {static_cast<int>(index % COLUMNS), static_cast<int>(index / COLUMNS)};
}

std::optional<AtlasTile> BlockAtlasLayout::FindTile(std::string_view key) {
  if (key == MISSING_KEY) return MissingTile();
  const auto& sorted = SortedKeys();
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
  // The search yields the first entry not below the key, which may be a different key, so equality
  // is checked too.
  if (it == sorted.end() || it->first != key) return std::nullopt;
  return TileAt(it->second);
}
