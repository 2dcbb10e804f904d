#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/nbt/Compression.h"
#include "engine/nbt/NbtTag.h"

// Makes an Anvil region file from chunk columns: the location table, the (zeroed) time stamps, then each
// column's record padded to whole 4096-byte sectors. For tools and tests.
class RegionWriter {
 public:
  // Column (lx, lz) of the region, 0..31 each, as a compressed tag tree.
  void SetColumn(int lx, int lz, const engine::NbtTag& root,
                 engine::Compression::Format format = engine::Compression::Format::Zlib);
  // A record as given: compression byte and payload bytes, for damaged files.
  void SetRawColumn(int lx, int lz, uint8_t compression, std::vector<uint8_t> payload);
  std::vector<uint8_t> Build() const;

 private:
  struct Record {
    bool present = false;
    uint8_t compression = 0;
    std::vector<uint8_t> payload;
  };
  std::array<Record, 1024> records{};
};
