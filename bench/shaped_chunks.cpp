// Speed of building chunk meshes of the slab, snow, plate, plant, fluid, fire, wall-object and piston shapes.
// Run: ./bench/run shaped_chunks
#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/ButtonBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/DoubleSlabBlock.h"
#include "blocks/FireBlock.h"
#include "blocks/FluidBlock.h"
#include "blocks/PistonHeadBaseBlock.h"
#include "blocks/PressurePlateBlock.h"
#include "blocks/SlabBlock.h"
#include "blocks/SnowLayerBlock.h"
#include "world/BlocksManager.h"
#include "world/Chunk.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"

namespace {

// A shape with eight plain variants, made outside the catalogue.
template <class T>
std::unique_ptr<T> Shape(uint8_t id, BlockMaterial material) {
  auto shape = std::make_unique<T>();
  // InitBlock runs first, with no atlas rectangles, because the id and the variant list are
  // replaced right after it; in the other order it could overwrite them.
  shape->InitBlock({});
  shape->id = id;
  shape->_blockMetas.clear();
  for (int v = 0; v < 8; ++v) {
    BlockMeta meta(static_cast<uint8_t>(v), "bench");
    // The variants take neighbouring strips, each 1/32 wide: variant 3 starts at 0.09375 and
    // variant 7 ends at 0.25.
    meta.unifiedFace(engine::Rect(0.03125f * static_cast<float>(v), 0, 0.03125f, 0.03125f));
    meta.material = material;
    shape->_blockMetas.push_back(meta);
  }
  return shape;
}

// One chunk in which every other cell holds the shape with varying data, next to empty cells, so most
// faces are drawn.
void BuildShapeChunk(benchmark::State& state, std::unique_ptr<Block> shape) {
  // The registry is handed a plain pointer and `shape` stays the owner, so Reset at the end must
  // run before this function returns and the block is destroyed.
  BlocksManager::SetBlock(shape.get());
  // The bounds are inclusive, which gives 64 cells or four chunks per axis. Chunk (1, 1, 1) covers
  // cells 16 to 31, so neighbour reads from its borders stay inside the map.
  const WorldMapMeta meta{"Bench", {0, 0, 0}, {63, 63, 63}};
  MapData map(meta);
  // The parity test fills 2048 of the 4096 cells. The mask keeps the data within 0 to 127: x = 15,
  // y = 14, z = 15 gives 164, which is stored as 36.
  for (int z = 0; z < 16; ++z)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if ((x + y + z) % 2 == 0)
          map.SetBlock(16 + x, 16 + y, 16 + z,
                       DataBlock(shape->id, static_cast<uint8_t>((x * 7 + z * 3 + y) & 0x7F)));
  const Chunk* chunk = map.grid.Get(1, 1, 1);
  MeshBuilder b;
  for (auto _ : state) {
    // Without this the mesh would grow with each pass, and the vertex counter would no longer
    // stand for one chunk.
    b.Clear();
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
      const DataBlock cell = chunk->blocks[i];
      const Block* type = cell.block();
      if (type == nullptr) continue;
      // The index holds x in its low four bits, then y, then z: 291 unpacks to x = 3, y = 2, z =
      // 1.
      BlockInstance instance{&map, chunk, {i & 15, (i >> 4) & 15, i >> 8}, i, cell, false};
      type->Build(b, instance);
    }
    benchmark::DoNotOptimize(b.vertices.data());
  }
  // Skipped cells count as items too, so the rate is per chunk cell and not per shape built.
  state.SetItemsProcessed(state.iterations() * Chunk::ARRAY_SIZE);
  state.counters["vertices"] = static_cast<double>(b.vertices.size());
  BlocksManager::Reset();
}

void BM_SlabChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<SlabBlock>(44, BlockMaterial::Diffuse));
}
BENCHMARK(BM_SlabChunk);

void BM_DoubleSlabChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<DoubleSlabBlock>(43, BlockMaterial::Diffuse));
}
BENCHMARK(BM_DoubleSlabChunk);

void BM_SnowLayerChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<SnowLayerBlock>(78, BlockMaterial::Diffuse));
}
BENCHMARK(BM_SnowLayerChunk);

void BM_PressurePlateChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<PressurePlateBlock>(70, BlockMaterial::Diffuse));
}
BENCHMARK(BM_PressurePlateChunk);

void BM_PlantChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<CrossBlock>(6, BlockMaterial::Alpha));
}
BENCHMARK(BM_PlantChunk);

// Only the type, id and material differ from the other benchmarks here; the cell pattern and data
// are the same, so the times can be compared.
void BM_FluidChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<FluidBlock>(9, BlockMaterial::Water));
}
BENCHMARK(BM_FluidChunk);

void BM_FireChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<FireBlock>(51, BlockMaterial::Fire));
}
BENCHMARK(BM_FireChunk);

void BM_ButtonChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<ButtonBlock>(77, BlockMaterial::Diffuse));
}
BENCHMARK(BM_ButtonChunk);

void BM_PistonHeadChunk(benchmark::State& state) {
  BuildShapeChunk(state, Shape<PistonHeadBaseBlock>(34, BlockMaterial::Diffuse));
}
BENCHMARK(BM_PistonHeadChunk);

}  // namespace
