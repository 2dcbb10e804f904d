/*
 * Pins down the coordinate arithmetic of the world grid and the bit layout of a cell. A world
 * position splits into a chunk and a place inside it, and both pack into single indexes that the
 * tests compare with worked values. Negative coordinates, carries over a chunk border and values
 * too large for a byte get cases of their own. The remaining tests cover vector operators, the
 * fields packed in a cell's data byte and the choice between constructors of a topology entry.
 */
#include <gtest/gtest.h>

#include "world/BlockTopology.h"
#include "world/DataBlock.h"
#include "world/Vector2i.h"
#include "world/Vector3e.h"
#include "world/WorldPosition.h"

TEST(WorldPositionTest, GridBoundsAndIndexes) {
  struct Case {
    Vector3i p;
    bool inside;
  };
  for (const Case& c : {Case{{1023, 255, 1023}, true}, Case{{0, 0, 0}, true}, Case{{1024, 0, 0}, false},
                        Case{{0, 256, 0}, false}, Case{{-1, 0, 0}, false}, Case{{0, 0, -1}, false}}) {
    EXPECT_EQ(WorldPosition::Check(c.p), c.inside) << c.p.ToString();
  }
  struct IndexCase {
    Vector3i p;
    int chunkIndex;
    int localIndex;
  };
  // For (17, 33, 2) the chunk is (1, 2, 0), giving 1 | 2 << 6 = 129. The place inside is (1, 1,
  // 2), giving 1 | 1 << 4 | 2 << 8 = 529.
  for (const IndexCase& c : {IndexCase{{1023, 255, 1023}, 65535, 4095}, IndexCase{{17, 33, 2}, 129, 529},
                             IndexCase{{16, 0, 16}, 1 | 1 << 10, 0}}) {
    // Both start at -1, which none of the cases expects, so an output left unwritten is noticed.
    int ci = -1, li = -1;
    WorldPosition::ToChunkAndLocalIndex(c.p, ci, li);
    EXPECT_EQ(ci, c.chunkIndex) << c.p.ToString();
    EXPECT_EQ(li, c.localIndex) << c.p.ToString();
    ChunkPosition cp = WorldPosition::ToChunkPosition(c.p);
    LocalPosition lp = WorldPosition::ToLocalPosition(c.p);
    EXPECT_EQ(cp.ToIndex(), c.chunkIndex);
    EXPECT_EQ(lp.ToIndex(), c.localIndex);
    EXPECT_EQ(WorldPosition::ToWorldPosition(cp, lp), c.p);
  }
  // Negative map coordinates floor into their chunk.
  EXPECT_EQ(Vector3i(WorldPosition::ToChunkPosition(-866, 78, -222)), Vector3i(-55, 4, -14));
  EXPECT_EQ(Vector3i(WorldPosition::ToLocalPosition(-1, -16, -17)), Vector3i(15, 0, 15));
}

TEST(WorldPositionTest, FixCoordCarriesOneCellAcrossTheChunkBorder) {
  // The difference may leave the range 0 to 15 and is kept as it is; wrapping it here would lose
  // the carry that FixCoord needs.
  LocalPosition local = LocalPosition(0, 5, 15) - Vector3i(1, 0, -1);
  EXPECT_EQ(Vector3i(local), Vector3i(-1, 5, 16));
  ChunkPosition chunk(3, 0, 7);
  // Changes both arguments together: x = -1 becomes 15 in chunk 2, and z = 16 becomes 0 in chunk
  // 8.
  WorldPosition::FixCoord(chunk, local);
  EXPECT_EQ(Vector3i(local), Vector3i(15, 5, 0));
  EXPECT_EQ(Vector3i(chunk), Vector3i(2, 0, 8));
  EXPECT_EQ(local.ToString(), "LocalPosition(15 5 0)");
  EXPECT_EQ(chunk.ToString(), "ChunkPosition(2 0 8)");
}

TEST(PositionCheckTest, LocalAndChunkRanges) {
  EXPECT_TRUE(LocalPosition::Check(15, 15, 15));
  EXPECT_FALSE(LocalPosition::Check(16, 0, 0));
  EXPECT_FALSE(LocalPosition(0, -1, 0).Check());
  EXPECT_TRUE(ChunkPosition::Check(63, 15, 63));
  EXPECT_FALSE(ChunkPosition::Check(0, 16, 0));
  EXPECT_FALSE(ChunkPosition::Check(64, 0, 0));
  // A full int out of range is refused before it would wrap in a signed byte.
  EXPECT_FALSE(ChunkPosition::Check(256 + 5, 0, 0));
  EXPECT_EQ(ChunkPosition(1, 2, 3).ToIndex(), 1 | 2 << 6 | 3 << 10);
  EXPECT_EQ(Vector3i(ChunkPosition(-2, 4, 8) >> 1), Vector3i(-1, 2, 4));
}

TEST(Vector3iTest, ArithmeticFloorsAndHash) {
  const Vector3i v(-1, -17, 16);
  // Division truncates toward zero while the shift below floors: -17 / 16 is -1 but -17 >> 4 is
  // -2.
  EXPECT_EQ(v / 16, Vector3i(0, -1, 1));
  EXPECT_EQ(v >> 4, Vector3i(-1, -2, 1));
  EXPECT_EQ(v >> 36, Vector3i(-1, -2, 1));  // shift count modulo 32
  EXPECT_EQ(Vector3i::Div(Vector3i(7, -7, 9), Vector3i(2, 2, -4)), Vector3i(3, -3, -2));
  EXPECT_EQ(Vector3i::Floor({-0.5f, 0.0f, 2.99f}), Vector3i(-1, 0, 2));
  EXPECT_EQ(Vector3i::Ceil({-0.5f, 0.0f, 2.01f}), Vector3i(0, 0, 3));
  // Both hash values fit x ^ y << 2 ^ z >> 2 with a sign-keeping shift: 1 ^ 8 ^ 0 is 9, and -4 >>
  // 2 is -1.
  EXPECT_EQ(Vector3i(1, 2, 3).GetHashCode(), 9);
  EXPECT_EQ(Vector3i(0, 0, -4).GetHashCode(), -1);
  Vector3i w(1, 2, 3);
  // Index 5 reads z, and 7 below writes it, so an index past 2 is not rejected.
  EXPECT_EQ(w[5], 3);
  w[7] = 9;
  EXPECT_EQ(w.z, 9);
  EXPECT_TRUE(Vector3i(1, 2, 3) >= Vector3i(1, 2, 3));
  // A comparison holds only if it holds for each component: here y fails with 2 against 3, and in
  // the next line x fails with 1 against 0.
  EXPECT_FALSE(Vector3i(1, 2, 3) >= Vector3i(0, 3, 0));
  EXPECT_FALSE(Vector3i(1, 2, 3) <= Vector3i(0, 3, 9));
  EXPECT_EQ(Vector3i::ArrSize(Vector3i(16, 16, 16)), 4096);
  EXPECT_EQ(Vector3i(1, -2, 3).ToString(), "Vector3i(1 -2 3)");
  const Vector3i expected[6] = {Vector3i::left,    Vector3i::right, Vector3i::back,
                                Vector3i::forward, Vector3i::down,  Vector3i::up};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Vector3i::directions[i], expected[i]);
  EXPECT_EQ(Vector2i(3, -4).ToString(), "Vector2i(3 -4)");
  EXPECT_EQ(Vector2i(1, 2).GetHashCode(), 9);
}

TEST(Vector3eTest, SignTreatsZeroAsNegativeAndStepTurnsByOne) {
  // Both zeros give -1, so the result never holds a 0 for a resting axis.
  EXPECT_EQ(Vector3e::Sign({0.0f, -0.0f, 0.1f}), Vector3i(-1, -1, 1));
  const glm::vec3 raw[3] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const auto stepped = Vector3e::stepVertices(raw);
  ASSERT_EQ(stepped.size(), 3u);
  EXPECT_EQ(stepped[0].x, 2);
  EXPECT_EQ(stepped[1].x, 3);
  EXPECT_EQ(stepped[2].x, 1);
}

TEST(DataBlockTest, SettersReplaceOnlyTheirOwnBits) {
  DataBlock cell;
  cell.category(5);
  cell.direction(BlockDirection::LEFT);
  cell.blockData1(1);
  // The category sits in the upper four bits, blockData1 in bit 2 and the direction in the lowest
  // two: 0x50 | 4 | 3 = 0x57.
  EXPECT_EQ(cell.blockData, 0x57);
  cell.category(17);
  // Only four bits of the category fit, so 17 is stored as 1.
  EXPECT_EQ(cell.blockData, 0x17);
  cell.direction(BlockDirection::RIGHT);
  EXPECT_EQ(cell.blockData, 0x15);
  cell.threeBitsData(0xFF);
  // threeBitsData covers the direction and blockData1 together, so writing it replaces both and
  // leaves the category alone.
  EXPECT_EQ(cell.blockData, 0x17);
  EXPECT_EQ(cell.towBitsData(), 3);
  cell.blockData2(3);
  // blockData2 is the single bit 3: of the value 3 only the lowest bit is kept, which turns 0x17
  // into 0x1F.
  EXPECT_EQ(cell.blockData, 0x1F);
  EXPECT_EQ(cell.blockData2(), 1);
  cell.blockData1(0);
  EXPECT_EQ(cell.blockData, 0x1B);
  EXPECT_EQ(cell.category(), 1);
  EXPECT_TRUE(DataBlock::blank.IsEmpty());
  EXPECT_EQ(DataBlock::blank.GetGlow(), 1);
}

TEST(BlockTopologyTest, ConstructorsFillCountAndFaceFlag) {
  const LocalPosition p(1, 2, 3);
  const BlockTopology a(p, BlockTopologyType::TopFace);
  EXPECT_EQ(a.count, 4);
  EXPECT_TRUE(a.isOnBlockFace);
  const BlockTopology b(p, BlockTopologyType::Vertex, 24);
  EXPECT_EQ(b.count, 24);
  EXPECT_TRUE(b.isOnBlockFace);
  // The argument's type picks the constructor: a bool sets the face flag and leaves the count at
  // 4, while an int, as above, sets the count.
  const BlockTopology c(p, BlockTopologyType::Vertex, false);
  EXPECT_EQ(c.count, 4);
  EXPECT_FALSE(c.isOnBlockFace);
  const BlockTopology d(p, BlockTopologyType::BackFace, 7, false);
  EXPECT_EQ(d.count, 7);
  EXPECT_FALSE(d.isOnBlockFace);
  EXPECT_EQ(static_cast<int>(BlockTopologyType::Vertex), 8);
}
