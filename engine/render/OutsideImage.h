#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

// The one decoder for pictures that come from outside the game's own files: a peer's skin, a picked
// file, a skin stored in the per-user folder. PNG only, within the caller's byte and size limits; the
// size in the header is checked before anything is decoded, and libpng decodes with its own limits set
// (image size, chunk allocations, chunk count) and its errors caught. stb stays for our own files.
class OutsideImage {
 public:
  struct Limits {
    size_t maxBytes = 1u << 20;
    int maxWidth = 128;
    int maxHeight = 128;
  };

  struct Result {
    std::optional<Texture2D> image;  // RGBA8, row 0 at the bottom like every Texture2D
    std::string reason;              // why it was refused; empty when decoded
    explicit operator bool() const { return image.has_value(); }
  };

  static Result Decode(std::span<const uint8_t> bytes, const Limits& limits);

  // The width and height of the PNG header, without decoding; none (with the reason) when the bytes do
  // not start with a PNG signature and a well-formed header.
  static std::optional<std::pair<int, int>> HeaderSize(std::span<const uint8_t> bytes,
                                                       std::string* reason = nullptr);
};

}  // namespace engine
