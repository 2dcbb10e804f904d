#include "engine/render/OutsideImage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Ancillary chunks kept in memory at most, and the largest one libpng may allocate for (compressed text
// and colour profiles decompress up to this too).
constexpr png_uint_32 CHUNK_CACHE_MAX = 32;
constexpr png_alloc_size_t CHUNK_MALLOC_MAX = 256 * 1024;
constexpr int MAX_CHUNKS = 4096;

uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Walks the chunk list without reading any chunk: each must lie inside the file, and none but the image
// data may be larger than libpng is allowed to allocate (libpng itself buffers some ancillary chunks
// whole before it checks them). Null when the layout is sound, else the reason.
const char* CheckChunks(std::span<const uint8_t> bytes) {
  size_t at = 8;
  for (int count = 0; count < MAX_CHUNKS; ++count) {
    if (bytes.size() - at < 12) return "a chunk is cut short";
    const uint32_t length = BigEndian(&bytes[at]);
    if (length > 0x7fffffffu) return "a chunk length is out of range";
    if (uint64_t(length) + 12 > bytes.size() - at) return "a chunk runs past the end of the file";
    const bool imageData = std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
    if (!imageData && length > CHUNK_MALLOC_MAX) return "an ancillary chunk is too large";
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return nullptr;
    at += size_t(length) + 12;
  }
  return "too many chunks";
}

// Everything the libpng callbacks touch: plain data only, since an error leaves through longjmp.
struct Decoding {
  const uint8_t* data;
  size_t size;
  size_t offset;
  int width;
  int height;
  png_bytep* rows;  // height row pointers into the caller's RGBA buffer
  char reason[160];
};

void OnError(png_structp png, png_const_charp message) {
  auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
  std::snprintf(decoding->reason, sizeof decoding->reason, "%s",
                message != nullptr ? message : "libpng error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // recoverable: libpng goes on without the bad part

void OnRead(png_structp png, png_bytep out, size_t length) {
  auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
  if (length > decoding->size - decoding->offset) png_error(png, "the file ends early");
  std::memcpy(out, decoding->data + decoding->offset, length);
  decoding->offset += length;
}

// Only plain locals here: a longjmp out of libpng skips no destructor.
bool RunLibpng(Decoding* decoding) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, decoding, OnError, OnWarning);
  if (png == nullptr) {
    std::snprintf(decoding->reason, sizeof decoding->reason, "libpng could not start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(decoding->reason, sizeof decoding->reason, "libpng could not start");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, static_cast<png_uint_32>(decoding->width),
                      static_cast<png_uint_32>(decoding->height));
  png_set_chunk_malloc_max(png, CHUNK_MALLOC_MAX);
  png_set_chunk_cache_max(png, CHUNK_CACHE_MAX);
  png_set_read_fn(png, decoding, OnRead);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  if (width != png_uint_32(decoding->width) || height != png_uint_32(decoding->height))
    png_error(png, "the size differs from the header read first");
  // Everything to 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(decoding->width) * 4) png_error(png, "unexpected row layout");
  png_read_image(png, decoding->rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::optional<std::pair<int, int>> OutsideImage::HeaderSize(std::span<const uint8_t> bytes,
                                                            std::string* reason) {
  auto refuse = [&](const char* why) -> std::optional<std::pair<int, int>> {
    if (reason != nullptr) *reason = why;
    return std::nullopt;
  };
  // Signature, then the IHDR chunk: length 13, type, width, height.
  if (bytes.size() < 8 || !std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin())) return refuse("not a PNG");
  if (bytes.size() < 8 + 8 + 13 + 4) return refuse("the header is cut short");
  if (BigEndian(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0)
    return refuse("no header chunk first");
  const uint32_t width = BigEndian(&bytes[16]), height = BigEndian(&bytes[20]);
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
    return refuse("an empty or impossible size");
  return std::make_pair(int(width), int(height));
}

OutsideImage::Result OutsideImage::Decode(std::span<const uint8_t> bytes, const Limits& limits) {
  Result result;
  if (bytes.empty()) {
    result.reason = "no bytes";
    return result;
  }
  if (bytes.size() > limits.maxBytes) {
    result.reason = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    return result;
  }
  const auto size = HeaderSize(bytes, &result.reason);
  if (!size) return result;
  const auto [width, height] = *size;
  if (width > limits.maxWidth || height > limits.maxHeight) {
    result.reason = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " is over the limit of " + std::to_string(limits.maxWidth) + " x " +
                    std::to_string(limits.maxHeight);
    return result;
  }
  // Deflate packs at most about 1032 bytes into one: a file too small to hold the rows its header
  // announces is refused before the picture's memory is taken.
  const uint8_t bitDepth = bytes[24], colorType = bytes[25];
  const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
  const uint64_t rowBits = uint64_t(width) * uint64_t(channels) * std::max<uint64_t>(bitDepth, 1);
  const uint64_t filtered = uint64_t(height) * (1 + (rowBits + 7) / 8);
  if (filtered > uint64_t(bytes.size()) * 1100 + 4096) {
    result.reason =
        "too few bytes for a picture of " + std::to_string(width) + " x " + std::to_string(height);
    return result;
  }
  if (const char* bad = CheckChunks(bytes)) {
    result.reason = bad;
    return result;
  }
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[size_t(y)] = rgba.data() + size_t(y) * size_t(width) * 4;
  Decoding decoding{bytes.data(), bytes.size(), 0, width, height, rows.data(), {}};
  if (!RunLibpng(&decoding)) {
    result.reason = decoding.reason[0] != '\0' ? decoding.reason : "does not decode";
    return result;
  }
  std::vector<Color32> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)  // the file's top row is the picture's last
    std::memcpy(&pixels[size_t(height - 1 - y) * size_t(width)], rows[size_t(y)], size_t(width) * 4);
  Texture2D image(width, height);
  image.SetPixels(pixels);
  result.image = std::move(image);
  return result;
}

}  // namespace engine
