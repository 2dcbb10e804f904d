/*
 * Serialises a tag tree depth first into one growing byte buffer. Write puts out the root's type
 * and name, then Payload writes the value and calls itself for the children of lists and
 * compounds, with BigEndian underneath for every number.
 */
#include "engine/nbt/NbtWriter.h"

#include <bit>

namespace engine {
namespace {

// Appends the low n bytes of v, highest first: v = 0x0102 with n = 2 shifts by 8, then 0, and
// gives 01 02. Negative values arrive as two's complement, so -1 in two bytes is FF FF.
void BigEndian(std::vector<uint8_t>& out, uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void String(std::vector<uint8_t>& out, const std::string& s) {
  BigEndian(out, s.size(), 2);
  out.insert(out.end(), s.begin(), s.end());
}

void Payload(std::vector<uint8_t>& out, const NbtTag& tag) {
  switch (tag.type) {
    case NbtTagType::Byte:
      return BigEndian(out, static_cast<uint64_t>(tag.integer), 1);
    case NbtTagType::Short:
      return BigEndian(out, static_cast<uint64_t>(tag.integer), 2);
    case NbtTagType::Int:
      return BigEndian(out, static_cast<uint64_t>(tag.integer), 4);
    case NbtTagType::Long:
      return BigEndian(out, static_cast<uint64_t>(tag.integer), 8);
    case NbtTagType::Float:
      // Narrowed before the bit cast, because the upper half of a double's bits is not the float's
      // pattern.
      return BigEndian(out, std::bit_cast<uint32_t>(static_cast<float>(tag.real)), 4);
    case NbtTagType::Double:
      return BigEndian(out, std::bit_cast<uint64_t>(tag.real), 8);
    case NbtTagType::ByteArray:
      BigEndian(out, tag.bytes.size(), 4);
      out.insert(out.end(), tag.bytes.begin(), tag.bytes.end());
      return;
    case NbtTagType::String:
      return String(out, tag.text);
    case NbtTagType::IntArray:
      BigEndian(out, tag.ints.size(), 4);
      for (int32_t v : tag.ints) BigEndian(out, static_cast<uint32_t>(v), 4);
      return;
    case NbtTagType::LongArray:
      BigEndian(out, tag.longs.size(), 4);
      for (int64_t v : tag.longs) BigEndian(out, static_cast<uint64_t>(v), 8);
      return;
    case NbtTagType::List:
      // Items carry neither type nor name of their own, so this byte and the count are all a
      // reader has to go by.
      out.push_back(static_cast<uint8_t>(tag.listType));
      BigEndian(out, tag.children.size(), 4);
      for (const NbtTag& item : tag.children) Payload(out, item);
      return;
    case NbtTagType::Compound:
      for (const NbtTag& child : tag.children) {
        out.push_back(static_cast<uint8_t>(child.type));
        String(out, child.name);
        Payload(out, child);
      }
      // A compound stores no count; this byte is what ends it.
      out.push_back(static_cast<uint8_t>(NbtTagType::End));
      return;
    case NbtTagType::End:
      return;
  }
}

}  // namespace

std::vector<uint8_t> NbtWriter::Write(const NbtTag& root) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(root.type));
  String(out, root.name);
  Payload(out, root);
  return out;
}

}  // namespace engine
