#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "world/LightmapRecord.h"
#include "world/Vector3i.h"
#include "world/WorldPosition.h"

// 4-bit light levels for the whole grid, one 2048-byte array per chunk that received light.
// Level of local index i: byte i >> 1, low half for even i, high half for odd i.
class CommonLightmap {
 public:
  static constexpr int CHUNK_COUNT = 65536;
  static constexpr int ARRAY_BYTES = 2048;
  // What a chunk without an array reads, and what a new array starts with.
  static constexpr int MISSING_LEVEL = 1;

  using ChunkArray = std::array<uint8_t, ARRAY_BYTES>;

  CommonLightmap() : _chunks(CHUNK_COUNT) {}

  static int Get(const ChunkArray& array, int localIndex) {
    return (array[localIndex >> 1] >> ((localIndex & 1) << 2)) & 0x0F;
  }
  // Writes the level's low 4 bits and keeps the other half of the byte.
  static void Set(ChunkArray& array, int localIndex, int level) {
    const int shift = (localIndex & 1) << 2;
    uint8_t& b = array[localIndex >> 1];
    b = static_cast<uint8_t>((b & ~(0x0F << shift)) | ((level & 0x0F) << shift));
  }

  // The chunk's array, created when absent; chunk index 0..65535.
  ChunkArray& GetChunkInstance(int chunkIndex);
  const ChunkArray* GetChunk(int chunkIndex) const { return _chunks[chunkIndex].get(); }
  // Null when absent. Arrays are only ever made, never dropped, until a record is read in.
  ChunkArray* GetChunk(int chunkIndex) { return _chunks[chunkIndex].get(); }
  // The CHUNK_COUNT slots by chunk index: they keep their place for the map's life (an array is made or
  // dropped in its slot), so a walk may hold this pointer instead of asking the vector for each cell.
  const std::unique_ptr<ChunkArray>* Slots() const { return _chunks.data(); }

  int GetLight(int chunkIndex, int localIndex) const {
    const ChunkArray* a = _chunks[chunkIndex].get();
    return a ? Get(*a, localIndex) : MISSING_LEVEL;
  }
  void SetLight(int level, int chunkIndex, int localIndex) {
    Set(GetChunkInstance(chunkIndex), localIndex, level);
  }
  bool SetMaxLight(int level, int chunkIndex, int localIndex) {
    if (level <= MISSING_LEVEL || GetLight(chunkIndex, localIndex) >= level) return false;
    Set(GetChunkInstance(chunkIndex), localIndex, level);
    return true;
  }

  // By grid position, no range check (the light maps check first).
  int GetLight(Vector3i pos) const {
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(pos, ci, li);
    return GetLight(ci, li);
  }
  void SetLight(int level, Vector3i pos) {
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(pos, ci, li);
    SetLight(level, ci, li);
  }
  bool SetMaxLight(int level, Vector3i pos) {
    int ci = 0, li = 0;
    WorldPosition::ToChunkAndLocalIndex(pos, ci, li);
    return SetMaxLight(level, ci, li);
  }

  LightmapRecord serialize() const;
  // Takes a stored record back; an invalid record throws InvalidRecordError and changes nothing.
  // A record without indexes, or without values while it lists arrays, does nothing.
  void serialize(std::span<const uint32_t> indexes, std::span<const uint8_t> values);
  void serialize(const LightmapRecord& record) { serialize(record.indexes, record.values); }
  // At most 65536 entries, each 0 or 2048, and values long enough for their sum.
  static bool IsValidRecord(std::span<const uint32_t> indexes, size_t valuesSize);

 private:
  std::vector<std::unique_ptr<ChunkArray>> _chunks;
};
