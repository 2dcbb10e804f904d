#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nbt/NbtTagType.h"

namespace engine {

// One parsed tag: its name (inside a compound) and its value. Lists and compounds own their children in
// stored order. The As... readers answer only for the matching kind (integers widen from smaller integer
// kinds, doubles from floats), so a tag of an unexpected kind reads as missing rather than as garbage.
class NbtTag {
 public:
  NbtTagType type = NbtTagType::End;
  std::string name;
  int64_t integer = 0;         // Byte, Short, Int, Long
  double real = 0.0;           // Float, Double
  std::string text;            // String, stored bytes as read
  std::vector<uint8_t> bytes;  // ByteArray
  std::vector<int32_t> ints;   // IntArray
  std::vector<int64_t> longs;  // LongArray
  NbtTagType listType = NbtTagType::End;
  std::vector<NbtTag> children;  // List items or Compound members

  // A compound's member by name (the first of that name), or null for other kinds and missing names.
  const NbtTag* Child(std::string_view childName) const;
  // A list's items; 0 and null for other kinds or outside the list.
  size_t Count() const { return type == NbtTagType::List ? children.size() : 0; }
  const NbtTag* Item(size_t index) const {
    return type == NbtTagType::List && index < children.size() ? &children[index] : nullptr;
  }
  bool IsList() const { return type == NbtTagType::List; }
  bool IsCompound() const { return type == NbtTagType::Compound; }

  std::optional<int8_t> AsByte() const;
  std::optional<int32_t> AsInt() const;
  std::optional<double> AsDouble() const;
  const std::string* AsString() const { return type == NbtTagType::String ? &text : nullptr; }
  std::optional<std::span<const uint8_t>> AsByteArray() const;
  std::optional<std::span<const int32_t>> AsIntArray() const;

  // Builders, for writing files (tools and tests).
  static NbtTag Compound();
  static NbtTag List(NbtTagType itemType);
  static NbtTag Byte(int8_t value);
  static NbtTag Short(int16_t value);
  static NbtTag Int(int32_t value);
  static NbtTag Long(int64_t value);
  static NbtTag Float(float value);
  static NbtTag Double(double value);
  static NbtTag String(std::string value);
  static NbtTag ByteArray(std::vector<uint8_t> value);
  static NbtTag IntArray(std::vector<int32_t> value);
  static NbtTag LongArray(std::vector<int64_t> value);
  // Adds a named member to a compound, or an item to a list (the name is then dropped); returns this tag.
  NbtTag& Add(std::string childName, NbtTag child);
  NbtTag& Add(NbtTag item) { return Add({}, std::move(item)); }
};

}  // namespace engine
