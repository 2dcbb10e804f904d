#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/proto/ProtoField.h"
#include "engine/proto/ProtoLimits.h"
#include "engine/proto/ProtoReader.h"
#include "engine/proto/ProtoWriter.h"

namespace engine {

// Writes and reads a record through its field table (a tuple of ProtoField), resolved at compile time.
// The wire form follows each member's type:
//   int32_t                          int32 varint, negatives sign-extended to ten bytes
//   uint8_t, uint16_t                unsigned varint, refused above the type's range
//   bool                             varint 1, refused other than 0 or 1
//   float                            fixed32
//   std::string                      text, always written (table keys)
//   std::optional<std::string>       text, written when present
//   std::optional<std::vector<uint8_t>>  bytes, written when present; occurrences are joined on reading
//   std::vector<uint8_t / uint16_t>  repeated varints, written unpacked; packed or unpacked on reading
//   std::optional<R>                 inner record, written when present; occurrences merge on reading
//   std::vector<R>                   repeated inner records, one occurrence per element
// Numbers at their default and absent members are not written. Fields are written in table order, and
// fields the table does not name are skipped on reading.
//
// A codec derives from ProtoRecordCodec<itself> (and befriends it), brings its Write and Read in with
// using-declarations, and supplies a field table per record type, `static constexpr auto
// Fields(std::type_identity<R>)`, and the default bounds MAX_TEXT_BYTES, MAX_BLOB_BYTES and MAX_COUNT.
// A record type with rules of its own gets its own Write and Read overloads in the codec instead.
template <class Codec>
class ProtoRecordCodec {
 public:
  // Appends the record's fields, or merges the fields of the current record into `record`.
  template <class T>
  static void Write(ProtoWriter& writer, const T& record) {
    WriteFields(writer, record, TableOf<T>());
  }
  template <class T>
  static bool Read(ProtoReader& reader, T& record) {
    return ReadFields(reader, record);
  }

  // The encoding of one record, with no envelope.
  template <class T>
  static std::vector<uint8_t> EncodeRecord(const T& record) {
    std::vector<uint8_t> out;
    {
      // The writer trims its spare room when it goes, so it must be gone before out is returned.
      ProtoWriter writer(out);
      Codec::Write(writer, record);
    }
    return out;
  }

  // A record read from the whole of bytes, or std::nullopt when they are refused.
  template <class T>
  static std::optional<T> DecodeRecord(std::span<const uint8_t> bytes, const ProtoLimits& limits) {
    ProtoReader reader(bytes, limits);
    T record{};
    if (!Codec::Read(reader, record) || !reader.Finished()) return std::nullopt;
    return record;
  }

  template <class T, class... Fields>
  static void WriteFields(ProtoWriter& writer, const T& record, const std::tuple<Fields...>& fields) {
    std::apply(
        [&](const auto&... field) { (WriteMember(writer, field.number, record.*(field.member)), ...); },
        fields);
  }

  // Reads the fields of the current record into record through T's field table. seenFields, when
  // given, gets bit n set for each field n (below 64) of the table that occurred.
  template <class T>
  static bool ReadFields(ProtoReader& reader, T& record, uint64_t* seenFields = nullptr) {
    using Table = Dispatch<T>;
    while (const uint32_t number = reader.NextField()) {
      bool ok = false;
      if (number < Table::SLOTS.size() && Table::SLOTS[number] != Table::NONE) {
        ok = Table::HANDLERS[Table::SLOTS[number]](reader, record);
        if (seenFields != nullptr && number < 64) *seenFields |= uint64_t{1} << number;
      } else {
        ok = reader.Skip();
      }
      if (!ok) return false;
    }
    return reader.ok();
  }

 private:
  // Looked up only when used, once Codec is complete.
  template <class T>
  static constexpr auto TableOf() {
    return Codec::Fields(std::type_identity<T>{});
  }
  template <class T>
  using FieldTable = decltype(TableOf<T>());
  template <class T>
  static constexpr FieldTable<T> FIELDS_OF = TableOf<T>();

  template <class T, size_t INDEX>
  static bool ReadAt(ProtoReader& reader, T& record) {
    constexpr auto field = std::get<INDEX>(FIELDS_OF<T>);
    return ReadMember(reader, record.*(field.member), field.limit);
  }

  // A jump table from field number to the reader of that field, built at compile time.
  template <class T>
  struct Dispatch {
    static constexpr size_t COUNT = std::tuple_size_v<FieldTable<T>>;
    static constexpr uint8_t NONE = 0xFF;
    static_assert(COUNT < NONE);

    static constexpr uint32_t MaxNumber() {
      uint32_t most = 0;
      std::apply(
          [&](const auto&... field) { static_cast<void>(((most = std::max(most, field.number)), ...)); },
          FIELDS_OF<T>);
      return most;
    }

    static constexpr auto SLOTS = [] {
      std::array<uint8_t, MaxNumber() + 1> slots{};
      slots.fill(NONE);
      uint8_t index = 0;
      std::apply([&](const auto&... field) { static_cast<void>(((slots[field.number] = index++), ...)); },
                 FIELDS_OF<T>);
      return slots;
    }();

    using Handler = bool (*)(ProtoReader&, T&);
    static constexpr auto HANDLERS = []<size_t... INDEX>(std::index_sequence<INDEX...>) {
      return std::array<Handler, COUNT>{&ReadAt<T, INDEX>...};
    }
    (std::make_index_sequence<COUNT>{});
  };

  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};

  template <class M>
  static constexpr bool IS_SMALL_UINT = std::is_same_v<M, uint8_t> || std::is_same_v<M, uint16_t>;
  template <class M>
  static constexpr bool IS_UINT_RUN =
      std::is_same_v<M, std::vector<uint8_t>> || std::is_same_v<M, std::vector<uint16_t>>;

  static size_t Bound(size_t limit, size_t fallback) { return limit != 0 ? limit : fallback; }

  template <class M>
  static void WriteMember(ProtoWriter& writer, uint32_t number, const M& value) {
    if constexpr (std::is_same_v<M, int32_t>) {
      writer.Int32Field(number, value);
    } else if constexpr (IS_SMALL_UINT<M>) {
      writer.UInt32Field(number, value);
    } else if constexpr (std::is_same_v<M, bool>) {
      writer.BoolField(number, value);
    } else if constexpr (std::is_same_v<M, float>) {
      writer.FloatField(number, value);
    } else if constexpr (std::is_same_v<M, std::string>) {
      writer.WriteString(number, value);
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
      writer.StringField(number, value);
    } else if constexpr (std::is_same_v<M, std::optional<std::vector<uint8_t>>>) {
      writer.BytesField(number, value);
    } else if constexpr (IS_UINT_RUN<M>) {
      writer.UIntRun(number, std::span<const typename M::value_type>(value));
    } else if constexpr (IsOptional<M>::value) {
      if (value) writer.Record(number, [&] { Codec::Write(writer, *value); });
    } else if constexpr (IsVector<M>::value) {
      for (const auto& element : value) writer.Record(number, [&] { Codec::Write(writer, element); });
    } else {
      static_assert(sizeof(M) == 0, "no wire form for this member type");
    }
  }

  template <class M>
  static bool ReadMember(ProtoReader& reader, M& value, size_t limit) {
    if constexpr (std::is_same_v<M, int32_t>) {
      return reader.ReadInt32(value);
    } else if constexpr (IS_SMALL_UINT<M>) {
      uint32_t raw = 0;
      if (!reader.ReadUInt32(raw, std::numeric_limits<M>::max())) return false;
      value = static_cast<M>(raw);
      return true;
    } else if constexpr (std::is_same_v<M, bool>) {
      return reader.ReadBool(value);
    } else if constexpr (std::is_same_v<M, float>) {
      return reader.ReadFloat(value);
    } else if constexpr (std::is_same_v<M, std::string>) {
      return reader.ReadString(value, Bound(limit, Codec::MAX_TEXT_BYTES));
    } else if constexpr (std::is_same_v<M, std::optional<std::string>>) {
      return reader.ReadString(value ? *value : value.emplace(), Bound(limit, Codec::MAX_TEXT_BYTES));
    } else if constexpr (std::is_same_v<M, std::optional<std::vector<uint8_t>>>) {
      return reader.AppendBytes(value ? *value : value.emplace(), Bound(limit, Codec::MAX_BLOB_BYTES));
    } else if constexpr (IS_UINT_RUN<M>) {
      return reader.AppendUIntRun(value, Bound(limit, Codec::MAX_COUNT));
    } else if constexpr (IsOptional<M>::value) {
      return reader.ReadRecord(value ? *value : value.emplace(),
                               [](ProtoReader& r, auto& inner) { return Codec::Read(r, inner); });
    } else if constexpr (IsVector<M>::value) {
      if (value.size() >= Bound(limit, Codec::MAX_COUNT)) return reader.Fail();
      return reader.ReadRecord(value.emplace_back(),
                               [](ProtoReader& r, auto& inner) { return Codec::Read(r, inner); });
    } else {
      static_assert(sizeof(M) == 0, "no wire form for this member type");
    }
  }
};

}  // namespace engine
