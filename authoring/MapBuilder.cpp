#include "authoring/MapBuilder.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Wait.h"
#include "engine/tasks/Dispatcher.h"
#include "world/Block.h"
#include "world/BlockInstance.h"
#include "world/BlocksManager.h"
#include "world/Chunk.h"
#include "world/ChunkNeighbourhood.h"
#include "world/MapData.h"
#include "world/RendererInstance.h"
#include "world/WorldPosition.h"

ChunkRenderer::Materials MapBuilder::blockMaterials;
std::vector<std::weak_ptr<BuildTask>> MapBuilder::liveTasks;

namespace {

// A chunk as a worker hands it to the main thread: its finished mesh (none when it came out empty), the
// mesh's materials and the topology runs. Making the mesh on the worker leaves the main thread only the
// renderers to attach, which would otherwise bound the whole-map build however many workers mesh.
struct BuiltChunk {
  Chunk* chunk = nullptr;
  std::shared_ptr<engine::Mesh> mesh;
  ChunkRenderer::Materials materials;
  std::vector<BlockTopology> topology;
};

// What a worker hands back to the main thread: the built chunks, or the reason it failed.
struct BatchResult {
  std::vector<BuiltChunk> built;
  bool faulted = false;
};

// Meshes and lights one chunk; throws when the light pass refuses the mesh's runs.
MeshBuilder BuildLitChunk(const MapData& map, const Chunk& chunk) {
  MeshBuilder builder = MapBuilder::BuildChunkMesh(map, chunk);
  if (!builder.vertices.empty()) {
    auto colors = MapBuilder::BuildChunkLight(map, chunk.position, builder.topology, builder.vertices);
    if (!colors) throw std::runtime_error("topology runs reach past the vertex list");
    builder.colors = std::move(*colors);
  }
  return builder;
}

// The worker part of a task: runs work, then apply on the main thread, marking the task from the outcome.
// A failed worker part is caught here so that the main thread always hears of it.
template <class Result>
std::function<void()> TaskWork(std::shared_ptr<BuildTask> task, std::function<Result()> work,
                               std::function<bool(Result&)> apply) {
  return [task, work = std::move(work), apply = std::move(apply)]() mutable {
    auto result = std::make_shared<std::optional<Result>>();
    try {
      *result = work();
    } catch (...) {
      result->reset();
    }
    engine::Dispatcher::PostToMain([task, result, apply = std::move(apply)]() mutable {
      if (*result && apply(**result))
        task->isCompleted = true;
      else
        task->isFaulted = true;
    });
  };
}

template <class Result>
void RunTask(std::shared_ptr<BuildTask> task, std::function<Result()> work,
             std::function<bool(Result&)> apply) {
  engine::Dispatcher::RunOnWorker(TaskWork(std::move(task), std::move(work), std::move(apply)));
}

// Whether every cell of the x row at rowIndex is one the cell loop below skips anyway: a row of one block
// id that is empty, unregistered, or hidden when enclosed with no cell of the row exposed. Most rows of a
// chunk are air or buried stone, and one test each spares the loop 16 cells' look-ups.
bool SkipsRow(const Chunk& chunk, const std::optional<ChunkNeighbourhood>& around,
              const std::array<int8_t, 256>& hidden, int rowIndex) {
  const DataBlock* row = &chunk.blocks[rowIndex];
  if (!ChunkNeighbourhood::IsOneIdRow(row)) return false;
  const uint8_t id = row->blockId;
  if (id == 0 || BlocksManager::GetBlock(id) == nullptr) return true;
  return hidden[id] == 1 && around && around->NoneExposedInRow(rowIndex);
}

}  // namespace

std::shared_ptr<BuildTask> MapBuilder::StartTask(const MapData& map) {
  ForgetFinishedTasks();
  return TrackTask(map);
}

void MapBuilder::ForgetFinishedTasks() {
  std::erase_if(liveTasks, [](const std::weak_ptr<BuildTask>& t) {
    auto live = t.lock();
    return !live || live->IsFinished();
  });
}

std::shared_ptr<BuildTask> MapBuilder::TrackTask(const MapData& map) {
  auto task = std::make_shared<BuildTask>(map);
  liveTasks.push_back(task);
  return task;
}

bool MapBuilder::IsReadingMap(const MapData& map) {
  for (const auto& weak : liveTasks) {
    auto task = weak.lock();
    if (task && !task->IsFinished() && task->map == &map) return true;
  }
  return false;
}

void MapBuilder::ReplaceChunkRenderer(Chunk& chunk, std::unique_ptr<ChunkRenderer> renderer) {
  if (chunk.chunkRenderer != nullptr) {
    chunk.chunkRenderer->RecyleChunkRenderer();
    delete chunk.chunkRenderer;
  }
  chunk.chunkRenderer = renderer.release();
}

engine::Routine MapBuilder::BuildAllChunks(MapData& map, std::function<void(float)> onProgress,
                                           std::function<void(bool)> onFinished) {
  const Vector3i lo = map.GetChunkPos(map.meta->minBlock >> 4);
  const Vector3i hi = map.GetChunkPos(map.meta->maxBlock >> 4);
  std::vector<Chunk*> chunks;
  for (int x = std::max(lo.x, 0); x <= std::min(hi.x, ChunkGrid::X_MAX); ++x)
    for (int y = std::max(lo.y, 0); y <= std::min(hi.y, ChunkGrid::Y_MAX); ++y)
      for (int z = std::max(lo.z, 0); z <= std::min(hi.z, ChunkGrid::Z_MAX); ++z)
        if (Chunk* chunk = map.grid.Get(x, y, z)) chunks.push_back(chunk);
  const std::vector<std::shared_ptr<BuildTask>> tasks = BuildChunksTasks(map, chunks);

  // Nothing to build is a finished build.
  if (tasks.empty()) {
    if (onProgress) onProgress(1.0f);
    if (onFinished) onFinished(true);
    co_return;
  }
  for (;;) {
    co_await engine::Wait::Seconds(POLL_SECONDS);
    std::size_t finished = 0, applied = 0;
    for (const auto& task : tasks) {
      finished += task->IsFinished() ? 1 : 0;
      applied += task->isCompleted ? 1 : 0;
    }
    if (onProgress) onProgress(static_cast<float>(applied) / static_cast<float>(tasks.size()));
    if (finished >= tasks.size()) {
      if (onFinished) onFinished(applied == tasks.size());
      co_return;
    }
  }
}

std::shared_ptr<BuildTask> MapBuilder::BuildChunksTask(MapData& map, std::vector<Chunk*> chunks) {
  auto task = StartTask(map);
  engine::Dispatcher::RunOnWorker(BatchWork(task, map, std::move(chunks)));
  return task;
}

std::function<void()> MapBuilder::BatchWork(const std::shared_ptr<BuildTask>& task, const MapData& map,
                                            std::vector<Chunk*> chunks) {
  const MapData* source = &map;
  return TaskWork<BatchResult>(
      task,
      [source, chunks = std::move(chunks)] {
        BatchResult result;
        result.built.reserve(chunks.size());
        for (Chunk* chunk : chunks) {
          MeshBuilder builder = BuildLitChunk(*source, *chunk);
          BuiltChunk& built = result.built.emplace_back();
          built.chunk = chunk;
          if (builder.vertices.empty()) continue;
          built.materials = builder.GetMaterials(blockMaterials);
          built.topology = std::move(builder.topology);
          // The renderer keeps the runs: room reserved past them is given back (see BuildChunkMesh).
          if (built.topology.capacity() > built.topology.size() + built.topology.size() / 4)
            built.topology.shrink_to_fit();
          built.mesh = builder.MoveToMesh();
        }
        return result;
      },
      [](BatchResult& result) {
        if (result.built.empty()) return false;
        for (BuiltChunk& built : result.built) {
          std::unique_ptr<ChunkRenderer> renderer;
          if (built.mesh)
            renderer = std::make_unique<ChunkRenderer>(built.chunk->position, std::move(built.mesh),
                                                       std::move(built.materials), std::move(built.topology));
          ReplaceChunkRenderer(*built.chunk, std::move(renderer));
        }
        return true;
      });
}

int MapBuilder::BatchSize(std::size_t chunks, std::size_t workers) {
  const std::size_t batches = std::max<std::size_t>(workers, 1) * 16;
  return static_cast<int>(std::clamp<std::size_t>((chunks + batches - 1) / batches, 1, BATCH_SIZE));
}

std::vector<std::shared_ptr<BuildTask>> MapBuilder::BuildChunksTasks(MapData& map,
                                                                     const std::vector<Chunk*>& chunks) {
  const auto size = static_cast<std::size_t>(BatchSize(chunks.size(), engine::Dispatcher::WorkerCount()));
  // One pass over the live tasks, and the batches posted together under one lock with one wake-up: one by
  // one, each post took the queue's lock against the workers taking theirs (about 2 us a batch on 8
  // workers). The first batch of each worker goes as soon as it is made, so that no worker waits for
  // the other batches to be made.
  ForgetFinishedTasks();
  const std::size_t workers = engine::Dispatcher::WorkerCount();
  std::vector<std::shared_ptr<BuildTask>> tasks;
  std::vector<std::function<void()>> work;
  tasks.reserve((chunks.size() + size - 1) / size);
  work.reserve(tasks.capacity());
  for (std::size_t b = 0; b < chunks.size(); b += size) {
    const auto from = chunks.begin() + static_cast<std::ptrdiff_t>(b);
    tasks.push_back(TrackTask(map));
    auto batch = BatchWork(
        tasks.back(), map,
        std::vector<Chunk*>(from, from + static_cast<std::ptrdiff_t>(std::min(size, chunks.size() - b))));
    if (tasks.size() <= workers)
      engine::Dispatcher::RunOnWorker(std::move(batch));
    else
      work.push_back(std::move(batch));
  }
  engine::Dispatcher::RunOnWorkers(std::move(work));
  return tasks;
}

std::shared_ptr<BuildTask> MapBuilder::BuildChunkTask(MapData& map, Chunk& chunk) {
  return BuildChunksTask(map, {&chunk});
}

std::shared_ptr<BuildTask> MapBuilder::BuildChunkLightTask(MapData& map, ChunkRenderer& renderer) {
  if (renderer.normalRenderer == nullptr) return nullptr;
  std::shared_ptr<engine::Mesh> mesh = renderer.normalRenderer->mesh();
  if (!mesh || mesh->vertices.empty()) return nullptr;
  auto task = StartTask(map);
  const MapData* source = &map;
  const ChunkPosition position = renderer.position;
  std::weak_ptr<engine::Mesh> computedFor = mesh;
  RunTask<Colors>(
      task,
      [source, position, topology = renderer.topology, vertices = mesh->vertices] {
        auto colors = BuildChunkLight(*source, position, topology, vertices);
        if (!colors) throw std::runtime_error("topology runs reach past the vertex list");
        return std::move(*colors);
      },
      [source, position, computedFor](Colors& colors) {
        // The renderer may have been rebuilt or recycled meanwhile: apply only to the same mesh, still
        // shown by the chunk's renderer, with the same vertex count.
        const Chunk* chunk = source->grid.Get(position);
        auto mesh = computedFor.lock();
        if (chunk == nullptr || chunk->chunkRenderer == nullptr || !mesh) return false;
        ChunkRenderer& current = *chunk->chunkRenderer;
        if (current.normalRenderer == nullptr || current.normalRenderer->mesh() != mesh) return false;
        if (colors.size() != mesh->vertices.size() || !current.normalRenderer->colors(colors)) return false;
        current.isLightDirty = false;
        return true;
      });
  return task;
}

std::vector<std::shared_ptr<BuildTask>> MapBuilder::RebuildDirtyChunks(MapData& map) {
  std::vector<std::shared_ptr<BuildTask>> tasks;
  for (const auto& slot : map.grid.chunks) {
    if (!slot || slot->chunkRenderer == nullptr) continue;
    ChunkRenderer& renderer = *slot->chunkRenderer;
    if (renderer.isDirty) {
      tasks.push_back(BuildChunkTask(map, *slot));
    } else if (renderer.isLightDirty) {
      if (auto task = BuildChunkLightTask(map, renderer)) tasks.push_back(std::move(task));
    }
  }
  return tasks;
}

MeshBuilder MapBuilder::BuildChunkMesh(const MapData& map, const Chunk& chunk) {
  return BuildChunkMesh(map, chunk, chunk.minWorldPos(), chunk.maxWorldPos(), 0, 0);
}

MeshBuilder MapBuilder::BuildChunkMesh(const MapData& map, const Chunk& chunk, Vector3i minPos,
                                       Vector3i maxPos) {
  return BuildChunkMesh(map, chunk, minPos, maxPos, 0, 0);
}

MeshBuilder MapBuilder::BuildChunkMesh(const MapData& map, const Chunk& chunk, Vector3i minPos,
                                       Vector3i maxPos, int id, int category) {
  MeshBuilder builder;
  const Vector3i origin = chunk.minWorldPos();
  const Vector3i lo = minPos - origin, hi = maxPos - origin;
  BlockInstance instance;
  instance.mapData = &map;
  instance.chunk = &chunk;
  instance.forceBuild = false;
  // Gathered at the first cell that builds anything: chunks of air never pay for it.
  std::optional<ChunkNeighbourhood> around;
  // Per block id, once asked: whether an enclosed cell of it draws nothing (-1: not asked yet). A solid
  // mass is mostly such cells, skipped here before any call.
  std::array<int8_t, 256> hidden;
  hidden.fill(-1);
  const bool fullRows = lo.x <= 0 && hi.x >= Chunk::X_MAX;
  {
    // Cube faces reach the lists a run at a time; the batch is closed, and its faces appended, before the
    // builder is returned.
    const MeshBuilder::FaceBatch batch(builder);
    for (int z = std::max(lo.z, 0); z <= std::min(hi.z, Chunk::Z_MAX); ++z) {
      for (int y = std::max(lo.y, 0); y <= std::min(hi.y, Chunk::Y_MAX); ++y) {
        if (fullRows && SkipsRow(chunk, around, hidden, LocalPosition::ToIndex(0, y, z))) continue;
        for (int x = std::max(lo.x, 0); x <= std::min(hi.x, Chunk::X_MAX); ++x) {
          const int index = LocalPosition::ToIndex(x, y, z);
          const DataBlock cell = chunk.blocks[index];
          if (cell.IsEmpty()) continue;
          if (id > 0 && (cell.blockId != id || cell.category() != category)) continue;
          // An id without a registered type is an unsupported cell: it builds nothing.
          const Block* type = BlocksManager::GetBlock(cell.blockId);  // cell.block(), inlined
          if (type == nullptr) continue;
          if (!around) {
            instance.around = &around.emplace(map, chunk);
            // The solid cubes' faces, and an eighth more for see-through blocks and shapes: a short
            // estimate costs one more copy of every list, a long one is given back by MoveToMesh.
            const int faces = around->SolidSidesFacingSeeThrough();
            builder.Reserve(faces + faces / 8 + 16);
          }
          if (hidden[cell.blockId] < 0) hidden[cell.blockId] = type->IsHiddenWhenEnclosed() ? 1 : 0;
          if (hidden[cell.blockId] == 1 && !around->HasSeeThroughSide(index)) continue;
          instance.localPos = LocalPosition(x, y, z);
          instance.index = index;
          instance.data = cell;
          type->Build(builder, instance);
        }
      }
    }
  }
  return builder;
}

std::vector<std::unique_ptr<ChunkRenderer>> MapBuilder::BuildPartialChunks(const MapData& map,
                                                                           Vector3i minPos, Vector3i maxPos,
                                                                           int blockId, int blockCategory) {
  std::vector<std::unique_ptr<ChunkRenderer>> renderers;
  const Vector3i minChunk = minPos >> 4, maxChunk = maxPos >> 4;
  for (int x = minChunk.x; x <= maxChunk.x; ++x) {
    for (int y = minChunk.y; y <= maxChunk.y; ++y) {
      for (int z = minChunk.z; z <= maxChunk.z; ++z) {
        const Chunk* chunk = map.grid.Get(x, y, z);
        if (chunk == nullptr) continue;
        const Vector3i cmin = chunk->minWorldPos(), cmax = chunk->maxWorldPos();
        const Vector3i lo(std::max(minPos.x, cmin.x), std::max(minPos.y, cmin.y), std::max(minPos.z, cmin.z));
        const Vector3i hi(std::min(maxPos.x, cmax.x), std::min(maxPos.y, cmax.y), std::min(maxPos.z, cmax.z));
        MeshBuilder builder = BuildChunkMesh(map, *chunk, lo, hi, blockId, blockCategory);
        if (builder.vertices.empty()) continue;
        auto colors = BuildChunkLight(map, chunk->position, builder.topology, builder.vertices);
        if (!colors) continue;
        builder.colors = std::move(*colors);
        renderers.push_back(std::make_unique<ChunkRenderer>(chunk->position, builder, blockMaterials));
      }
    }
  }
  return renderers;
}

std::vector<std::unique_ptr<ChunkRenderer>> MapBuilder::BuildPartialChunks(const MapData& map,
                                                                           Vector3i minPos, Vector3i maxPos) {
  return BuildPartialChunks(map, minPos, maxPos, 0, 0);
}

std::unique_ptr<ChunkRenderer> MapBuilder::BuildPartialChunks(const MapData& map, Vector3i blockPos) {
  auto renderers = BuildPartialChunks(map, blockPos, blockPos, 0, 0);
  return renderers.empty() ? nullptr : std::move(renderers.front());
}
