#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/proto/ProtoReader.h"
#include "engine/proto/ProtoWriter.h"
#include "tests/support/Hex.h"

using engine::ProtoLimits;
using engine::ProtoReader;
using engine::ProtoWriter;
using test::Hex;
using test::ToHex;

namespace {

// Field 1 nested `depth` times around an int32 field 2 = 7.
std::vector<uint8_t> Nested(int depth, size_t padding) {
  std::vector<uint8_t> out;
  {
    ProtoWriter writer(out);
    std::vector<size_t> marks;
    for (int i = 0; i < depth; ++i) marks.push_back(writer.BeginRecord(1));
    writer.WriteBytes(3, std::vector<uint8_t>(padding, 0xEE));
    writer.WriteInt32(2, 7);
    for (auto it = marks.rbegin(); it != marks.rend(); ++it) writer.EndRecord(*it);
  }
  return out;
}

// Descends through field 1 and returns field 2, or -1 when the reader refuses.
int32_t ReadNested(ProtoReader& reader) {
  int32_t value = -1;
  while (const uint32_t field = reader.NextField()) {
    bool ok = true;
    if (field == 1) {
      ok = reader.EnterRecord() && (value = ReadNested(reader)) >= 0 && reader.LeaveRecord();
    } else if (field == 2) {
      ok = reader.ReadInt32(value);
    } else {
      ok = reader.Skip();
    }
    if (!ok) return -1;
  }
  return reader.ok() ? value : -1;
}

}  // namespace

TEST(ProtoWriter, InnerRecordLengthsOfEverySize) {
  // Bodies of 0, 127, 128 and 20,000 bytes take length prefixes of 1, 1, 2 and 3 bytes, nested or not.
  for (const size_t padding : {size_t{0}, size_t{123}, size_t{124}, size_t{20000}}) {
    for (const int depth : {1, 3}) {
      SCOPED_TRACE(padding);
      const std::vector<uint8_t> bytes = Nested(depth, padding);
      ProtoReader reader(bytes, ProtoLimits{});
      EXPECT_EQ(ReadNested(reader), 7);
      EXPECT_TRUE(reader.Finished());
    }
  }
  EXPECT_EQ(ToHex(Nested(1, 0)), "0A 04 1A 00 10 07");
  const std::vector<uint8_t> long128 = Nested(1, 124);
  EXPECT_EQ(ToHex({long128.begin(), long128.begin() + 3}), "0A 80 01");
}

TEST(ProtoReader, LimitsAreEnforced) {
  const std::vector<uint8_t> deep = Nested(5, 0);
  ProtoLimits shallow;
  shallow.maxDepth = 4;
  ProtoReader refused(deep, shallow);
  EXPECT_EQ(ReadNested(refused), -1);
  shallow.maxDepth = 5;
  ProtoReader taken(deep, shallow);
  EXPECT_EQ(ReadNested(taken), 7);

  const std::vector<uint8_t> nan = Hex("0D 00 00 C0 7F");
  float value = 0.0f;
  ProtoReader strict(nan, ProtoLimits{});
  ASSERT_EQ(strict.NextField(), 1u);
  EXPECT_FALSE(strict.ReadFloat(value));
  ProtoLimits lenient;
  lenient.refuseNonFinite = false;
  ProtoReader relaxed(nan, lenient);
  ASSERT_EQ(relaxed.NextField(), 1u);
  EXPECT_TRUE(relaxed.ReadFloat(value));
  EXPECT_TRUE(std::isnan(value));

  ProtoLimits small;
  small.maxTotalBytes = 4;
  ProtoReader tooLong(nan, small);
  EXPECT_EQ(tooLong.NextField(), 0u);
  EXPECT_FALSE(tooLong.ok());

  small = {};
  small.maxFieldLength = 2;
  const std::vector<uint8_t> text = Hex("0A 03 61 62 63");
  std::string read;
  ProtoReader longField(text, small);
  ASSERT_EQ(longField.NextField(), 1u);
  EXPECT_FALSE(longField.ReadString(read, 100));
  // Failure is sticky.
  EXPECT_EQ(longField.NextField(), 0u);
  EXPECT_FALSE(longField.Skip());
}

TEST(ProtoReader, RecordsMustBeLeftWhereTheyEnd) {
  const std::vector<uint8_t> bytes = Hex("0A 02 10 07");
  ProtoReader reader(bytes, ProtoLimits{});
  ASSERT_EQ(reader.NextField(), 1u);
  ASSERT_TRUE(reader.EnterRecord());
  EXPECT_FALSE(reader.LeaveRecord());
}

namespace {

// Appends n as a varint padded to at least `width` bytes (a longer form than needed is still valid).
void PutVarint(std::vector<uint8_t>& out, uint64_t n, int width) {
  for (int i = 0; n >= 0x80 || i + 1 < width; ++i) {
    out.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<uint8_t>(n));
}

// Field 2 read as runs, the other fields skipped; std::nullopt when the reader refuses.
template <class T>
std::optional<std::vector<T>> ReadRuns(const std::vector<uint8_t>& input, size_t maxCount) {
  ProtoReader reader(input, ProtoLimits{});
  std::vector<T> values;
  while (const uint32_t field = reader.NextField()) {
    if (!(field == 2 ? reader.AppendUIntRun(values, maxCount) : reader.Skip())) return std::nullopt;
  }
  if (!reader.ok()) return std::nullopt;
  return values;
}

// The same one occurrence at a time through the plain varint read.
template <class T>
std::optional<std::vector<T>> ReadOneByOne(const std::vector<uint8_t>& input, size_t maxCount) {
  ProtoReader reader(input, ProtoLimits{});
  std::vector<T> values;
  while (const uint32_t field = reader.NextField()) {
    uint32_t value = 0;
    if (field != 2) {
      if (!reader.Skip()) return std::nullopt;
      continue;
    }
    if (!reader.ReadUInt32(value, std::numeric_limits<T>::max()) || values.size() >= maxCount)
      return std::nullopt;
    values.push_back(static_cast<T>(value));
  }
  if (!reader.ok()) return std::nullopt;
  return values;
}

}  // namespace

// Long unpacked runs are scanned from the buffer; every mix of value widths, padded forms, values out
// of range, other fields between runs, counts at the limit and cut-off ends reads as one by one.
TEST(ProtoReader, UnpackedRunsReadAsOneOccurrenceAtATime) {
  std::mt19937 random(23);
  for (int trial = 0; trial < 400; ++trial) {
    // Kinds: one-byte values; any byte with some in a padded two-byte form; 16-bit values with
    // three-byte forms; bytes with one two-byte value past 255 inside a run.
    const int kind = trial % 4;
    std::vector<uint8_t> input;
    const int occurrences = static_cast<int>(random() % 200);
    const int outOfRange = occurrences > 2 ? 1 + static_cast<int>(random()) % (occurrences - 2) : -1;
    for (int i = 0; i < occurrences; ++i) {
      const uint32_t pick = random() % 100;
      if (pick < 4 && i != outOfRange) {  // another field between runs
        input.push_back(0x18);
        PutVarint(input, random() % 1000, 1);
        continue;
      }
      input.push_back(0x10);
      uint64_t value = kind == 0 ? random() % 128 : kind == 2 ? random() % 70000 : random() % 256;
      int width = kind == 1 && pick % 5 == 0 ? 2 : kind == 2 && pick % 7 == 0 ? 3 : 1;
      if (kind == 3 && i == outOfRange) value = 256 + random() % 16000, width = 2;
      PutVarint(input, value, width);
    }
    if (trial % 5 == 0 && !input.empty()) input.resize(random() % input.size());  // cut anywhere
    for (size_t maxCount : {size_t(1) << 20, static_cast<size_t>(occurrences / 2)}) {
      EXPECT_EQ(ReadRuns<uint8_t>(input, maxCount), ReadOneByOne<uint8_t>(input, maxCount)) << trial;
      EXPECT_EQ(ReadRuns<uint16_t>(input, maxCount), ReadOneByOne<uint16_t>(input, maxCount)) << trial;
    }
  }
  // A run of every byte value, then one past.
  std::vector<uint8_t> all;
  for (int v = 0; v < 256; ++v) {
    all.push_back(0x10);
    PutVarint(all, static_cast<uint64_t>(v), 1);
  }
  const auto read = ReadRuns<uint8_t>(all, 256);
  ASSERT_TRUE(read);
  for (int v = 0; v < 256; ++v) EXPECT_EQ((*read)[static_cast<size_t>(v)], v);
  EXPECT_FALSE(ReadRuns<uint8_t>(all, 255)) << "one value past the count";
  all.push_back(0x10);
  PutVarint(all, 256, 1);
  EXPECT_FALSE(ReadRuns<uint8_t>(all, 1000));
}
