/*
 * Checks that VoxelDataSerializer writes map records in the protocol buffer wire format byte for
 * byte, reads them back, and refuses damaged input. The tests go through two helpers over one
 * shared serializer: Encode gives hex text to compare, and Decode gives an optional that is empty
 * when the bytes are refused. SampleMap supplies a filled record, sized by the caller, for the
 * truncation, mutation and full-size round trips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Hex.h"
#include "tests/support/Mutate.h"
#include "world/VoxelDataSerializer.h"

using test::Concat;
using test::Hex;
using test::Repeat;
using test::ToHex;

namespace {

const VoxelDataSerializer SERIALIZER;

template <class T>
std::string Encode(const T& record) {
  return ToHex(SERIALIZER.Encode(record));
}

// T can't be deduced from the bytes, so callers name the record type. The bytes don't name it
// either: 0A 00 is a chunk with a position of zeros, or a world with a spawn of zeros.
template <class T>
std::optional<T> Decode(const std::vector<uint8_t>& bytes) {
  return SERIALIZER.Decode<T>(bytes);
}

// A small map with every field in use; cellBytes sets the size of each chunk's cell array.
WorldData SampleMap(size_t cellBytes) {
  WorldData world;
  world.spawn = VDPositionF{512.5f, 70.0f, -3.25f};
  world.rayLights = std::vector<uint8_t>(cellBytes * 2, 0);
  for (size_t i = 0; i < world.rayLights->size(); ++i) (*world.rayLights)[i] = static_cast<uint8_t>(i * 7);
  VDLights sun;
  sun.indexes = {0, 2048, 0, 0, 2048};
  sun.values = std::vector<uint8_t>(cellBytes / 4, 0xF3);
  world.sunLights = sun;
  // Present but empty, which must read back as a set optional and not as a missing glow map.
  world.glowLights = VDLights{};
  for (int32_t i = 0; i < 3; ++i) {
    VDChunk chunk;
    chunk.p = VDPositionI{i, 15 - i, 63};
    chunk.blocks = std::vector<uint8_t>(cellBytes, static_cast<uint8_t>(i + 1));
    if (i != 1) chunk.materials = std::vector<uint8_t>{0, 1, 2};
    chunk.topologys = {VDTopology{4, 4, true, VDPositionI{1, 2, 3}}, VDTopology{8, 36, false, VDPositionI{}}};
    world.chunks.push_back(chunk);
  }
  world.chests = {VDEntityChest{2, VDPositionI{10, 20, 30}}};
  world.enderChests = {VDEntityEnderChest{3, VDPositionI{-866, 0, 1}}};
  world.signs = {VDEntitySign{1, VDPositionI{4, 5, 6}, "first line\nsecond"},
                 VDEntitySign{0, VDPositionI{}, ""}};
  world.paintings = {VDEntityPainting{1, VDPositionI{7, 8, 9}, VDPositionF{7.5f, 8.5f, 9.0f}, "Kebab"}};
  return world;
}

}  // namespace

TEST(VoxelDataSerializer, WorkedEncodingsMatchByteForByte) {
  // Fields at 0 are left out, so y has no bytes. A negative int is sign-extended to 64 bits, so -1
  // takes a tag (18: field 3, varint) and ten more bytes.
  EXPECT_EQ(Encode(VDPositionI{1, 0, -1}), "08 01 18 FF FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(Encode(VDPositionF{0.5f, 0.0f, 0.0f}), "0D 00 00 00 3F");
  EXPECT_EQ(Encode(VDChunk{VDPositionI{}, {}, {}, {}}), "0A 00");
  EXPECT_EQ(Encode(VDTopology{4, 4, true, VDPositionI{1, 2, 3}}),
            "08 04 10 04 18 01 22 06 08 01 10 02 18 03");
  // 2048 is 16 * 128 + 0, so its low seven bits go out first as 80, with the continue bit set, and
  // the rest as 10. The writer gives a light entry its own tag; the reader takes packed runs as
  // well.
  EXPECT_EQ(Encode(VDLights{{2048}, {}}), "08 80 10");

  EXPECT_EQ(Decode<VDPositionI>(Hex("08 01 18 FF FF FF FF FF FF FF FF FF 01")), (VDPositionI{1, 0, -1}));
  EXPECT_EQ(Decode<VDPositionF>(Hex("0D 00 00 00 3F")), (VDPositionF{0.5f, 0.0f, 0.0f}));
  EXPECT_EQ(Decode<VDChunk>(Hex("0A 00")), (VDChunk{VDPositionI{}, {}, {}, {}}));
  EXPECT_EQ(Decode<VDTopology>(Hex("08 04 10 04 18 01 22 06 08 01 10 02 18 03")),
            (VDTopology{4, 4, true, VDPositionI{1, 2, 3}}));
  EXPECT_EQ(Decode<VDLights>(Hex("08 80 10")), (VDLights{{2048}, {}}));
  EXPECT_EQ(Decode<WorldData>({}), WorldData{});
}

TEST(VoxelDataSerializer, WritingRules) {
  // -0.0 is a default and is not written; a present empty text or byte array is.
  EXPECT_EQ(Encode(VDPositionF{-0.0f, 0.0f, 0.0f}), "");
  EXPECT_EQ(Encode(VDEntitySign{0, std::nullopt, ""}), "1A 00");
  EXPECT_EQ(Encode(VDChunk{std::nullopt, std::vector<uint8_t>{}, std::nullopt, {}}), "12 00");
  EXPECT_EQ(SERIALIZER.Encode(VDPositionI{-866, 0, 0}).size(), 11u);
  // A light map without stored light still writes every entry: 65,536 header-and-zero pairs.
  VDLights dark;
  // Zero is dropped only for single fields. In a list it holds a place, and without it later
  // entries would move to other indexes. 65,536 entries at two bytes each give 131,072.
  dark.indexes.assign(65536, 0);
  EXPECT_EQ(SERIALIZER.Encode(dark).size(), 131072u);
  // Fields go in number order, each chunk as its own field-5 occurrence.
  WorldData two;
  two.chunks = {VDChunk{}, VDChunk{VDPositionI{1, 0, 0}, {}, {}, {}}};
  two.spawn = VDPositionF{};
  EXPECT_EQ(Encode(two), "0A 00 2A 00 2A 04 0A 02 08 01");
}

TEST(VoxelDataSerializer, NonFiniteFloatsAreNeverWritten) {
  // Our own reader refuses them, so writing one would make the whole map unreadable: the field is left
  // out (read back as 0) and the rest of the record stays.
  WorldData world;
  world.spawn =
      VDPositionF{std::numeric_limits<float>::quiet_NaN(), 70.0f, -std::numeric_limits<float>::infinity()};
  world.signs = {VDEntitySign{2, VDPositionI{1, 2, 3}, "hi"}};
  const std::vector<uint8_t> bytes = SERIALIZER.Encode(world);
  const std::optional<WorldData> back = Decode<WorldData>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->spawn, (VDPositionF{0.0f, 70.0f, 0.0f}));
  EXPECT_EQ(back->signs, world.signs);
}

// Each case is a hand-written message with a check of what the reader made of it. A tag is the
// field number times 8 plus the wire type: 2A is 5 * 8 + 2, a chunk with a length.
TEST(VoxelDataSerializer, ReaderMergesAppendsAndSkipsAsSpecified) {
  struct Case {
    const char* name;
    const char* bytes;
    std::function<void(const WorldData&)> check;
  };
  const std::vector<Case> cases = {
      {"no chunks", "0A 00", [](const WorldData& w) { EXPECT_TRUE(w.chunks.empty()); }},
      {"present position of zeros", "2A 02 0A 00",
       [](const WorldData& w) {
         ASSERT_EQ(w.chunks.size(), 1u);
         EXPECT_EQ(w.chunks[0].p, VDPositionI{});
       }},
      {"negative coordinate", "2A 0D 0A 0B 08 9E F9 FF FF FF FF FF FF FF 01",
       [](const WorldData& w) { EXPECT_EQ(w.chunks.at(0).p->x, -866); }},
      {"unknown field 10 in the world and 5 in a chunk", "50 07 2A 06 28 01 12 02 AA BB 52 01 00 0A 00",
       [](const WorldData& w) {
         // 50 is field 10 as a varint and 52 the same field with a length. Both are stepped over
         // by wire type, so the chunk and the spawn behind them are still read.
         ASSERT_EQ(w.chunks.size(), 1u);
         EXPECT_EQ(w.chunks[0].blocks, (std::vector<uint8_t>{0xAA, 0xBB}));
         EXPECT_EQ(w.spawn, VDPositionF{});
       }},
      {"packed light entries", "1A 08 0A 03 80 10 00 12 01 05",
       [](const WorldData& w) {
         EXPECT_EQ(w.sunLights, (VDLights{{2048, 0}, {5}}));
       }},
      {"unpacked light entries", "1A 07 08 80 10 08 00 10 05",
       [](const WorldData& w) {
         EXPECT_EQ(w.sunLights, (VDLights{{2048, 0}, {5}}));
       }},
      {"packed and unpacked runs accumulate", "22 0A 08 01 0A 02 02 03 08 04 12 00",
       [](const WorldData& w) {
         // A single 1, a packed 2 and 3, then a single 4 end up in one list in the order met. The
         // empty run 12 00 adds no values.
         EXPECT_EQ(w.glowLights, (VDLights{{1, 2, 3, 4}, {}}));
       }},
      {"two runs of chunks around a chest", "2A 04 0A 02 08 01 32 00 2A 04 0A 02 08 02",
       [](const WorldData& w) {
         ASSERT_EQ(w.chunks.size(), 2u);
         EXPECT_EQ(w.chunks[0].p->x, 1);
         EXPECT_EQ(w.chunks[1].p->x, 2);
         EXPECT_EQ(w.chests.size(), 1u);
       }},
      {"blocks twice are joined", "2A 08 12 02 01 02 12 02 03 04",
       [](const WorldData& w) {
         EXPECT_EQ(w.chunks.at(0).blocks, (std::vector<uint8_t>{1, 2, 3, 4}));
       }},
      {"spawn occurrences merge", "0A 05 0D 00 00 80 3F 0A 05 15 00 00 00 40",
       [](const WorldData& w) {
         // The first occurrence sets x and the second y. Merging keeps x, where replacing would
         // put it back to 0.
         EXPECT_EQ(w.spawn, (VDPositionF{1.0f, 2.0f, 0.0f}));
       }},
      {"unknown group skipped", "5B 08 01 5C 0A 00", [](const WorldData& w) { EXPECT_TRUE(w.spawn); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto world = Decode<WorldData>(Hex(c.bytes));
    ASSERT_TRUE(world);
    c.check(*world);
  }
}

TEST(VoxelDataSerializer, MapRoundTripsWholeAtFullSize) {
  WorldData world = SampleMap(8192);
  // Exactly 1 MiB, which the reader must still take; one byte more is among the refused cases
  // below.
  world.rayLights->assign(1u << 20, 9);
  world.sunLights->indexes.assign(65536, 0);
  world.sunLights->indexes[3201] = 2048;
  world.sunLights->values.assign(2048, 0x5A);
  const std::vector<uint8_t> bytes = SERIALIZER.Encode(world);
  EXPECT_EQ(Decode<WorldData>(bytes), world);
  EXPECT_EQ(SERIALIZER.Encode(*Decode<WorldData>(bytes)), bytes);
}

TEST(VoxelDataSerializer, DamagedDataIsRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Several cases sit one past a limit, so a bound that slips by one is caught: 80 02 is 256 where
  // a byte goes, 80 80 04 is 65536 where 16 bits go, and 81 80 40 announces 1,048,577 bytes of ray
  // map. The hundred nested groups are closed again, so their depth is the ground for refusing
  // them.
  const std::vector<Case> refused = {
      {"truncated inner record", Hex("0A 05 0D 00 00")},
      {"length past the end", Hex("12 80 80 40 00")},
      {"negative length", Hex("12 FF FF FF FF FF FF FF FF FF 01")},
      {"ray map over 1 MiB", Concat({Hex("12 81 80 40"), std::vector<uint8_t>((1u << 20) + 1)})},
      {"number where bytes go", Hex("10 01")},
      {"bytes where a number goes", Hex("32 02 0A 00")},
      {"NaN spawn", Hex("0A 05 0D 00 00 C0 7F")},
      {"facing 256", Hex("32 03 08 80 02")},
      {"topology count 65536", Hex("2A 06 22 04 10 80 80 04")},
      {"onFace 2", Hex("2A 04 22 02 18 02")},
      {"light entry over 16 bits", Hex("1A 04 08 80 80 04")},
      {"light value over a byte", Hex("1A 03 10 80 02")},
      {"packed run ending inside a varint", Hex("1A 04 0A 02 80 80")},
      {"packed run past its record", Hex("1A 03 0A 05 01")},
      {"stray end of group", Hex("0C")},
      {"groups nested too deep", Concat({Repeat(Hex("5B"), 100), Repeat(Hex("5C"), 100)})},
      {"too many chunks", Repeat(Hex("2A 00"), VoxelDataSerializer::MAX_COUNT + 1)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Decode<WorldData>(c.bytes));
  }
  EXPECT_TRUE(Decode<WorldData>(Repeat(Hex("2A 00"), VoxelDataSerializer::MAX_COUNT)));

  // Every truncation of a real map is either a shorter valid map or refused, and never crashes.
  const std::vector<uint8_t> whole = SERIALIZER.Encode(SampleMap(256));
  for (size_t size = 0; size < whole.size(); ++size) {
    const auto cut =
        Decode<WorldData>(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(size)));
    // A cut between two top-level fields leaves a valid shorter message, while a cut inside one
    // breaks its length or its varint. Size 0 is the empty map.
    if (cut) {
      EXPECT_NE(*cut, SampleMap(256));
    }
  }
}

TEST(VoxelDataSerializer, RandomMutationsNeverCrashAndTakenInputsRoundTrip) {
  const std::vector<uint8_t> seed = SERIALIZER.Encode(SampleMap(64));
  std::mt19937 random(1226);
  int taken = 0;
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> bytes = seed;
    test::Mutate(bytes, random);
    const auto world = Decode<WorldData>(bytes);
    if (!world) continue;
    ++taken;
    // Records are compared and not bytes, because a mutated input may hold skipped fields or
    // packed runs that the writer doesn't reproduce.
    EXPECT_EQ(Decode<WorldData>(SERIALIZER.Encode(*world)), world);
  }
  // Guards the test itself: with nearly all inputs refused the round trip would hardly be tried,
  // and with none refused the mutations would not be reaching the reader's checks.
  EXPECT_GT(taken, 50);
  EXPECT_LT(taken, 3000);
}
