/*
 * Writes a tag tree to bytes, optionally compresses it, and checks that the reader returns the
 * same values or refuses the input. Sample supplies the valid tree for the round trip, the
 * truncations and the random damage, while RootWith and NestedLists assemble buffers by hand that
 * state lengths, types or depths the reader must reject. Load takes compressed bytes and Parse
 * takes raw ones, so a buffer has to be paired with the right call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/nbt/Compression.h"
#include "engine/nbt/NbtReader.h"
#include "engine/nbt/NbtWriter.h"
#include "tests/support/Mutate.h"

using engine::Compression;
using engine::NbtLimits;
using engine::NbtReader;
using engine::NbtTag;
using engine::NbtTagType;
using engine::NbtWriter;
using Bytes = std::vector<uint8_t>;

namespace {

// The integers are negative and too wide for the next smaller type: -300 does not fit a byte,
// -70000 a short, nor -(2^40) an int, so lost sign extension or a narrowed read changes the value.
// The fractions are exact in binary, which lets the test compare them with EXPECT_EQ.
NbtTag Sample() {
  NbtTag doubles = NbtTag::List(NbtTagType::Double);
  doubles.Add(NbtTag::Double(1.5)).Add(NbtTag::Double(-2.25));
  NbtTag inner = NbtTag::Compound();
  // The literal is split because a hex escape takes every hex digit that follows: joined up, the
  // final a would become part of \xA7. C2 A7 is one character in two UTF-8 bytes.
  inner.Add("id", NbtTag::String("Sign \xC2\xA7"
                                 "a"));
  NbtTag compounds = NbtTag::List(NbtTagType::Compound);
  compounds.Add(std::move(inner));
  NbtTag root = NbtTag::Compound();
  root.name = "root";
  root.Add("b", NbtTag::Byte(-3))
      .Add("s", NbtTag::Short(-300))
      .Add("i", NbtTag::Int(-70000))
      .Add("l", NbtTag::Long(-(int64_t{1} << 40)))
      .Add("f", NbtTag::Float(0.5f))
      .Add("d", NbtTag::Double(3.25))
      .Add("ba", NbtTag::ByteArray({0, 255, 7}))
      .Add("ia", NbtTag::IntArray({-1, 2, 1 << 30}))
      .Add("la", NbtTag::LongArray({-5}))
      .Add("doubles", std::move(doubles))
      .Add("compounds", std::move(compounds))
      .Add("empty", NbtTag::List(NbtTagType::End));
  return root;
}

// Big-endian pieces for hand-made hostile buffers.
void U16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void U32(Bytes& out, uint32_t v) {
  // Sends the highest byte first: 0x7FFFFFFF becomes 7F FF FF FF.
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A root compound with one member of the given type and payload, then the closing tag.
Bytes RootWith(NbtTagType type, const Bytes& payload) {
  // Type 10 opens a compound and the two zeros are its empty name's length. The member follows as
  // its type byte, a name length of 1 and the name x.
  Bytes out{10, 0, 0, static_cast<uint8_t>(type)};
  U16(out, 1);
  out.push_back('x');
  out.insert(out.end(), payload.begin(), payload.end());
  out.push_back(0);
  out.push_back(0);
  return out;
}
// Lists nested depth deep below the root.
Bytes NestedLists(int depth) {
  // Each pass adds the five-byte head of a list holding one list (type 9, count 1), and RootWith
  // supplies the type of the outermost. Depth 3 gives two such heads and the empty innermost list,
  // 15 bytes in all; depth 1 skips the loop.
  Bytes payload;
  for (int i = 1; i < depth; ++i) {
    payload.push_back(9);
    U32(payload, 1);
  }
  payload.push_back(0);  // innermost: an empty list
  U32(payload, 0);
  return RootWith(NbtTagType::List, payload);
}

}  // namespace

TEST(NbtReaderTest, EveryKindSurvivesWritingAndBothCompressions) {
  const Bytes raw = NbtWriter::Write(Sample());
  for (Compression::Format format : {Compression::Format::Zlib, Compression::Format::Gzip}) {
    const auto root = NbtReader::Load(Compression::Deflate(raw, format), format);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, "root");
    EXPECT_EQ(root->Child("b")->AsByte(), -3);
    EXPECT_EQ(root->Child("b")->AsInt(), -3);  // integers widen
    EXPECT_EQ(root->Child("s")->AsInt(), -300);
    EXPECT_EQ(root->Child("i")->AsInt(), -70000);
    // Reads the field directly, since AsInt gives nothing for a long.
    EXPECT_EQ(root->Child("l")->integer, -(int64_t{1} << 40));
    EXPECT_EQ(root->Child("l")->AsInt(), std::nullopt);  // a long never narrows
    EXPECT_EQ(root->Child("f")->AsDouble(), 0.5);
    EXPECT_EQ(root->Child("d")->AsDouble(), 3.25);
    EXPECT_EQ(Bytes(root->Child("ba")->AsByteArray()->begin(), root->Child("ba")->AsByteArray()->end()),
              (Bytes{0, 255, 7}));
    EXPECT_EQ(root->Child("ia")->AsIntArray()->size(), 3u);
    EXPECT_EQ((*root->Child("ia")->AsIntArray())[2], 1 << 30);
    EXPECT_EQ(root->Child("la")->longs, std::vector<int64_t>{-5});
    const NbtTag* doubles = root->Child("doubles");
    ASSERT_EQ(doubles->Count(), 2u);
    EXPECT_EQ(doubles->Item(1)->AsDouble(), -2.25);
    // Two items make index 2 the first one past the end, which yields null.
    EXPECT_EQ(doubles->Item(2), nullptr);
    EXPECT_EQ(*root->Child("compounds")->Item(0)->Child("id")->AsString(),
              "Sign \xC2\xA7"
              "a");
    EXPECT_EQ(root->Child("empty")->Count(), 0u);
    // Asking for the wrong kind reads as missing.
    EXPECT_EQ(root->Child("d")->AsInt(), std::nullopt);
    EXPECT_EQ(root->Child("ba")->AsIntArray(), std::nullopt);
    EXPECT_EQ(root->Child("i")->AsString(), nullptr);
    EXPECT_EQ(root->Child("missing"), nullptr);
    EXPECT_EQ(root->Child("b")->Child("x"), nullptr);
    EXPECT_EQ(root->Count(), 0u);  // a compound is not a list
  }
}

TEST(NbtReaderTest, DamagedAndHostileBuffersAreRefused) {
  // The counts are signed 32-bit numbers, so FFFFFFFF reads as -1. 7FFFFFFF is the largest
  // positive one; as an int array it asks for 8,589,934,588 bytes, a product that no longer fits
  // in 32 bits.
  Bytes negativeArray;
  U32(negativeArray, 0xFFFFFFFFu);
  Bytes hugeArray;
  U32(hugeArray, 0x7FFFFFFFu);
  Bytes hugeList{1};
  U32(hugeList, 0x7FFFFFFFu);
  // End tags have no payload, so three of them need no bytes and a check against the remaining
  // buffer would let them through; this list needs a rule of its own.
  Bytes endItems{0};
  U32(endItems, 3);
  Bytes unknownItems{13};
  U32(unknownItems, 1);
  Bytes longString;
  U16(longString, 0xFFFF);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty buffer", {}},
      {"root not a compound", {8, 0, 0, 0, 0}},
      {"unknown member type", RootWith(static_cast<NbtTagType>(13), {})},
      {"negative array length", RootWith(NbtTagType::ByteArray, negativeArray)},
      {"array longer than the buffer", RootWith(NbtTagType::IntArray, hugeArray)},
      {"list count beyond the buffer", RootWith(NbtTagType::List, hugeList)},
      {"list of end tags with items", RootWith(NbtTagType::List, endItems)},
      {"list of an unknown type", RootWith(NbtTagType::List, unknownItems)},
      {"string longer than the buffer", RootWith(NbtTagType::String, longString)},
      {"nesting past the limit", NestedLists(NbtLimits{}.maxDepth + 1)},
  };
  for (const auto& c : cases) EXPECT_FALSE(NbtReader::Parse(c.bytes)) << c.what;
  EXPECT_TRUE(NbtReader::Parse(NestedLists(NbtLimits{}.maxDepth)));

  // Every proper prefix of a valid buffer is truncated.
  const Bytes raw = NbtWriter::Write(Sample());
  for (size_t n = 0; n < raw.size(); ++n) EXPECT_FALSE(NbtReader::Parse({raw.data(), n})) << n;

  // The sample root alone has twelve members, so a limit of five tags runs out partway through an
  // otherwise valid buffer.
  NbtLimits fewTags;
  fewTags.maxTags = 5;
  EXPECT_FALSE(NbtReader::Parse(raw, fewTags));
}

TEST(NbtReaderTest, InflatingStopsAtTheCapAndOnDamagedStreams) {
  // Four MiB of zeros pack into a small stream. The cap is inclusive: 4,194,303 bytes refuses the
  // stream and 4,194,304 accepts it.
  const Bytes zeros(4u << 20, 0);
  const Bytes bomb = Compression::Deflate(zeros, Compression::Format::Zlib);
  EXPECT_FALSE(Compression::Inflate(bomb, Compression::Format::Zlib, 1u << 20));
  EXPECT_FALSE(Compression::Inflate(bomb, Compression::Format::Zlib, zeros.size() - 1));
  const auto exact = Compression::Inflate(bomb, Compression::Format::Zlib, zeros.size());
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->size(), zeros.size());

  const Bytes small = Compression::Deflate(Bytes{1, 2, 3, 4, 5}, Compression::Format::Gzip);
  EXPECT_FALSE(Compression::Inflate(small, Compression::Format::Zlib, 100)) << "wrong header kind";
  // Gzip ends with an eight-byte checksum and length. Dropping three bytes cuts into that trailer,
  // so the stream must be refused even though its compressed data is complete.
  EXPECT_FALSE(Compression::Inflate({small.data(), small.size() - 3}, Compression::Format::Gzip, 100));
  // 78 9C is a valid zlib header, but the low bits of the FF after it select a reserved block
  // type, so the failure comes from the data and not the header.
  EXPECT_FALSE(Compression::Inflate(Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF}, Compression::Format::Zlib, 100));
  EXPECT_FALSE(Compression::Inflate(Bytes{}, Compression::Format::Zlib, 100));
}

// Random damage to a valid buffer, raw and compressed: every read ends, with a tree or with nothing,
// and never touches memory it does not own (run under the sanitizers).
TEST(NbtReaderTest, MutatedBuffersNeverCrashTheReader) {
  const Bytes raw = NbtWriter::Write(Sample());
  const Bytes packed = Compression::Deflate(raw, Compression::Format::Zlib);
  // A fixed sequence by default; --gtest_shuffle (or --gtest_random_seed) walks other ones.
  std::mt19937 random(20261226u + static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  NbtLimits limits;
  limits.maxInflatedBytes = 1u << 20;
  for (int round = 0; round < 3000; ++round) {
    // Odd rounds damage the raw bytes and even rounds the compressed ones. The branch below tests
    // the same parity, so each buffer reaches the call that expects its form.
    Bytes damaged = round % 2 ? raw : packed;
    test::Mutate(damaged, random);
    if (round % 2) {
      (void)NbtReader::Parse(damaged, limits);
    } else {
      (void)NbtReader::Load(damaged, Compression::Format::Zlib, limits);
    }
  }
}
