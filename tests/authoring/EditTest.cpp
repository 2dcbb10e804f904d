/*
 * Runs single-cell edits through MapBuilder::SetBlockAndRebuild and checks their side effects:
 * which chunk renderers get flagged, which block hooks run and in what order, and what stays
 * untouched when an edit is refused. The flag test gives chunks fresh renderers, makes one edit,
 * then reads the flags back as a set of short strings. The last test holds a build task open to
 * show that edits are refused until it finishes.
 */
#include <set>

#include "tests/authoring/AuthoringFixture.h"

namespace {

class Editing : public AuthoringTest {
 protected:
  // Chunks (0..2)^3, each with an empty renderer and no flags.
  void MakeChunksWithRenderers() {
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        for (int z = 0; z < 3; ++z) {
          Chunk* chunk = map.grid.GetChunkInstance(x, y, z);
          MapBuilder::ReplaceChunkRenderer(*chunk, std::make_unique<ChunkRenderer>(chunk->position));
        }
  }
  // Per chunk around (1, 1, 1): "M" flagged for a mesh rebuild, "L" only for a light recompute.
  std::set<std::string> Flags() const {
    // Dereferences every chunk and its renderer unchecked, so MakeChunksWithRenderers has to run
    // first.
    std::set<std::string> out;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        for (int z = 0; z < 3; ++z) {
          const ChunkRenderer* r = map.grid.Get(x, y, z)->chunkRenderer;
          // Offsets are joined without a separator: chunk (2, 2, 0) becomes "11-1".
          const std::string at = std::to_string(x - 1) + std::to_string(y - 1) + std::to_string(z - 1);
          // A mesh flag hides a light flag, so a chunk appears at most once and "L" means the mesh
          // is not flagged.
          if (r->isDirty)
            out.insert("M" + at);
          else if (r->isLightDirty)
            out.insert("L" + at);
        }
    return out;
  }
};

}  // namespace

// Which chunks an edit flags, by where the cell sits in chunk (1, 1, 1). Offsets are "dx dy dz" of the
// flagged chunk; the chunk sharing only a corner reads the cell for its corner light too.
TEST_F(Editing, FlagsTheChunksThatDrawOrLightTheCell) {
  // Local (15, 15, 0) touches the +x, +y and -z borders: its own chunk and the three across a face
  // get "M", the three across an edge and the one across the corner get "L", eight in all.
  struct Case {
    LocalPosition local;
    std::set<std::string> flags;
  } cases[] = {
      {{7, 7, 7}, {"M000"}},
      {{0, 7, 7}, {"M000", "M-100"}},
      {{7, 15, 7}, {"M000", "M010"}},
      {{15, 7, 15}, {"M000", "M100", "M001", "L101"}},
      {{15, 15, 0}, {"M000", "M100", "M010", "M00-1", "L110", "L10-1", "L01-1", "L11-1"}},
      {{0, 0, 0}, {"M000", "M-100", "M0-10", "M00-1", "L-1-10", "L-10-1", "L0-1-1", "L-1-1-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local.ToString());
    ClearMap();
    // New renderers for each case, so flags from the previous edit cannot leak into this one's
    // set.
    MakeChunksWithRenderers();
    const Vector3i pos = WorldPosition::ToWorldPosition(ChunkPosition(1, 1, 1), c.local);
    ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, pos, Cell(GLASS)));
    EXPECT_EQ(Flags(), c.flags);
  }
}

TEST_F(Editing, AChunkWithoutRendererGetsAnEmptyDirtyOne) {
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, {40, 3, 40}, Cell(STONE)));
  // Cell (40, 3, 40) lies in chunk (2, 0, 2), as 40 / 16 = 2 and 3 / 16 = 0.
  const Chunk* chunk = map.grid.Get(2, 0, 2);
  ASSERT_NE(chunk, nullptr);
  ASSERT_NE(chunk->chunkRenderer, nullptr);
  EXPECT_TRUE(chunk->chunkRenderer->isDirty);
  // The edit only marks the chunk; no mesh has been built yet.
  EXPECT_TRUE(chunk->chunkRenderer->topology.empty());
}

TEST_F(Editing, HooksRunInOrderAndRefusalsChangeNothing) {
  std::vector<std::string> journal;
  HookCube first(20, journal), second(21, journal), beside(22, journal);
  for (const Block* type : {static_cast<const Block*>(&first), static_cast<const Block*>(&second),
                            static_cast<const Block*>(&beside)})
    BlocksManager::SetBlock(type);
  const Vector3i pos(5, 5, 5);
  // Set directly on the map, which runs no hook: the first journal below has no "create 22".
  map.SetBlock(pos + Vector3i(1, 0, 0), Cell(22));

  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, pos, Cell(20)));
  EXPECT_EQ(journal, (std::vector<std::string>{"create 20", "neighbour 22"}));
  journal.clear();
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, pos, Cell(21)));
  EXPECT_EQ(journal, (std::vector<std::string>{"destroy 20", "create 21", "neighbour 22"}));
  journal.clear();
  // Blanking a cell destroys the old block and tells the neighbour, but creates nothing.
  ASSERT_TRUE(MapBuilder::SetBlockAndRebuild(map, pos, DataBlock::blank));
  EXPECT_EQ(journal, (std::vector<std::string>{"destroy 21", "neighbour 22"}));

  // Refused: the type says no, the id has no type, the cell is off the world.
  ClearMap();
  journal.clear();
  first.refuse = true;
  struct Refusal {
    const char* what;
    Vector3i pos;
    DataBlock cell;
  } refusals[] = {
      {"type refuses", pos, Cell(20)},
      {"unregistered id", pos, Cell(200)},
      {"outside the world", {-1, 5, 5}, Cell(STONE)},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(MapBuilder::SetBlockAndRebuild(map, r.pos, r.cell));
  }
  EXPECT_TRUE(journal.empty());
  // The first two refusals aim at this same cell, so one check covers both.
  EXPECT_EQ(map.GetBlock(pos), DataBlock::blank);
  EXPECT_EQ(map.grid.Get(0, 0, 0), nullptr);  // no chunk made, no renderer flagged
  EXPECT_EQ(map.sunLightmap.raymap.GetRay(5, 5), 0);
}

TEST_F(Editing, EditsAreRefusedWhileBuildTasksReadTheMap) {
  map.SetBlock(3, 3, 3, Cell(STONE));
  auto task = MapBuilder::BuildChunkTask(map, *map.grid.Get(0, 0, 0));
  EXPECT_TRUE(MapBuilder::IsReadingMap(map));
  EXPECT_FALSE(MapBuilder::SetBlockAndRebuild(map, {4, 3, 3}, Cell(STONE)));
  EXPECT_EQ(map.GetBlock(4, 3, 3), DataBlock::blank);
  Finish({task});
  EXPECT_FALSE(MapBuilder::IsReadingMap(map));
  // The same edit now succeeds, so the pending task alone caused the refusal.
  EXPECT_TRUE(MapBuilder::SetBlockAndRebuild(map, {4, 3, 3}, Cell(STONE)));
}
