/*
 * Creates light arrays on demand and converts the whole map to and from a record. The record lists
 * a byte count per chunk in indexes and joins the present arrays in values in the same order, so
 * reading walks both together with a running offset.
 */
#include "world/CommonLightmap.h"

#include <algorithm>

#include "world/InvalidRecordError.h"

namespace {
// Level 1 in both halves of the byte: 1 | 1 << 4 is 0x11.
constexpr uint8_t MISSING_BYTE = CommonLightmap::MISSING_LEVEL | CommonLightmap::MISSING_LEVEL << 4;
}

CommonLightmap::ChunkArray& CommonLightmap::GetChunkInstance(int chunkIndex) {
  std::unique_ptr<ChunkArray>& slot = _chunks[chunkIndex];
  if (!slot) {
    // Starting at the missing level keeps every other cell of the chunk as it read before the write.
    slot = std::make_unique<ChunkArray>();
    slot->fill(MISSING_BYTE);
  }
  return *slot;
}

LightmapRecord CommonLightmap::serialize() const {
  LightmapRecord record;
  record.indexes.resize(CHUNK_COUNT, 0);
  for (int i = 0; i < CHUNK_COUNT; ++i) {
    if (const ChunkArray* a = _chunks[i].get()) {
      record.indexes[i] = ARRAY_BYTES;
      record.values.insert(record.values.end(), a->begin(), a->end());
    }
  }
  return record;
}

bool CommonLightmap::IsValidRecord(std::span<const uint32_t> indexes, size_t valuesSize) {
  if (indexes.size() > static_cast<size_t>(CHUNK_COUNT)) return false;
  size_t total = 0;
  for (uint32_t entry : indexes) {
    // With each entry limited to 0 or 2048 and at most 65536 of them, the total cannot exceed
    // 134217728.
    if (entry != 0 && entry != static_cast<uint32_t>(ARRAY_BYTES)) return false;
    total += entry;
  }
  return valuesSize >= total;
}

void CommonLightmap::serialize(std::span<const uint32_t> indexes, std::span<const uint8_t> values) {
  // A record without values still clears when it lists no arrays (the stored form of an empty map).
  const bool listsArrays = std::any_of(indexes.begin(), indexes.end(), [](uint32_t e) { return e != 0; });
  if (indexes.empty() || (values.empty() && listsArrays)) return;
  // Validated before any slot changes; the copies below depend on it to stay inside values.
  if (!IsValidRecord(indexes, values.size())) throw InvalidRecordError("invalid light record");
  size_t offset = 0;
  // Slots past the end of a shorter index list keep their arrays.
  for (size_t i = 0; i < indexes.size(); ++i) {
    if (indexes[i] == 0) {
      _chunks[i].reset();
      continue;
    }
    auto array = std::make_unique<ChunkArray>();
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(offset), ARRAY_BYTES, array->begin());
    _chunks[i] = std::move(array);
    offset += ARRAY_BYTES;
  }
}
