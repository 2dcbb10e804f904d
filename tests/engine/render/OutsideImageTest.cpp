/*
 * Builds PNG files byte by byte, some of them damaged or dishonest, and checks how
 * OutsideImage::Decode answers. Put32 feeds Chunk and Chunk feeds Header, and the tests append
 * further chunks to what Header returns. Refusals are told apart by a piece of the reason text, so
 * rewording a reason in the decoder can fail a case here.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/OutsideImage.h"
#include "engine/render/Texture2D.h"

using engine::OutsideImage;
using Bytes = std::vector<uint8_t>;

namespace {

const OutsideImage::Limits SKIN{1u << 20, 128, 128};

// PNG stores its numbers high byte first, so 64 goes out as 00 00 00 40. The shift must be signed,
// because the loop ends when it reaches -8.
void Put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One chunk with a correct CRC (or the given length field, for lies about the length).
void Chunk(Bytes& out, const char* type, const Bytes& data, std::optional<uint32_t> claimedLength = {}) {
  Put32(out, claimedLength.value_or(uint32_t(data.size())));
  // A PNG chunk's CRC covers the type and the data but not the length. Starting after the length
  // field keeps the CRC right when claimedLength lies, so the length is the only thing wrong.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The signature takes 8 bytes and the IHDR length and type 8 more, so the width sits at bytes 16
// to 19 and the height at 20 to 23, where the first test overwrites them.
Bytes Header(uint32_t width, uint32_t height, uint8_t colorType = 6) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, colorType, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  return png;
}

Bytes Deflated(const Bytes& raw) {
  // compressBound gives room for the worst case; compress then writes the true length into size,
  // and the resize cuts off the unused tail.
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  compress(out.data(), &size, raw.data(), uLong(raw.size()));
  out.resize(size);
  return out;
}

// A hand-made RGBA PNG: every pixel the same colour, every row with filter 0.
Bytes Handmade(uint32_t width, uint32_t height) {
  Bytes raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {10, 200, 30, 255});
  }
  Bytes png = Header(width, height);
  Chunk(png, "IDAT", Deflated(raw));
  Chunk(png, "IEND", {});
  return png;
}

Bytes Encoded(int width, int height) {
  engine::Texture2D image(width, height, {0, 0, 0, 255});
  image.SetPixel(1, 0, {255, 0, 0, 255});  // bottom row, second column
  image.SetPixel(0, height - 1, {0, 0, 255, 128});
  return image.EncodePNG();
}

}  // namespace

TEST(OutsideImage, RefusesHostileAndWrongInputBeforeOrWhileDecoding) {
  struct Case {
    const char* name;
    Bytes bytes;
    OutsideImage::Limits limits;
    const char* reasonContains;  // the stage that refused it
  };
  Bytes huge = Encoded(64, 64);
  huge[16] = 0, huge[17] = 0, huge[18] = 0x20, huge[19] = 0;  // the header claims 8192 x 8192
  huge[20] = 0, huge[21] = 0, huge[22] = 0x20, huge[23] = 0;
  Bytes emptyIdat = Header(64, 64);
  Chunk(emptyIdat, "IDAT", {});
  Chunk(emptyIdat, "IEND", {});
  Bytes twoGiB = Header(64, 64);
  Chunk(twoGiB, "IDAT", Bytes(64, 0x55), 0x80000000u);
  Bytes hugeText = Header(8, 8);
  // 0x7ffffff0 is just under 2 to the 31st, so this length passes the range check that stops
  // 0x80000000 and must fail against the bytes really present.
  Chunk(hugeText, "zTXt", Bytes(16, 'a'), 0x7ffffff0u);
  Bytes bigText = Header(8, 8);
  // 307200 bytes of text stay under SKIN's cap of 1048576 for the file, so the refusal has to come
  // from the limit on the text itself.
  Chunk(bigText, "zTXt", Bytes(300 * 1024, 'a'));
  Chunk(bigText, "IEND", {});
  Bytes truncated = Encoded(64, 64);
  truncated.resize(truncated.size() / 2);
  Bytes cutBeforeEnd = Handmade(64, 64);
  cutBeforeEnd.resize(cutBeforeEnd.size() - 12);  // no IEND
  Bytes badCrc = Handmade(16, 16);
  badCrc[40] ^= 0xff;  // inside the IDAT data
  const Bytes jpeg = engine::Texture2D(64, 64, {9, 9, 9, 255}).EncodeJPG();
  Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0x20, 32, 8};  // 8192 x 8192 in 27 bytes
  tga.resize(27, 0xff);
  const Case cases[] = {
      {"empty", {}, SKIN, "no bytes"},
      {"a header claiming 8192 x 8192", huge, SKIN, "over the limit"},
      {"the same under a looser limit: too few bytes to hold it",
       huge,
       {1u << 20, 8192, 8192},
       "too few bytes"},
      {"a zero-length image data chunk", emptyIdat, SKIN, ""},
      {"a chunk claiming 2 GiB", twoGiB, SKIN, "out of range"},
      {"a text chunk claiming 2 GiB", hugeText, SKIN, "past the end"},
      {"a text chunk over the allocation limit", bigText, SKIN, "too large"},
      {"truncated", truncated, SKIN, "past the end"},
      {"cut before its end chunk", cutBeforeEnd, SKIN, "cut short"},
      {"a damaged image chunk", badCrc, SKIN, ""},
      {"JPEG", jpeg, SKIN, "not a PNG"},
      {"TGA", tga, SKIN, "not a PNG"},
      {"the signature alone", Bytes(huge.begin(), huge.begin() + 8), SKIN, "cut short"},
      {"a zero width", Header(0, 64), SKIN, "empty"},
      {"over the byte cap", Encoded(64, 64), {100, 128, 128}, "larger than"},
      {"too wide for a skin", Encoded(129, 64), SKIN, "over the limit"},
      {"too large for a skin", Encoded(256, 256), SKIN, "over the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OutsideImage::Result result = OutsideImage::Decode(c.bytes, c.limits);
    EXPECT_FALSE(result.image.has_value());
    EXPECT_FALSE(result.reason.empty());
    // Searching for an empty string finds it at 0, so the cases with an empty reasonContains ask
    // for some reason but no particular one.
    EXPECT_NE(result.reason.find(c.reasonContains), std::string::npos) << result.reason;
  }
}

TEST(OutsideImage, DecodesGoodSkinsUprightWithAlpha) {
  for (auto [width, height] : {std::pair{64, 64}, {64, 32}, {22, 17}, {128, 128}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const OutsideImage::Result result = OutsideImage::Decode(Encoded(width, height), SKIN);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.image->width(), width);
    EXPECT_EQ(result.image->height(), height);
    EXPECT_EQ(result.image->GetPixel(1, 0), (engine::Color32{255, 0, 0, 255})) << "row 0 stays the bottom";
    EXPECT_EQ(result.image->GetPixel(0, height - 1), (engine::Color32{0, 0, 255, 128}));
  }
  // Made by hand, not by our encoder; and a grey picture comes out as RGBA.
  const OutsideImage::Result handmade = OutsideImage::Decode(Handmade(64, 32), SKIN);
  ASSERT_TRUE(handmade) << handmade.reason;
  EXPECT_EQ(handmade.image->GetPixel(63, 31), (engine::Color32{10, 200, 30, 255}));
  Bytes grey = Header(2, 2, 0);
  // Each row starts with filter byte 0. The file's first row, 100 and 200, is the top one and so
  // has y = 1, which makes pixel (1, 1) the 200; a flipped picture would give 0.
  Chunk(grey, "IDAT", Deflated({0, 100, 200, 0, 50, 0}));
  Chunk(grey, "IEND", {});
  const OutsideImage::Result g = OutsideImage::Decode(grey, SKIN);
  ASSERT_TRUE(g) << g.reason;
  EXPECT_EQ(g.image->GetPixel(1, 1), (engine::Color32{200, 200, 200, 255}));
}
