/*
 * Builds tags and reads their values back by kind. A tag has one value field per family of kinds,
 * and its type says which field counts; the builders set both together through Make, and the As...
 * readers check the type before they touch the field. Trees grow by Add, which moves the child in,
 * and are searched with Child.
 */
#include "engine/nbt/NbtTag.h"

#include <utility>

namespace engine {

// The pointer goes into children, so a later Add to this tag may leave it dangling.
const NbtTag* NbtTag::Child(std::string_view childName) const {
  if (type != NbtTagType::Compound) return nullptr;
  for (const NbtTag& child : children) {
    if (child.name == childName) return &child;
  }
  return nullptr;
}

std::optional<int8_t> NbtTag::AsByte() const {
  if (type != NbtTagType::Byte) return std::nullopt;
  return static_cast<int8_t>(integer);
}

// A Long is refused even when its value would fit, so the cast never cuts anything off a built
// tag.
std::optional<int32_t> NbtTag::AsInt() const {
  if (type != NbtTagType::Byte && type != NbtTagType::Short && type != NbtTagType::Int) return std::nullopt;
  return static_cast<int32_t>(integer);
}

std::optional<double> NbtTag::AsDouble() const {
  if (type != NbtTagType::Float && type != NbtTagType::Double) return std::nullopt;
  return real;
}

// The span borrows from this tag and lasts only as long as its bytes stay unchanged.
std::optional<std::span<const uint8_t>> NbtTag::AsByteArray() const {
  if (type != NbtTagType::ByteArray) return std::nullopt;
  return std::span<const uint8_t>(bytes);
}

std::optional<std::span<const int32_t>> NbtTag::AsIntArray() const {
  if (type != NbtTagType::IntArray) return std::nullopt;
  return std::span<const int32_t>(ints);
}

namespace {
NbtTag Make(NbtTagType type) {
  NbtTag tag;
  tag.type = type;
  return tag;
}
// A tag of the kind with one field set.
template <class Field, class Value>
NbtTag Make(NbtTagType type, Field NbtTag::*field, Value value) {
  NbtTag tag = Make(type);
  tag.*field = std::move(value);
  return tag;
}
}  // namespace

NbtTag NbtTag::Compound() {
  return Make(NbtTagType::Compound);
}
// The item type is fixed here and not by Add: items must match it, since the writer stores it once
// for all of them.
NbtTag NbtTag::List(NbtTagType itemType) {
  return Make(NbtTagType::List, &NbtTag::listType, itemType);
}
// Widening keeps the sign: Byte(-2) stores integer -2, and AsInt gives -2 back.
NbtTag NbtTag::Byte(int8_t value) {
  return Make(NbtTagType::Byte, &NbtTag::integer, int64_t{value});
}
NbtTag NbtTag::Short(int16_t value) {
  return Make(NbtTagType::Short, &NbtTag::integer, int64_t{value});
}
NbtTag NbtTag::Int(int32_t value) {
  return Make(NbtTagType::Int, &NbtTag::integer, int64_t{value});
}
NbtTag NbtTag::Long(int64_t value) {
  return Make(NbtTagType::Long, &NbtTag::integer, value);
}
NbtTag NbtTag::Float(float value) {
  return Make(NbtTagType::Float, &NbtTag::real, double{value});
}
NbtTag NbtTag::Double(double value) {
  return Make(NbtTagType::Double, &NbtTag::real, value);
}
NbtTag NbtTag::String(std::string value) {
  return Make(NbtTagType::String, &NbtTag::text, std::move(value));
}
NbtTag NbtTag::ByteArray(std::vector<uint8_t> value) {
  return Make(NbtTagType::ByteArray, &NbtTag::bytes, std::move(value));
}
NbtTag NbtTag::IntArray(std::vector<int32_t> value) {
  return Make(NbtTagType::IntArray, &NbtTag::ints, std::move(value));
}
NbtTag NbtTag::LongArray(std::vector<int64_t> value) {
  return Make(NbtTagType::LongArray, &NbtTag::longs, std::move(value));
}

// Any name the child already had is replaced, also inside a list.
NbtTag& NbtTag::Add(std::string childName, NbtTag child) {
  child.name = type == NbtTagType::Compound ? std::move(childName) : std::string();
  children.push_back(std::move(child));
  return *this;
}

}  // namespace engine
