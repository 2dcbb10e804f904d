#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/proto/ProtoField.h"
#include "engine/proto/ProtoLimits.h"
#include "engine/proto/ProtoReader.h"
#include "engine/proto/ProtoRecordCodec.h"
#include "engine/proto/ProtoTypeList.h"
#include "engine/proto/ProtoWriter.h"
#include "world/VDChunk.h"
#include "world/VDEntityChest.h"
#include "world/VDEntityEnderChest.h"
#include "world/VDEntityPainting.h"
#include "world/VDEntitySign.h"
#include "world/VDLights.h"
#include "world/VDPositionF.h"
#include "world/VDPositionI.h"
#include "world/VDTopology.h"
#include "world/WorldData.h"

// The protocol-buffers codec of the map records: one writer and one reader per record type, chosen at
// compile time. Repeated fields are written unpacked; the light maps are also read packed.
//
// The codec checks structure, not values (the map reader checks sizes and ranges), but it bounds what
// a damaged file can make it allocate: element counts per repeated field, text and byte-array lengths
// and nesting depth; a non-finite float is refused. A refused decode yields std::nullopt.
class VoxelDataSerializer : public engine::ProtoRecordCodec<VoxelDataSerializer> {
 public:
  using ProtoRecordCodec::Read;
  using ProtoRecordCodec::Write;

  static constexpr size_t MAX_INPUT_BYTES = INT_MAX;   // the coded stream's own ceiling
  static constexpr size_t MAX_BLOB_BYTES = 1u << 20;   // the largest byte array: the ray map
  static constexpr size_t MAX_TEXT_BYTES = 64u << 10;  // sign texts, motive names
  static constexpr size_t MAX_COUNT = 65536;           // chunks, entities, topology runs, light entries
  static constexpr size_t MAX_LIGHT_VALUES = MAX_COUNT * 2048;  // every chunk slot lit
  static constexpr int MAX_DEPTH = 8;

  using KnownTypes = std::tuple<VDChunk, VDEntityChest, VDEntityEnderChest, VDEntityPainting, VDEntitySign,
                                VDLights, VDPositionF, VDPositionI, VDTopology, WorldData>;

  // The type's position in KnownTypes, or -1.
  template <class T>
  static constexpr int GetKeyImpl() {
    return engine::TYPE_INDEX<T, KnownTypes>;
  }

  static engine::ProtoLimits Limits() { return {MAX_INPUT_BYTES, MAX_INPUT_BYTES, MAX_DEPTH, true}; }

  // The record encoded as one message.
  template <class T>
  std::vector<uint8_t> Encode(const T& record) const {
    static_assert(GetKeyImpl<T>() >= 0, "not a map record");
    return EncodeRecord(record);
  }

  // One message of type T read from the whole of bytes (no bytes: a record of defaults), or
  // std::nullopt when the bytes are malformed or pass the bounds.
  template <class T>
  std::optional<T> Decode(std::span<const uint8_t> bytes) const {
    static_assert(GetKeyImpl<T>() >= 0, "not a map record");
    return DecodeRecord<T>(bytes, Limits());
  }

 private:
  friend class engine::ProtoRecordCodec<VoxelDataSerializer>;

  static constexpr auto Fields(std::type_identity<WorldData>) {
    using W = WorldData;
    using engine::Field;
    return std::make_tuple(Field(1, &W::spawn), Field(2, &W::rayLights), Field(3, &W::sunLights),
                           Field(4, &W::glowLights), Field(5, &W::chunks), Field(6, &W::chests),
                           Field(7, &W::enderChests), Field(8, &W::signs), Field(9, &W::paintings));
  }
  static constexpr auto Fields(std::type_identity<VDChunk>) {
    using C = VDChunk;
    using engine::Field;
    return std::make_tuple(Field(1, &C::p), Field(2, &C::blocks), Field(3, &C::materials),
                           Field(4, &C::topologys));
  }
  static constexpr auto Fields(std::type_identity<VDTopology>) {
    using T = VDTopology;
    using engine::Field;
    return std::make_tuple(Field(1, &T::type), Field(2, &T::count), Field(3, &T::onFace), Field(4, &T::p));
  }
  static constexpr auto Fields(std::type_identity<VDLights>) {
    using engine::Field;
    return std::make_tuple(Field(1, &VDLights::indexes), Field(2, &VDLights::values, MAX_LIGHT_VALUES));
  }
  static constexpr auto Fields(std::type_identity<VDPositionI>) {
    using engine::Field;
    return std::make_tuple(Field(1, &VDPositionI::x), Field(2, &VDPositionI::y), Field(3, &VDPositionI::z));
  }
  static constexpr auto Fields(std::type_identity<VDPositionF>) {
    using engine::Field;
    return std::make_tuple(Field(1, &VDPositionF::x), Field(2, &VDPositionF::y), Field(3, &VDPositionF::z));
  }
  static constexpr auto Fields(std::type_identity<VDEntityChest>) {
    using engine::Field;
    return std::make_tuple(Field(1, &VDEntityChest::facing), Field(2, &VDEntityChest::p));
  }
  static constexpr auto Fields(std::type_identity<VDEntityEnderChest>) {
    using engine::Field;
    return std::make_tuple(Field(1, &VDEntityEnderChest::facing), Field(2, &VDEntityEnderChest::p));
  }
  static constexpr auto Fields(std::type_identity<VDEntitySign>) {
    using engine::Field;
    return std::make_tuple(Field(1, &VDEntitySign::facing), Field(2, &VDEntitySign::p),
                           Field(3, &VDEntitySign::text));
  }
  static constexpr auto Fields(std::type_identity<VDEntityPainting>) {
    using P = VDEntityPainting;
    using engine::Field;
    return std::make_tuple(Field(1, &P::facing), Field(2, &P::p), Field(3, &P::pf), Field(4, &P::motive));
  }
};

// The whole-map record is encoded and decoded in one place.
extern template std::vector<uint8_t> VoxelDataSerializer::Encode<WorldData>(const WorldData&) const;
extern template std::optional<WorldData> VoxelDataSerializer::Decode<WorldData>(
    std::span<const uint8_t>) const;
