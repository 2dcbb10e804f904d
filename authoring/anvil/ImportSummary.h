#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What an import read, refused and made: the figures a map author checks after importing a world.
// Column tasks fill one each; the main thread merges them, so no summary is shared between threads.
class ImportSummary {
 public:
  size_t regionFiles = 0;                         // region files read
  size_t columnsRead = 0;                         // columns parsed and loaded
  std::map<std::string, size_t> skipped;          // columns refused, by reason (missing files too, as files)
  std::array<uint64_t, 256> cells{};              // imported cells by block id
  std::array<uint64_t, 256> unknownIds{};         // cells whose id has no block type, left as air
  std::map<std::string, size_t> entities;         // made, by kind
  std::map<std::string, size_t> refusedEntities;  // by reason

  void Skip(const std::string& reason, size_t count = 1) { skipped[reason] += count; }
  void Merge(const ImportSummary& other);
  // The summary as lines for the terminal; blockName names a block id.
  std::vector<std::string> Lines(const std::function<std::string(int)>& blockName) const;
};
