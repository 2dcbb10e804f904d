/*
 * Checks light storage from the bottom up: packed levels per chunk, the sun height per column, and
 * the sun and glow maps that put grid rules on top of them. Arrays are created only when a level
 * has to be stored, and a cell without one reads level 1. Much of the checking concerns what must
 * not happen, such as a write outside the grid landing in another cell or a refused record
 * changing what is stored.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/InvalidRecordError.h"
#include "world/MapData.h"

TEST(CommonLightmapTest, HalfBytePackingAndMasking) {
  CommonLightmap lights;
  EXPECT_EQ(lights.GetLight(7, 6), 1);
  lights.SetLight(9, 7, 6);
  lights.SetLight(4, 7, 7);
  ASSERT_NE(lights.GetChunk(7), nullptr);
  // Two cells share a byte: 6 / 2 = 3 is the byte, the even index takes the low half and the odd
  // one the high half, so 9 and 4 give 0x49.
  EXPECT_EQ((*lights.GetChunk(7))[3], 0x49);
  // A new array reads the missing level everywhere else, not 0.
  EXPECT_EQ(lights.GetLight(7, 0), 1);
  EXPECT_EQ(lights.GetLight(7, 4095), 1);
  // A level above 15 keeps to its own half byte.
  lights.SetLight(0x1F, 7, 6);
  EXPECT_EQ(lights.GetLight(7, 6), 15);
  EXPECT_EQ(lights.GetLight(7, 7), 4);
  lights.SetLight(-1, 7, 7);
  EXPECT_EQ(lights.GetLight(7, 7), 15);
  EXPECT_EQ(lights.GetLight(7, 6), 15);
}

TEST(CommonLightmapTest, SetMaxLight) {
  CommonLightmap lights;
  // Level 1 does not exceed what a missing array already reads, so nothing is stored and no array
  // is created. An equal level is refused in the same way further down.
  EXPECT_FALSE(lights.SetMaxLight(1, 3, 0));
  EXPECT_EQ(lights.GetChunk(3), nullptr);
  lights.SetLight(7, 3, 0);
  EXPECT_FALSE(lights.SetMaxLight(5, 3, 0));
  EXPECT_FALSE(lights.SetMaxLight(7, 3, 0));
  EXPECT_TRUE(lights.SetMaxLight(8, 3, 0));
  EXPECT_EQ(lights.GetLight(3, 0), 8);
  EXPECT_TRUE(lights.SetMaxLight(2, 4, 9));
  // Raising cell 9 created the array, and its byte partner, cell 8, still reads the missing level.
  EXPECT_EQ(lights.GetLight(4, 8), 1);
}

TEST(CommonLightmapTest, RecordRoundTripAndValidation) {
  CommonLightmap empty;
  LightmapRecord record = empty.serialize();
  // A record has one entry per chunk, 0 for no array, with the bytes of the present arrays joined
  // in chunk order.
  EXPECT_EQ(record.indexes.size(), 65536u);
  EXPECT_TRUE(record.values.empty());
  CommonLightmap target;
  target.serialize(record);
  EXPECT_EQ(target.GetChunk(0), nullptr);

  CommonLightmap lights;
  lights.SetLight(9, 5, 100);
  lights.SetLight(3, 65535, 4095);
  record = lights.serialize();
  // 4096 half bytes make 2048 bytes per array, so two arrays give 4096 value bytes.
  EXPECT_EQ(record.indexes[5], 2048u);
  EXPECT_EQ(record.indexes[65535], 2048u);
  EXPECT_EQ(record.values.size(), 4096u);
  target.serialize(record);
  EXPECT_EQ(target.GetLight(5, 100), 9);
  EXPECT_EQ(target.GetLight(65535, 4095), 3);
  EXPECT_EQ(target.GetChunk(6), nullptr);
  // A record without values changes nothing while it lists arrays; the empty map's record clears.
  target.serialize(record.indexes, {});
  EXPECT_EQ(target.GetLight(5, 100), 9);
  CommonLightmap cleared;
  cleared.SetLight(9, 5, 100);
  cleared.serialize(empty.serialize());
  EXPECT_EQ(cleared.GetChunk(5), nullptr);

  struct Bad {
    const char* what;
    std::vector<uint32_t> indexes;
    size_t values;
  };
  // Each row breaks one rule: an entry must be 0 or 2048, the values must cover the sum of the
  // entries (2048 + 2048 is more than 4095), and there can be at most 65536 entries. The last row
  // has enough values but a wrong entry size.
  const Bad bad[] = {
      {"entry of 1000", {0, 1000}, 2048},
      {"values too short", {2048, 2048}, 4095},
      {"too many entries", std::vector<uint32_t>(65537, 0), 1},
      {"entry of 4096", {4096}, 4096},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(CommonLightmap::IsValidRecord(b.indexes, b.values)) << b.what;
    const std::vector<uint8_t> values(b.values, 0x22);
    // The record is checked before anything is written, so a refused one leaves the old levels in
    // place and creates no array.
    EXPECT_THROW(target.serialize(b.indexes, values), InvalidRecordError) << b.what;
    EXPECT_EQ(target.GetLight(5, 100), 9) << b.what;  // unchanged
    EXPECT_EQ(target.GetChunk(0), nullptr) << b.what;
  }
  // A list shorter than the full chunk count is accepted.
  EXPECT_TRUE(CommonLightmap::IsValidRecord(std::vector<uint32_t>{0, 2048}, 2048));
}

TEST(SunRayMapTest, ColumnsOutsideTheGridNeverAliasAnotherRow) {
  SunRayMap rays;
  // The arguments are height, x, z, and the index is x + z * 1024. Without a range check x = -1 in
  // row 1 would give 1023, a real column of row 0.
  rays.SetRay(40, 0, 1);               // index 1024
  rays.SetRay(41, 1023, 0);            // index 1023
  EXPECT_EQ(rays.GetRay(1024, 0), 0);  // would be index 1024 = (0, 1)
  EXPECT_EQ(rays.GetRay(-1, 1), 0);    // would be index 1023 = (1023, 0)
  EXPECT_EQ(rays.GetRay(-1, 5), 0);
  rays.SetRay(12, 1024, 0);
  rays.SetRay(13, -1, 1);
  EXPECT_EQ(rays.GetRay(0, 1), 40);
  EXPECT_EQ(rays.GetRay(1023, 0), 41);
  EXPECT_EQ(rays.GetRay(1023, 1023), 0);
  // A cell counts as sunlit from the stored height upwards, so 40 is in and 39 is out.
  EXPECT_TRUE(rays.IsRay({0, 40, 1}));
  EXPECT_FALSE(rays.IsRay({0, 39, 1}));
  // 256 (above an opaque top cell) does not wrap to 0.
  rays.SetRay(256, 7, 7);
  // Heights are stored in a byte, so 256 is held at 255; wrapped to 0 it would light the whole
  // column.
  EXPECT_EQ(rays.GetRay(7, 7), 255);
  EXPECT_TRUE(SunRayMap::CheckIndex(1048575));
  EXPECT_FALSE(SunRayMap::CheckIndex(1048576));

  const std::vector<uint8_t> stored = {5, 6, 7};
  // A short record overwrites only the first columns, here x 0 to 2 of row 0; one longer than 1024
  // * 1024 is refused.
  rays.serialize(stored);
  EXPECT_EQ(rays.GetRay(2, 0), 7);
  EXPECT_EQ(rays.GetRay(0, 1), 40);  // the rest stays
  EXPECT_THROW(rays.serialize(std::vector<uint8_t>(1048577, 0)), InvalidRecordError);
}

TEST(LightmapTest, SunAndGlowRules) {
  const WorldMapMeta meta{"L", {0, 0, 0}, {15, 15, 15}};
  auto map = std::make_unique<MapData>(meta);
  SunLightmap& sun = map->sunLightmap;
  GlowLightmap& glow = map->glowLightmap;
  // Sun reaches down to y 20 in this column, so y 20 is lit and y 10 is not.
  sun.raymap.SetRay(20, 3, 3);
  const Vector3i below(3, 10, 3), atRay(3, 20, 3);

  EXPECT_EQ(sun.GetLight(below), 1);
  EXPECT_EQ(glow.GetLight(below), 1);
  EXPECT_EQ(sun.GetLight(atRay), 15);
  EXPECT_FALSE(sun.SetMaxLight(9, atRay));
  sun.SetLight(4, atRay);
  // The ray decides before the stored level does, so writing 4 to a sunlit cell does not dim it.
  EXPECT_EQ(sun.GetLight(atRay), 15);
  EXPECT_TRUE(sun.SetMaxLight(9, below));
  EXPECT_EQ(sun.GetLight(below), 9);
  EXPECT_EQ(sun.GetSourceLight(*map, atRay), 15);
  // The source level ignores stored light: this cell was just raised to 9 and still counts as 1.
  EXPECT_EQ(sun.GetSourceLight(*map, below), 1);

  // Outside the grid everything reads as fully lit, and writes are dropped.
  for (const Vector3i out :
       {Vector3i(0, -1, 0), Vector3i(0, 256, 0), Vector3i(-1, 0, 0), Vector3i(1024, 0, 0)}) {
    EXPECT_EQ(sun.GetLight(out), 15) << out.ToString();
    EXPECT_EQ(glow.GetLight(out), 15) << out.ToString();
    EXPECT_FALSE(sun.SetMaxLight(9, out));
    EXPECT_FALSE(glow.SetMaxLight(9, out));
    sun.SetLight(9, out);
    glow.SetLight(9, out);
  }
  // Every chunk is searched because a wrapped index could have landed anywhere. Chunk 64 is (0, 1,
  // 0), as y starts at bit 6 of the index.
  for (int i = 0; i < CommonLightmap::CHUNK_COUNT; ++i) {
    ASSERT_EQ(glow.lightmap.GetChunk(i), nullptr) << i;
    if (i != 0 && i != 64) {  // the chunks of `below` and `atRay`
      ASSERT_EQ(sun.lightmap.GetChunk(i), nullptr) << i;
    }
  }
  glow.SetLight(12, below);
  EXPECT_EQ(glow.GetLight(below), 12);
  EXPECT_EQ(glow.GetSourceLight(*map, below), 1);
  EXPECT_FALSE(glow.SetMaxLight(5, below));
}
