#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "authoring/BuildTask.h"
#include "engine/core/Routine.h"
#include "engine/mesh/Color32.h"
#include "world/BlockTopology.h"
#include "world/ChunkPosition.h"
#include "world/ChunkRenderer.h"
#include "world/DataBlock.h"
#include "world/MeshBuilder.h"
#include "world/Vector3i.h"

class Chunk;
class MapData;

// Turns a map's cells into chunk meshes with per-vertex light, and edits single cells keeping light and
// meshes consistent. Meshing and light run on worker tasks through the engine's dispatcher; renderers are
// created, replaced and recycled only on the main thread, in the tasks' continuations. While any build
// task of a map is unfinished the map is being read, and edits of it are refused.
class MapBuilder {
 public:
  // The most chunks a batch holds; BatchSize picks fewer when that leaves workers idle.
  static constexpr int BATCH_SIZE = 20;
  static constexpr double POLL_SECONDS = 0.2;

  using Colors = std::vector<engine::Color32>;
  using NearByBlocks = std::array<Vector3i, 9>;

  // The block materials every new chunk renderer draws with, by material slot.
  static ChunkRenderer::Materials blockMaterials;

  // --- Chunk build loop ---

  // A routine: hands every chunk of the map's bounds to worker tasks in batches, then polls every 0.2 s,
  // reporting the fraction of batches applied. Ends when every batch has finished; onFinished then says
  // whether all of them succeeded (a faulted batch fails the build and never counts as done). A range
  // without chunks reports 1 and succeeds at once.
  static engine::Routine BuildAllChunks(MapData& map, std::function<void(float)> onProgress,
                                        std::function<void(bool)> onFinished = {});
  // Meshes and lights a batch on a worker, then replaces the chunks' renderers on the main thread.
  static std::shared_ptr<BuildTask> BuildChunksTask(MapData& map, std::vector<Chunk*> chunks);
  // The chunks in batches of BatchSize, in order, one task each.
  static std::vector<std::shared_ptr<BuildTask>> BuildChunksTasks(MapData& map,
                                                                  const std::vector<Chunk*>& chunks);
  // Chunks per batch for a build of `chunks` chunks on `workers` workers: about sixteen batches per
  // worker, so that the workers finish close together (a batch is taken whole by one worker, and chunks of
  // air cost nothing beside chunks of terrain; on the largest map, 20 a batch left 8 workers at 4.6x one),
  // at most BATCH_SIZE (a batch costs the main thread a task and a wake-up) and at least 1.
  static int BatchSize(std::size_t chunks, std::size_t workers);
  static std::shared_ptr<BuildTask> BuildChunkTask(MapData& map, Chunk& chunk);
  // Recomputes the vertex colours of a renderer's existing mesh; null when it has no mesh or an empty one.
  // The colours are applied only to the very mesh they were computed for.
  static std::shared_ptr<BuildTask> BuildChunkLightTask(MapData& map, ChunkRenderer& renderer);
  // Starts a rebuild for every chunk flagged dirty and a light recompute for every one flagged only
  // light-dirty; returns the tasks.
  static std::vector<std::shared_ptr<BuildTask>> RebuildDirtyChunks(MapData& map);
  // True while a build task of the map has not finished.
  static bool IsReadingMap(const MapData& map);

  // Every non-empty cell of the chunk, in build order (z, y, x); cells without a registered type build
  // nothing.
  static MeshBuilder BuildChunkMesh(const MapData& map, const Chunk& chunk);
  // Only the cells inside the world-cell box; with id > 0 only cells of that id and variant.
  static MeshBuilder BuildChunkMesh(const MapData& map, const Chunk& chunk, Vector3i minPos, Vector3i maxPos);
  static MeshBuilder BuildChunkMesh(const MapData& map, const Chunk& chunk, Vector3i minPos, Vector3i maxPos,
                                    int id, int category);
  // New renderers, not attached to their chunks, for the cells of a world-cell box; the caller recycles
  // them.
  static std::vector<std::unique_ptr<ChunkRenderer>> BuildPartialChunks(const MapData& map, Vector3i minPos,
                                                                        Vector3i maxPos, int blockId,
                                                                        int blockCategory);
  static std::vector<std::unique_ptr<ChunkRenderer>> BuildPartialChunks(const MapData& map, Vector3i minPos,
                                                                        Vector3i maxPos);
  static std::unique_ptr<ChunkRenderer> BuildPartialChunks(const MapData& map, Vector3i blockPos);

  // Attaches a renderer to its chunk, recycling and freeing the one it replaces (null detaches).
  static void ReplaceChunkRenderer(Chunk& chunk, std::unique_ptr<ChunkRenderer> renderer);

  // --- Per-vertex light ---

  // One colour per vertex; none when the runs reach past the vertex list (nothing is written then).
  // Vertices beyond the runs keep (0, 0, 0, 0).
  static std::optional<Colors> BuildChunkLight(const MapData& map, ChunkPosition chunkPos,
                                               const std::vector<BlockTopology>& topology,
                                               const std::vector<glm::vec3>& vertices);
  // The 3 x 3 cells in front of a face (through the cell itself when isOnBlockFace is false), row 0 at +B.
  static NearByBlocks GetNearByBlocks(Vector3i pos, BlockTopologyType face, bool isOnBlockFace);
  static std::array<engine::Color32, 4> GetFaceLightFor4Vertices(const MapData& map,
                                                                 const NearByBlocks& cells);
  static std::array<engine::Color32, 9> GetFaceLightFor9Vertices(const MapData& map,
                                                                 const NearByBlocks& cells);
  static engine::Color32 GetColorFrom4Colors(BlockTopologyType face, glm::vec3 vertex,
                                             const std::array<engine::Color32, 4>& colors);
  static engine::Color32 GetColorFrom9Colors(BlockTopologyType face, glm::vec3 vertex,
                                             const std::array<engine::Color32, 9>& colors);
  static glm::vec2 ProjectVertex(BlockTopologyType face, glm::vec3 vertex);
  static float ProjectVertexDepth(BlockTopologyType face, glm::vec3 vertex);
  static engine::Color32 GetAverageLight(engine::Color32 a, engine::Color32 b);
  static engine::Color32 GetAverageLight(engine::Color32 a, engine::Color32 b, engine::Color32 c);
  static engine::Color32 GetAverageLight(engine::Color32 a, engine::Color32 b, engine::Color32 c,
                                         engine::Color32 d);
  static engine::Color32 GetAverageLight(const std::vector<engine::Color32>& colors);
  // The outward normal of a face type; zero for Vertex.
  static Vector3i FaceNormal(BlockTopologyType face);

  // --- Block editing ---

  // Places cell at world cell pos: hooks, store, neighbour notices, sun then glow update, chunk flags.
  // Refused (false, nothing changes) outside the world, for an id without a registered block type, when
  // the type refuses the placement, and while build tasks read the map.
  static bool SetBlockAndRebuild(MapData& map, Vector3i pos, DataBlock cell);
  // Flags the chunk holding pos for a mesh rebuild, giving it an empty renderer when it has none.
  static void MarkBlockAsDirty(MapData& map, Vector3i pos);
  // Flags the chunk holding pos for a light recompute when it has a renderer.
  static void MarkBlockLightAsDirty(MapData& map, Vector3i pos);
  // The chunk flags an edit at pos sets.
  static void MarkChunksAfterEdit(MapData& map, Vector3i pos);

 private:
  // A new task of the map, tracked while it runs (IsReadingMap), after forgetting the finished ones.
  static std::shared_ptr<BuildTask> StartTask(const MapData& map);
  static void ForgetFinishedTasks();
  static std::shared_ptr<BuildTask> TrackTask(const MapData& map);
  // The worker part of a batch's task: meshes and lights its chunks, then attaches them on the main thread.
  static std::function<void()> BatchWork(const std::shared_ptr<BuildTask>& task, const MapData& map,
                                         std::vector<Chunk*> chunks);
  static std::vector<std::weak_ptr<BuildTask>> liveTasks;
};
