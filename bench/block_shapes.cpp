// Speed of building chunk meshes of the connected and stair shapes, and of their contact queries.
// Run: ./bench/run block_shapes
#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/FenceBlock.h"
#include "blocks/PaneBlock.h"
#include "blocks/StairBlock.h"
#include "world/BlocksManager.h"
#include "world/CharacterCollider.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/MeshBuilder.h"

namespace {

std::vector<BlockMeta> OneVariant(BlockMaterial material) {
  BlockMeta meta(0, "bench");
  meta.unifiedFace(engine::Rect(0, 0, 0.03125f, 0.0625f));
  meta.material = material;
  return {meta};
}

class Capsule : public CharacterCollider {
 public:
  glm::vec3 position() const override { return foot; }
  void position(const glm::vec3& p) override { foot = p; }
  void OnBlockContact(const glm::vec3&, const glm::vec3&) override {}
  glm::vec3 foot{0.0f};
};

// One chunk in which every other cell holds the shape, turned by its position, so stairs meet stairs at
// every angle and connected shapes link in every pattern.
struct ShapeWorld {
  explicit ShapeWorld(const Block& shape) {
    BlocksManager::SetBlock(&shape);
    for (int z = 0; z < 16; ++z)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if ((x + y + z) % 2 == 0 || x % 4 == 0)
            map->SetBlock(16 + x, 16 + y, 16 + z,
                          DataBlock(shape.id, static_cast<uint8_t>((x * 7 + z * 3 + y) & 7)));
    chunk = map->grid.Get(1, 1, 1);
  }
  ~ShapeWorld() { BlocksManager::Reset(); }

  void BuildChunk(MeshBuilder& b) const {
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
      const DataBlock cell = chunk->blocks[i];
      const Block* type = cell.block();
      if (type == nullptr) continue;
      BlockInstance instance{map.get(), chunk, {i & 15, (i >> 4) & 15, i >> 8}, i, cell, false};
      type->Build(b, instance);
    }
  }

  WorldMapMeta meta{"Bench", {0, 0, 0}, {63, 63, 63}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
  const Chunk* chunk = nullptr;
};

void BuildShapeChunk(benchmark::State& state, const Block& shape) {
  const ShapeWorld world(shape);
  MeshBuilder b;
  for (auto _ : state) {
    b.Clear();
    world.BuildChunk(b);
    benchmark::DoNotOptimize(b.vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * Chunk::ARRAY_SIZE);
  state.counters["vertices"] = static_cast<double>(b.vertices.size());
}

void BM_StairChunkCells(benchmark::State& state) {
  const StairBlock stair(53, OneVariant(BlockMaterial::Diffuse));
  BuildShapeChunk(state, stair);
}
BENCHMARK(BM_StairChunkCells);

void BM_FenceChunkCells(benchmark::State& state) {
  const FenceBlock fence(85, OneVariant(BlockMaterial::Diffuse));
  BuildShapeChunk(state, fence);
}
BENCHMARK(BM_FenceChunkCells);

void BM_PaneChunkCells(benchmark::State& state) {
  const PaneBlock pane(102, OneVariant(BlockMaterial::Alpha));
  BuildShapeChunk(state, pane);
}
BENCHMARK(BM_PaneChunkCells);

// One contact query of a capsule standing on a stair: shape choice from two neighbours, two or three boxes.
void BM_StairContacts(benchmark::State& state) {
  const StairBlock stair(53, OneVariant(BlockMaterial::Diffuse));
  ShapeWorld world(stair);
  MapsManager::activated = world.map.get();
  Capsule capsule;
  capsule.foot = {24.3f, 24.6f, 24.4f};
  const Vector3i cell(24, 24, 24);
  const DataBlock data = world.map->GetBlock(cell);
  for (auto _ : state) benchmark::DoNotOptimize(stair.GetContactBlockCharacter(cell, data, capsule));
  MapsManager::Reset();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StairContacts);

}  // namespace
