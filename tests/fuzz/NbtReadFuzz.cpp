// Feeds arbitrary bytes to the NBT reader, raw and as zlib and gzip streams. A tree that is read must
// write back to bytes that read as the same tree.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nbt/NbtReader.h"
#include "engine/nbt/NbtWriter.h"

namespace {
bool Same(const engine::NbtTag& a, const engine::NbtTag& b) {
  if (a.type != b.type || a.name != b.name || a.integer != b.integer || a.text != b.text ||
      a.bytes != b.bytes || a.ints != b.ints || a.longs != b.longs || a.children.size() != b.children.size())
    return false;
  if (!(a.real == b.real || (a.real != a.real && b.real != b.real))) return false;  // NaN reads as NaN
  for (size_t i = 0; i < a.children.size(); ++i)
    if (!Same(a.children[i], b.children[i])) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  const std::span<const uint8_t> bytes(data, size);
  if (const std::optional<NbtTag> root = NbtReader::Parse(bytes)) {
    const std::optional<NbtTag> again = NbtReader::Parse(NbtWriter::Write(*root));
    if (!again || !Same(*again, *root)) std::abort();
  }
  NbtReader::Load(bytes, Compression::Format::Zlib);
  NbtReader::Load(bytes, Compression::Format::Gzip);
  return 0;
}
