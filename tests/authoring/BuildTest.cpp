#include <algorithm>
#include <random>

#include "authoring/MapLightComputer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "tests/authoring/AuthoringFixture.h"
#include "world/ChunkNeighbourhood.h"

namespace {

class Host : public engine::Component {};

class Building : public AuthoringTest {
 protected:
  struct Outcome {
    std::vector<float> progress;
    int finished = 0;
    bool success = false;
  };

  // Runs the whole-map build frame by frame, pumping the main thread, until it ends (bounded).
  Outcome BuildAll() {
    Outcome out;
    auto* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    host->StartRoutine(MapBuilder::BuildAllChunks(
        map, [&](float p) { out.progress.push_back(p); },
        [&](bool ok) {
          ++out.finished;
          out.success = ok;
        }));
    for (int frame = 0; frame < 5000 && out.finished == 0; ++frame) {
      engine::Dispatcher::Pump();
      engine.Step(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return out;
  }

  // One stone in each of `count` chunks along x and z.
  void StoneChunks(int count) {
    for (int i = 0; i < count; ++i) map.SetBlock((i % 3) * 16 + 4, 4, (i / 3) * 16 + 4, Cell(STONE));
  }

  int Rendered() const {
    int n = 0;
    for (const auto& c : map.grid.chunks) n += c && c->chunkRenderer ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(Building, EveryChunkIsBuiltAndProgressEndsAtOne) {
  StoneChunks(9);
  const Outcome out = BuildAll();
  ASSERT_EQ(out.finished, 1);
  EXPECT_TRUE(out.success);
  ASSERT_FALSE(out.progress.empty());
  EXPECT_EQ(out.progress.back(), 1.0f);
  EXPECT_EQ(Rendered(), 9);
  const ChunkRenderer* r = map.grid.Get(0, 0, 0)->chunkRenderer;
  ASSERT_NE(r->normalRenderer, nullptr);
  EXPECT_EQ(r->normalRenderer->mesh()->vertices.size(), 24u);  // a lone cube, six faces
  EXPECT_EQ(r->normalRenderer->mesh()->colors.size(), 24u);
}

TEST_F(Building, MoreChunksThanOneBatchAllGetBuilt) {
  // 21 chunks in the 3 x 3 x 3 range: a full batch of 20 and a last one of 1.
  for (int i = 0; i < 21; ++i) map.SetBlock((i % 3) * 16, ((i / 3) % 3) * 16, (i / 9) * 16, Cell(STONE));
  const Outcome out = BuildAll();
  EXPECT_TRUE(out.success);
  EXPECT_EQ(Rendered(), 21);
}

TEST_F(Building, NoWorkReportsOneAndSucceeds) {
  const Outcome out = BuildAll();
  EXPECT_EQ(out.finished, 1);
  EXPECT_TRUE(out.success);
  EXPECT_EQ(out.progress, std::vector<float>{1.0f});
}

TEST_F(Building, AFaultedBatchFailsTheBuildAndIsNeverCountedDone) {
  StoneChunks(3);
  map.SetBlock(20, 4, 4, Cell(OVERCLAIM));  // its runs claim more vertices than it made
  const Outcome out = BuildAll();
  ASSERT_EQ(out.finished, 1);
  EXPECT_FALSE(out.success);
  for (float p : out.progress) EXPECT_LT(p, 1.0f);
  // The whole faulted batch is left as it was; the other batches are applied. The chunks go in x order,
  // the faulted one second.
  const int size = MapBuilder::BatchSize(3, engine::Dispatcher::WorkerCount());
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(map.grid.Get(x, 0, 0)->chunkRenderer == nullptr, x / size == 1 / size) << "chunk " << x;
  EXPECT_EQ(Rendered(), 3 - std::min(size, 3 - (1 / size) * size));
}

TEST_F(Building, AChunkThatBuildsNothingLosesItsRenderer) {
  map.SetBlock(3, 3, 3, Cell(STONE));
  Chunk& chunk = *map.grid.Get(0, 0, 0);
  Finish({MapBuilder::BuildChunkTask(map, chunk)});
  ASSERT_NE(chunk.chunkRenderer, nullptr);
  // An id without a registered type builds nothing and is never asked for its type.
  map.SetBlock(3, 3, 3, Cell(200));
  Finish({MapBuilder::BuildChunkTask(map, chunk)});
  EXPECT_EQ(chunk.chunkRenderer, nullptr);
}

TEST_F(Building, ALightResultAppliesOnlyToTheMeshItWasComputedFor) {
  map.SetBlock(3, 3, 3, Cell(STONE));
  Chunk& chunk = *map.grid.Get(0, 0, 0);
  Finish({MapBuilder::BuildChunkTask(map, chunk)});
  ChunkRenderer* renderer = chunk.chunkRenderer;
  const auto before = renderer->normalRenderer->mesh()->colors;

  // Unchanged mesh: the new colours land and the light flag clears.
  MapLightComputer::ComputeSunLight(map);
  renderer->isLightDirty = true;
  auto task = MapBuilder::BuildChunkLightTask(map, *renderer);
  Finish({task});
  EXPECT_TRUE(task->isCompleted);
  EXPECT_FALSE(renderer->isLightDirty);

  // The chunk is rebuilt before the light result arrives: the result is dropped.
  auto stale = MapBuilder::BuildChunkLightTask(map, *chunk.chunkRenderer);
  for (int i = 0; i < 20000 && engine::Dispatcher::PendingMainTasks() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  map.SetBlock(3, 4, 3, Cell(STONE));
  auto rebuilt = MapBuilder::BuildPartialChunks(map, chunk.minWorldPos(), chunk.maxWorldPos());
  ASSERT_EQ(rebuilt.size(), 1u);
  const auto rebuiltColors = rebuilt.front()->normalRenderer->mesh()->colors;
  MapBuilder::ReplaceChunkRenderer(chunk, std::move(rebuilt.front()));
  Finish({stale});
  EXPECT_TRUE(stale->isFaulted);
  EXPECT_EQ(chunk.chunkRenderer->normalRenderer->mesh()->colors, rebuiltColors);

  // A renderer without a mesh gets no task.
  ChunkRenderer empty(ChunkPosition(1, 0, 0));
  EXPECT_EQ(MapBuilder::BuildChunkLightTask(map, empty), nullptr);
  empty.RecyleChunkRenderer();
}

TEST_F(Building, PartialBuildsClipToTheBoxAndFilterByIdAndVariant) {
  for (int x = 2; x < 6; ++x) map.SetBlock(x, 2, 2, Cell(STONE, x % 2));
  map.SetBlock(18, 2, 2, Cell(GLASS));

  auto one = MapBuilder::BuildPartialChunks(map, Vector3i(3, 2, 2));
  ASSERT_NE(one, nullptr);
  // Only that cell, with its faces toward the neighbours left out: 4 of 6 faces.
  EXPECT_EQ(one->normalRenderer->mesh()->vertices.size(), 16u);
  EXPECT_EQ(one->normalRenderer->mesh()->colors.size(), 16u);
  one->RecyleChunkRenderer();

  struct Case {
    const char* what;
    Vector3i min, max;
    int id, category;
    std::size_t renderers, vertices;
  } cases[] = {
      {"whole row across two chunks", {0, 0, 0}, {31, 15, 15}, 0, 0, 2, 18 * 4 + 24},
      {"variant 1 of stone only", {0, 0, 0}, {31, 15, 15}, STONE, 1, 1, 9 * 4},
      {"variant filter excludes the other variant", {2, 2, 2}, {2, 2, 2}, STONE, 1, 0, 0},
      {"max below min", {5, 2, 2}, {2, 2, 2}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto renderers = MapBuilder::BuildPartialChunks(map, c.min, c.max, c.id, c.category);
    EXPECT_EQ(renderers.size(), c.renderers);
    std::size_t vertices = 0;
    for (auto& r : renderers) {
      vertices += r->normalRenderer->mesh()->vertices.size();
      r->RecyleChunkRenderer();
    }
    EXPECT_EQ(vertices, c.vertices);
  }
}

// Batches shrink until every worker has several, never below one chunk nor above BATCH_SIZE, and the
// tasks cover the chunks once, in order.
TEST_F(Building, BatchesShareTheChunksAmongTheWorkers) {
  const struct {
    std::size_t chunks, workers;
    int size;
  } cases[] = {{0, 8, 1},    {1, 8, 1},    {273, 8, 3},
               {273, 1, 18}, {273, 0, 18}, {100000, 8, MapBuilder::BATCH_SIZE}};
  for (const auto& c : cases)
    EXPECT_EQ(MapBuilder::BatchSize(c.chunks, c.workers), c.size) << c.chunks << " chunks, " << c.workers;

  StoneChunks(9);
  std::vector<Chunk*> chunks;
  for (auto& slot : map.grid.chunks)
    if (slot) chunks.push_back(slot.get());
  ASSERT_EQ(chunks.size(), 9u);
  engine::Dispatcher::Reset();
  engine::Dispatcher::Start(2);  // 9 chunks, 32 batches wanted: one chunk each
  EXPECT_EQ(engine::Dispatcher::WorkerCount(), 2u);
  const auto tasks = MapBuilder::BuildChunksTasks(map, chunks);
  EXPECT_EQ(tasks.size(), 9u);
  for (int frame = 0; frame < 5000; ++frame) {
    engine::Dispatcher::Pump();
    bool all = true;
    for (const auto& t : tasks) all = all && t->IsFinished();
    if (all) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  for (const auto& t : tasks) EXPECT_TRUE(t->isCompleted);
  EXPECT_EQ(Rendered(), 9);
  engine::Dispatcher::Reset();
}

// The face estimate the chunk build reserves from counts, cell by cell, the sides of solid cells that face
// see-through ones, across the chunk's six faces too.
TEST_F(Building, TheFaceEstimateCountsSolidSidesFacingSeeThroughCells) {
  std::mt19937 rng(3);
  for (int x = 0; x < 48; ++x)
    for (int y = 0; y < 48; ++y)
      for (int z = 0; z < 48; ++z) {
        const unsigned r = rng() % 10;
        if (r < 5)
          map.SetBlock(x, y, z, Cell(STONE));
        else if (r < 7)
          map.SetBlock(x, y, z, Cell(GLASS));
      }
  for (const ChunkPosition at : {ChunkPosition(1, 1, 1), ChunkPosition(0, 0, 0)}) {
    const ChunkNeighbourhood around(map, *map.grid.Get(at));
    int expected = 0;
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 16; ++y)
        for (int z = 0; z < 16; ++z) {
          const int i = ChunkNeighbourhood::Index(x, y, z);
          if (around.IsSeeThrough(i)) continue;
          for (const int step : ChunkNeighbourhood::SIDE_STEP)
            expected += around.IsSeeThrough(i + step) ? 1 : 0;
        }
    EXPECT_GT(expected, 1000);
    EXPECT_EQ(around.SolidSidesFacingSeeThrough(), expected);
  }
}
