/*
 * Keeps a map's cells as 16-bit indexes into a palette of distinct blocks, with index 0 for air;
 * writes turn a block into its index, reads go back through the palette.
 */
#include "authoring/script/ScriptWorld.h"

#include <cstdint>
#include <stdexcept>

ScriptWorld::ScriptWorld(std::string name, Vector3i min, Vector3i max)
    : _name(std::move(name)), _min(min), _max(max) {
  // Both corners count: x from -64 to 63 gives 63 + 64 + 1 = 128 cells.
  const Vector3i size = max - min + Vector3i{1, 1, 1};
  _cells.assign(size_t(size.x) * size_t(size.y) * size_t(size.z), 0);
}

const BlockSpec& ScriptWorld::Get(Vector3i p) const {
  return Contains(p) ? _palette[_cells[Index(p)]] : _palette[0];
}

bool ScriptWorld::Set(Vector3i p, const BlockSpec& block) {
  if (!Contains(p)) return false;
  _cells[Index(p)] = block.isAir() ? 0 : PaletteIndex(block);
  return true;
}

uint16_t ScriptWorld::PaletteIndex(const BlockSpec& block) {
  // A fill sets one block many times over: that one is asked first, the table only when it changes.
  if (_lastIndex != 0 && _palette[_lastIndex] == block) return _lastIndex;
  const auto [it, added] = _paletteIndex.try_emplace(block.Key(), uint16_t(_palette.size()));
  if (added) {
    // At 65536 entries, air included, the new index has wrapped to 0, which means air; its key is
    // erased before the throw so no later lookup finds it.
    if (_palette.size() > UINT16_MAX) {
      _paletteIndex.erase(it);
      throw std::length_error("more distinct blocks than a map holds");
    }
    _palette.push_back(block);
  }
  _lastIndex = it->second;
  return it->second;
}

// Scans the whole map on each call, as no running count is kept.
size_t ScriptWorld::blockCount() const {
  size_t count = 0;
  for (uint16_t cell : _cells) count += cell != 0;
  return count;
}
