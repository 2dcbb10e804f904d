/*
 * Checks the block grid and what is built around it: reads and writes by world position, chunk
 * creation and neighbour reads, column heights, anchoring of world bounds, chunk records and map
 * entities. Chunks appear only when a block is set or an instance is asked for, so several tests
 * look for absent chunks to prove that a bad position created nothing. World positions are split
 * into a chunk and a local part, and most cases sit where that split can go wrong: at chunk
 * borders, at the grid's edge and at negative coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "world/InvalidRecordError.h"
#include "world/MapData.h"
#include "world/MapEntityChest.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntitySign.h"

namespace {

class MapDataTest : public ::testing::Test {
 protected:
  // These bounds span the whole grid of 64 x 16 x 64 chunks.
  WorldMapMeta meta{"Test", {0, 0, 0}, {1023, 255, 1023}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
  const DataBlock stone{1, 0};
};

}  // namespace

TEST_F(MapDataTest, ReadsAndWritesOutsideTheGridAreEmptyAndIgnored) {
  // Each position lies outside on one axis. 4101 >> 4 is chunk 256, whose low byte is 0, and 300
  // >> 4 is 18, which is 2 in four bits; both would name real chunks if cut down before the check.
  for (const Vector3i p : {Vector3i(-1, 0, 0), Vector3i(1024, 0, 0), Vector3i(0, 256, 0), Vector3i(0, -1, 0),
                           Vector3i(0, 0, 1024), Vector3i(4096 + 5, 0, 0), Vector3i(5, 300, 5)}) {
    map->SetBlock(p, stone);
    EXPECT_TRUE(map->GetBlock(p).IsEmpty()) << p.ToString();
  }
  // Nothing was created: in particular (4101, 0, 0) and (5, 300, 5) did not wrap onto chunk (0, *, 0).
  for (int i = 0; i < ChunkGrid::ARRAY_SIZE; ++i) ASSERT_EQ(map->grid.Get(i), nullptr) << i;
  EXPECT_TRUE(map->GetBlock(10, 10, 10).IsEmpty());

  map->SetBlock(5, 200, 5, stone);
  // 200 >> 4 = 12, and the chunk now exists because the write created it.
  EXPECT_NE(map->grid.Get(0, 12, 0), nullptr);
  EXPECT_EQ(map->GetBlock(5, 200, 5), stone);
}

TEST_F(MapDataTest, ChunkPositionsAreCheckedBeforeNarrowing) {
  // Valid chunk x runs from 0 to 63, so 64 is the first one outside.
  EXPECT_EQ(map->grid.GetChunkInstance(64, 0, 0), nullptr);
  EXPECT_EQ(map->grid.GetChunkInstance(256, 0, 0), nullptr);  // would wrap to chunk 0 in a signed byte
  EXPECT_EQ(map->grid.GetChunkInstance(0, 16 + 256, 0), nullptr);
  EXPECT_EQ(map->grid.Get(0, 0, 0), nullptr);
  // Ownership passes to the grid even though the position is refused, so the chunk is dropped and
  // not stored at 0.
  map->grid.Set(256, 0, 0, std::make_unique<Chunk>(ChunkPosition(0, 0, 0)));
  EXPECT_EQ(map->grid.Get(0, 0, 0), nullptr);
  Chunk* a = map->grid.GetChunkInstance(ChunkPosition(3, 4, 5));
  ASSERT_NE(a, nullptr);
  // The first request creates the chunk and later ones return the same object.
  EXPECT_EQ(a, map->grid.GetChunkInstance(ChunkPosition(3, 4, 5)));
  // x takes the low six bits, y the next four and z the rest: 3 + 4 * 64 + 5 * 1024 = 5379.
  EXPECT_EQ(a->index, 3 | 4 << 6 | 5 << 10);
  // The lowest cell is the chunk position times 16, and the highest is 15 further on each axis.
  EXPECT_EQ(a->minWorldPos(), Vector3i(48, 64, 80));
  EXPECT_EQ(a->maxWorldPos(), Vector3i(63, 79, 95));
}

TEST_F(MapDataTest, NeighbourReadsCrossChunkBordersAndStopAtTheGridEdge) {
  // A cell at each interesting spot, one block id per spot.
  map->SetBlock(16, 5, 5, DataBlock(2, 0));   // right of (15, 5, 5), next chunk
  map->SetBlock(15, 5, 16, DataBlock(3, 0));  // front of (15, 5, 15)
  map->SetBlock(15, 16, 5, DataBlock(4, 0));  // top of (15, 15, 5)
  map->SetBlock(15, 5, 5, DataBlock(5, 0));   // the centre of the reads
  map->SetBlock(14, 5, 5, DataBlock(6, 0));   // left, inside the chunk
  map->SetBlock(15, 0, 0, DataBlock(7, 0));   // bottom-back corner chunk
  map->SetBlock(1023, 255, 1023, DataBlock(8, 0));
  map->SetBlock(15, 15, 15, DataBlock(9, 0));
  map->SetBlock(15, 15, 5, DataBlock(10, 0));

  const Chunk* c0 = map->grid.Get(0, 0, 0);
  ASSERT_NE(c0, nullptr);
  struct Case {
    const Chunk* chunk;
    LocalPosition local;
    CubeSide side;
    uint8_t expectedId;
  };
  // The last chunk on every axis: 1023 >> 4 = 63 and 255 >> 4 = 15. Its only block is the grid's
  // last cell, so steps from there leave the grid while the cell below sees id 8 on top.
  const Chunk* corner = map->grid.Get(63, 15, 63);
  const Case cases[] = {
      {c0, {15, 5, 5}, CubeSide::Right, 2},       {c0, {15, 5, 5}, CubeSide::Left, 6},
      {c0, {15, 5, 15}, CubeSide::Front, 3},      {c0, {15, 15, 5}, CubeSide::Top, 4},
      {c0, {15, 0, 0}, CubeSide::Bottom, 0},      {c0, {15, 0, 0}, CubeSide::Back, 0},
      {c0, {0, 5, 5}, CubeSide::Left, 0},         {c0, {15, 6, 5}, CubeSide::Bottom, 5},
      {corner, {15, 15, 15}, CubeSide::Top, 0},   {corner, {15, 15, 15}, CubeSide::Right, 0},
      {corner, {15, 15, 15}, CubeSide::Front, 0}, {corner, {15, 14, 15}, CubeSide::Top, 8},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.chunk, nullptr);
    EXPECT_EQ(c.chunk->GetAdjacentBlock(*map, c.local.ToIndex(), c.side).blockId, c.expectedId)
        << c.local.ToString() << " side " << static_cast<int>(c.side);
  }
  // Back across a border from the next chunk.
  const Chunk* c1 = map->grid.Get(1, 0, 0);
  ASSERT_NE(c1, nullptr);
  // Local x 0 of chunk 1 is world x 16, so its left neighbour is (15, 5, 5), the centre cell with
  // id 5.
  EXPECT_EQ(c1->GetLeftBlock(*map, LocalPosition(0, 5, 5).ToIndex()).blockId, 5);
  // Top of chunk y 0 into chunk y 1 that exists; into one that does not, empty.
  EXPECT_EQ(c0->GetTopBlock(*map, LocalPosition(15, 15, 5).ToIndex()).blockId, 4);
  EXPECT_EQ(c0->GetTopBlock(*map, LocalPosition(15, 15, 15).ToIndex()).blockId, 0);
  // Side numbers end at 5; an unknown side reads as empty.
  EXPECT_TRUE(c0->GetAdjacentBlock(*map, 0, static_cast<CubeSide>(6)).IsEmpty());
  // By chunk and local position: a step past the edge reads empty instead of another chunk's cell.
  EXPECT_EQ(map->GetBlock(ChunkPosition(0, 0, 0), LocalPosition(15, 5, 5)).blockId, 5);
  EXPECT_TRUE(map->GetBlock(ChunkPosition(-1, 0, 0), LocalPosition(15, 5, 5)).IsEmpty());
  EXPECT_TRUE(map->GetBlock(ChunkPosition(0, 0, 0), LocalPosition(16, 5, 5)).IsEmpty());
}

TEST_F(MapDataTest, NeighbourReadsAgreeWithGridReadsOnEveryBorderCell) {
  // Random cells around chunk (1, 1, 1) and in the grid's corner chunks.
  std::mt19937 rng(3);
  // Coordinates 0 to 47 cover chunks 0 to 2 on each axis, so chunk (1, 1, 1) has neighbours all
  // around. The fixed seed repeats the same number sequence on every run.
  for (int i = 0; i < 6000; ++i) {
    const int x = static_cast<int>(rng() % 48), y = static_cast<int>(rng() % 48),
              z = static_cast<int>(rng() % 48);
    // Ids run from 1 to 250, so a filled cell is never mistaken for an empty one. The order in
    // which the two numbers are drawn is up to the compiler, which is harmless, as both routes
    // read the same map.
    map->SetBlock(x, y, z, DataBlock(static_cast<uint8_t>(1 + rng() % 250), static_cast<uint8_t>(rng())));
    // Mirrors the cell into the grid's last chunk, x 1008 to 1023, so that its outer borders are
    // tested with filled cells.
    map->SetBlock(1023 - x % 16, 255 - y % 16, 1023 - z % 16, DataBlock(9, 9));
  }
  // sides and steps are matched by index, so their orders have to agree.
  const CubeSide sides[6] = {CubeSide::Front, CubeSide::Back, CubeSide::Right,
                             CubeSide::Left,  CubeSide::Top,  CubeSide::Bottom};
  const Vector3i steps[6] = {Vector3i::forward, Vector3i::back, Vector3i::right,
                             Vector3i::left,    Vector3i::up,   Vector3i::down};
  for (const ChunkPosition cp : {ChunkPosition(1, 1, 1), ChunkPosition(0, 0, 0), ChunkPosition(63, 15, 63)}) {
    const Chunk* chunk = map->grid.Get(cp);
    ASSERT_NE(chunk, nullptr);
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
      // Undoes the local index, which holds x in the low four bits, then y, then z: 0x123 is x 3,
      // y 2, z 1.
      const LocalPosition lp(i & 15, (i >> 4) & 15, i >> 8);
      const Vector3i p = WorldPosition::ToWorldPosition(cp, lp);
      for (int s = 0; s < 6; ++s) {
        // For chunks at the grid's edge some steps leave the grid, and there both routes have to
        // read empty.
        ASSERT_EQ(chunk->GetAdjacentBlock(*map, i, sides[s]), map->GetBlock(p + steps[s]))
            << p.ToString() << " side " << s;
      }
    }
  }
}

TEST_F(MapDataTest, ColumnHeights) {
  // An empty column and one outside the grid both give 0, so 0 alone does not prove that there is
  // a block at the bottom.
  EXPECT_EQ(map->GetMaxY(3, 3), 0);
  map->SetBlock(3, 10, 3, stone);
  map->SetBlock(3, 70, 3, stone);
  EXPECT_EQ(map->GetMaxY(3, 3), 70);
  EXPECT_EQ(map->GetMaxY(-1, 3), 0);
  EXPECT_EQ(map->GetMaxY(1024, 3), 0);
  // Finds the highest block at or below the floored height: 69.9 floors to 69 and misses the block
  // at 70, while 70.0 includes it. A height above the grid starts from the top.
  EXPECT_EQ(map->GetStandOnMaxY({3.5f, 69.9f, 3.5f}), 10);
  EXPECT_EQ(map->GetStandOnMaxY({3.5f, 70.0f, 3.5f}), 70);
  EXPECT_EQ(map->GetStandOnMaxY({3.5f, 400.0f, 3.5f}), 70);
  EXPECT_EQ(map->GetStandOnMaxY({3.5f, -0.5f, 3.5f}), 0);
  EXPECT_EQ(map->GetStandOnMaxY({-0.5f, 10.0f, 3.5f}), 0);
}

TEST(MapDataAnchorTest, NegativeBoundsFloorToTheirChunk) {
  const WorldMapMeta meta{"Neg", {-866, 78, -222}, {0, 100, 0}};
  const MapData map(meta);
  // Division rounds down: -866 / 16 = -54.125 becomes -55. Rounding toward zero would give -54,
  // whose first cell is -864, and the map's own lowest cell would then get a negative grid
  // position.
  EXPECT_EQ(map._anchorCP, Vector3i(-55, 4, -14));
  EXPECT_EQ(map._anchorBP, Vector3i(-880, 64, -224));
  // The grid position is the world position minus the anchor block: -866 + 880 = 14, 78 - 64 = 14,
  // -222 + 224 = 2.
  EXPECT_EQ(map.GetBlockPos(Vector3i(-866, 78, -222)), Vector3i(14, 14, 2));
  EXPECT_EQ(map.GetChunkPos(Vector3i(-55, 4, -14)), Vector3i(0, 0, 0));
  const glm::vec3 f = map.GetBlockPos(glm::vec3(-865.5f, 78.0f, -222.0f));
  EXPECT_FLOAT_EQ(f.x, 14.5f);
  // Bounds beyond the signed-byte chunk range keep their anchor instead of wrapping.
  const WorldMapMeta far{"Far", {-3000, 0, 5000}, {-2000, 10, 5100}};
  const MapData farMap(far);
  // -3000 / 16 = -187.5 rounds down to -188, so the anchor block is -3008 and the lowest x lands
  // at 8.
  EXPECT_EQ(farMap._anchorCP, Vector3i(-188, 0, 312));
  EXPECT_EQ(farMap.GetBlockPos(Vector3i(-3000, 0, 5000)), Vector3i(8, 0, 8));
}

TEST(ChunkTest, SerializedLayoutAndShortRecordRefused) {
  Chunk chunk(ChunkPosition(0, 0, 0));
  chunk.SetBlock(1, 0, 0, DataBlock(4, 0x21));
  std::vector<uint8_t> bytes = chunk.serialize();
  // Each of the 4096 cells takes two bytes, block id first and then data, so cell 1 is at bytes 2
  // and 3.
  ASSERT_EQ(bytes.size(), 8192u);
  EXPECT_EQ(bytes[2], 4);
  EXPECT_EQ(bytes[3], 0x21);
  bytes.push_back(99);  // extra bytes are ignored
  // Marks the last cell's id, at byte 8190, to show that reading reaches the end of the record and
  // stops before the extra byte.
  bytes[4095 * 2] = 7;
  Chunk copy(ChunkPosition(1, 0, 0));
  copy.serialize(bytes);
  EXPECT_EQ(copy.GetBlock(LocalPosition(1, 0, 0)), DataBlock(4, 0x21));
  EXPECT_EQ(copy.GetBlock(4095).blockId, 7);
  // One byte too few. The length is checked before any cell is written; otherwise cell 0 would now
  // read id 1 and data 1.
  const std::vector<uint8_t> shortRecord(8191, 1);
  EXPECT_THROW(copy.serialize(shortRecord), InvalidRecordError);
  EXPECT_EQ(copy.GetBlock(0), DataBlock(0, 0));  // unchanged
}

TEST(MapEntityTest, PosesFollowTheFaceAndListsKeepOrder) {
  const MapEntitySign sign({10, 20, 30}, 1, "hi");
  // Face 1 puts the sign 0.874 into its cell along x, 0.48 up and 0.5 along z, looking toward
  // negative x.
  EXPECT_FLOAT_EQ(sign.modelPos.x, 10.874f);
  EXPECT_FLOAT_EQ(sign.modelPos.y, 20.48f);
  EXPECT_FLOAT_EQ(sign.modelPos.z, 30.5f);
  EXPECT_EQ(sign.modelForward, glm::vec3(-1, 0, 0));
  const MapEntitySign odd({1, 2, 3}, 7, "");
  // A face number without a pose leaves the model position at zero, and the constructor does not
  // fail.
  EXPECT_EQ(odd.modelPos, glm::vec3(0.0f));
  const MapEntityPainting painting({1, 2, 3}, 1, {1.5f, 2.5f, 3.5f}, "Kebab");
  // The same face number 1 means another direction for a painting than for a sign. Its model
  // position is the vector passed in and is not worked out from the block.
  EXPECT_EQ(painting.modelForward, glm::vec3(0, 0, -1));
  EXPECT_EQ(painting.modelPos, glm::vec3(1.5f, 2.5f, 3.5f));

  const WorldMapMeta meta{"E", {0, 0, 0}, {15, 15, 15}};
  MapData map(meta);
  map.AddMapEntity(std::make_unique<MapEntitySign>(Vector3i(1, 1, 1), 0, "a"));
  map.AddMapEntity(std::make_unique<MapEntityChest>(Vector3i(2, 2, 2), 0));
  map.AddMapEntity(std::make_unique<MapEntitySign>(Vector3i(3, 3, 3), 0, "b"));
  ASSERT_EQ(map.mapEntities[MapEntityType::Sign].size(), 2u);
  // The cast relies on the key: entities are filed under their own type, so this list holds only
  // signs. The chest added in between does not disturb their order.
  EXPECT_EQ(static_cast<MapEntitySign&>(*map.mapEntities[MapEntityType::Sign][1]).text, "b");
  EXPECT_EQ(map.mapEntities[MapEntityType::Chest].size(), 1u);
  // Uses count() because operator[] would itself create an empty list for the type.
  EXPECT_EQ(map.mapEntities.count(MapEntityType::Painting), 0u);
}
