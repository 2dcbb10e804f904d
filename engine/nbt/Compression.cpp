#include "engine/nbt/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace engine {
namespace {

// zlib's window bits: 15 for a zlib header, plus 16 for a gzip header.
int WindowBits(Compression::Format format) {
  return format == Compression::Format::Gzip ? 15 + 16 : 15;
}

}  // namespace

std::optional<std::vector<uint8_t>> Compression::Inflate(std::span<const uint8_t> input, Format format,
                                                         size_t maxOutput) {
  if (input.size() > UINT_MAX) return std::nullopt;
  z_stream stream{};
  if (inflateInit2(&stream, WindowBits(format)) != Z_OK) return std::nullopt;
  stream.next_in = const_cast<Bytef*>(input.data());  // zlib does not write through next_in
  stream.avail_in = static_cast<uInt>(input.size());

  std::vector<uint8_t> output;
  constexpr size_t STEP = 64 * 1024;
  int status = Z_OK;
  while (status == Z_OK) {
    if (output.size() >= maxOutput) {
      // Full: the stream may still end exactly here, which a zero-room call reports without output.
      uint8_t probe = 0;
      stream.next_out = &probe;
      stream.avail_out = 1;
      status = inflate(&stream, Z_NO_FLUSH);
      if (status != Z_STREAM_END || stream.avail_out == 0) status = Z_BUF_ERROR;
      break;
    }
    const size_t room = std::min(STEP, maxOutput - output.size());
    const size_t used = output.size();
    output.resize(used + room);
    stream.next_out = output.data() + used;
    stream.avail_out = static_cast<uInt>(room);
    status = inflate(&stream, Z_NO_FLUSH);
    output.resize(used + room - stream.avail_out);
    // No progress with input left over (or none left) means a truncated stream.
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
      status = Z_BUF_ERROR;
    }
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  return output;
}

std::vector<uint8_t> Compression::Deflate(std::span<const uint8_t> input, Format format) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(format), 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::vector<uint8_t> output(deflateBound(&stream, static_cast<uLong>(input.size())) + 32);
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  const int status = deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
  return output;
}

}  // namespace engine
