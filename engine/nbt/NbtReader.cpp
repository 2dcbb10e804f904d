/*
 * Parses big-endian NBT bytes into a tree of tags, inflating them first when asked. Load passes
 * the inflated bytes to Parse, which runs a Cursor from the root compound down. Payload switches
 * on the tag type and recurses through List and Compound, and every read advances one shared
 * position through Take. A failure travels up as false and ends as an empty optional, so a partly
 * built tree is not returned.
 */
#include "engine/nbt/NbtReader.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

// Owns neither the bytes nor the limits, so both must outlive it.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> bytes, const NbtLimits& limits) : bytes_(bytes), limits_(limits) {}

  // The root must be a named compound; it counts as one tag and sits at depth 0. Bytes after its
  // end are not examined.
  bool ReadRoot(NbtTag& root) {
    uint8_t type = 0;
    if (!U8(type) || type != static_cast<uint8_t>(NbtTagType::Compound)) return false;
    root.type = NbtTagType::Compound;
    return String(root.name) && CountTag() && Compound(root, 0);
  }

 private:
  size_t Left() const { return bytes_.size() - at_; }
  bool Take(size_t n, const uint8_t*& from) {
    // Compared with what is left, since at_ + n could wrap for a huge n.
    if (n > Left()) return false;
    from = bytes_.data() + at_;
    at_ += n;
    return true;
  }
  bool U8(uint8_t& v) {
    const uint8_t* p = nullptr;
    if (!Take(1, p)) return false;
    v = p[0];
    return true;
  }
  bool BigEndian(size_t n, uint64_t& v) {
    const uint8_t* p = nullptr;
    if (!Take(n, p)) return false;
    v = 0;
    // The first byte is the most significant: 01 02 gives 1 * 256 + 2 = 258.
    for (size_t i = 0; i < n; ++i) v = v << 8 | p[i];
    return true;
  }
  bool Signed(size_t n, int64_t& v) {
    uint64_t u = 0;
    if (!BigEndian(n, u)) return false;
    // For one byte the shift is 56: FF moves to the top and comes back as -1. The width must be 1
    // to 8, as zero would shift by 64.
    const int shift = static_cast<int>(64 - 8 * n);
    v = static_cast<int64_t>(u << shift) >> shift;  // sign-extend from n bytes
    return true;
  }
  // A two-byte length limits a string to 65,535 bytes, which are copied as stored without checking
  // their encoding.
  bool String(std::string& out) {
    uint64_t length = 0;
    const uint8_t* p = nullptr;
    if (!BigEndian(2, length) || !Take(length, p)) return false;
    out.assign(reinterpret_cast<const char*>(p), length);
    return true;
  }
  // An array's element count: non-negative and backed by enough bytes, checked before allocating.
  bool ArrayLength(size_t elementSize, size_t& count) {
    int64_t n = 0;
    // Dividing the bytes left avoids overflow in a product: with 10 bytes left and 4-byte
    // elements, a count of 2 passes and 3 fails.
    if (!Signed(4, n) || n < 0 || static_cast<uint64_t>(n) > Left() / elementSize) return false;
    count = static_cast<size_t>(n);
    return true;
  }
  bool CountTag() { return ++tags_ <= limits_.maxTags; }

  bool Payload(NbtTag& tag, int depth) {
    switch (tag.type) {
      case NbtTagType::Byte:
        return Signed(1, tag.integer);
      case NbtTagType::Short:
        return Signed(2, tag.integer);
      case NbtTagType::Int:
        return Signed(4, tag.integer);
      case NbtTagType::Long:
        return Signed(8, tag.integer);
      case NbtTagType::Float: {
        uint64_t u = 0;
        if (!BigEndian(4, u)) return false;
        tag.real = std::bit_cast<float>(static_cast<uint32_t>(u));
        return true;
      }
      case NbtTagType::Double: {
        uint64_t u = 0;
        if (!BigEndian(8, u)) return false;
        tag.real = std::bit_cast<double>(u);
        return true;
      }
      case NbtTagType::ByteArray: {
        size_t n = 0;
        const uint8_t* p = nullptr;
        if (!ArrayLength(1, n) || !Take(n, p)) return false;
        tag.bytes.assign(p, p + n);
        return true;
      }
      case NbtTagType::String:
        return String(tag.text);
      case NbtTagType::IntArray: {
        size_t n = 0;
        if (!ArrayLength(4, n)) return false;
        tag.ints.resize(n);
        for (int32_t& v : tag.ints) {
          int64_t s = 0;
          Signed(4, s);  // backed by ArrayLength
          v = static_cast<int32_t>(s);
        }
        return true;
      }
      case NbtTagType::LongArray: {
        size_t n = 0;
        if (!ArrayLength(8, n)) return false;
        tag.longs.resize(n);
        for (int64_t& v : tag.longs) Signed(8, v);
        return true;
      }
      case NbtTagType::List:
        // Depth grows only on entering a list or compound, so one directly inside the root is at
        // depth 1.
        return List(tag, depth + 1);
      case NbtTagType::Compound:
        return Compound(tag, depth + 1);
      case NbtTagType::End:
        break;
    }
    return false;
  }

  // Relies on LongArray having the highest type number; a type added above it would be rejected
  // here.
  static bool KnownType(uint8_t type) { return type <= static_cast<uint8_t>(NbtTagType::LongArray); }

  bool List(NbtTag& tag, int depth) {
    if (depth > limits_.maxDepth) return false;
    uint8_t itemType = 0;
    int64_t count = 0;
    if (!U8(itemType) || !KnownType(itemType) || !Signed(4, count)) return false;
    tag.listType = static_cast<NbtTagType>(itemType);
    if (count <= 0) return true;  // stored empty lists may carry any item type and a negative count
    // Items without payload cannot be stored: a non-empty list of End tags is damaged.
    if (tag.listType == NbtTagType::End) return false;
    // Every item takes at least one byte, so a count beyond the bytes left is damaged too.
    if (static_cast<uint64_t>(count) > Left() || static_cast<uint64_t>(count) > limits_.maxTags - tags_) {
      // The subtraction above cannot wrap: a failed CountTag ends the parse, so tags_ is at most
      // maxTags here.
      return false;
    }
    // Capped because the count comes from the input and a tag takes far more memory than the
    // single byte that may back it; beyond 1024 the list grows as items are read.
    tag.children.reserve(std::min<size_t>(static_cast<size_t>(count), 1024));
    for (int64_t i = 0; i < count; ++i) {
      // The reference stays valid while Payload runs, as nested items go into item.children and
      // not into this list.
      NbtTag& item = tag.children.emplace_back();
      item.type = tag.listType;
      if (!CountTag() || !Payload(item, depth)) return false;
    }
    return true;
  }

  bool Compound(NbtTag& tag, int depth) {
    if (depth > limits_.maxDepth) return false;
    for (;;) {
      uint8_t type = 0;
      if (!U8(type) || !KnownType(type)) return false;
      // The End byte has neither name nor payload. Input that stops before it fails in U8 on the
      // next pass.
      if (type == static_cast<uint8_t>(NbtTagType::End)) return true;
      // Children keep their stored order, and repeated names are all kept.
      NbtTag& child = tag.children.emplace_back();
      child.type = static_cast<NbtTagType>(type);
      if (!CountTag() || !String(child.name) || !Payload(child, depth)) return false;
    }
  }

  std::span<const uint8_t> bytes_;
  const NbtLimits& limits_;
  size_t at_ = 0;
  size_t tags_ = 0;
};

}  // namespace

std::optional<NbtTag> NbtReader::Parse(std::span<const uint8_t> bytes, const NbtLimits& limits) {
  NbtTag root;
  Cursor cursor(bytes, limits);
  if (!cursor.ReadRoot(root)) return std::nullopt;
  return root;
}

std::optional<NbtTag> NbtReader::Load(std::span<const uint8_t> compressed, Compression::Format format,
                                      const NbtLimits& limits) {
  std::optional<std::vector<uint8_t>> bytes =
      Compression::Inflate(compressed, format, limits.maxInflatedBytes);
  if (!bytes) return std::nullopt;
  // Array and string contents are copied into the tags, so the inflated buffer can go when this
  // returns.
  return Parse(*bytes, limits);
}

}  // namespace engine
