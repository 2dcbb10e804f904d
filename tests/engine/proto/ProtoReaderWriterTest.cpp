#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
