#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// zlib and gzip streams over the system zlib. Inflating stops at a cap on the output, so a small hostile
// stream cannot expand into an unbounded allocation.
class Compression {
 public:
  enum class Format { Zlib, Gzip };

  // The whole decompressed stream, or nothing for a damaged or truncated stream or one whose output
  // would pass maxOutput bytes. Bytes after the end of the stream are ignored.
  static std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> input, Format format,
                                                     size_t maxOutput);
  static std::vector<uint8_t> Deflate(std::span<const uint8_t> input, Format format);
};

}  // namespace engine
