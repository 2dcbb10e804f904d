// Speed of chunk mesh building and of the capsule-against-box contact rule.
// Run: ./bench/run mesh_builder
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "world/BlocksManager.h"
#include "world/CharacterCollider.h"
#include "world/Chunk.h"
#include "world/CubeBlock.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"

namespace {

class Stone : public CubeBlock {
 public:
  Stone() {
    id = 1;
    _blockMetas.emplace_back(0, "stone");
    _blockMetas.back().unifiedFace(engine::Rect(0, 0, 0.03125f, 0.0625f));
  }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
};

class Capsule : public CharacterCollider {
 public:
  glm::vec3 position() const override { return foot; }
  void position(const glm::vec3& p) override { foot = p; }
  void OnBlockContact(const glm::vec3&, const glm::vec3&) override {}
  glm::vec3 foot{0.0f};
};

// One chunk (and its neighbours' border cells) filled by a pattern; the chunk at (1, 1, 1).
struct ChunkWorld {
  WorldMapMeta meta{"Bench", {0, 0, 0}, {63, 63, 63}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
  const Chunk* chunk = nullptr;

  template <class Fill>
  explicit ChunkWorld(Fill&& fill) {
    for (int x = 15; x <= 32; ++x)
      for (int y = 15; y <= 32; ++y)
        for (int z = 15; z <= 32; ++z)
          if (fill(x, y, z)) map->SetBlock(x, y, z, DataBlock(1, 0));
    chunk = map->grid.Get(1, 1, 1);
  }

  void Build(MeshBuilder& builder) const {
    for (int i = 0; i < Chunk::ARRAY_SIZE; ++i) {
      const DataBlock cell = chunk->GetBlock(i);
      const Block* type = cell.block();
      if (type == nullptr) continue;
      BlockInstance instance{map.get(), chunk, LocalPosition(i & 15, (i >> 4) & 15, i >> 8), i, cell, false};
      type->Build(builder, instance);
    }
  }
};

void RunChunkBuild(benchmark::State& state, const ChunkWorld& world) {
  MeshBuilder builder;
  int64_t faces = 0;
  for (auto _ : state) {
    builder.Clear();
    world.Build(builder);
    faces += static_cast<int64_t>(builder.topology.size());
    benchmark::DoNotOptimize(builder.vertices.data());
  }
  state.SetItemsProcessed(faces);
  state.counters["faces/chunk"] = static_cast<double>(builder.topology.size());
}

// Isolated cubes (a 3D checkerboard): every face is drawn, so this is the cost per emitted face.
void BM_ChunkFacesCheckerboard(benchmark::State& state) {
  const Stone stone;
  BlocksManager::SetBlock(&stone);
  const ChunkWorld world([](int x, int y, int z) { return (x + y + z) % 2 == 0; });
  RunChunkBuild(state, world);
  BlocksManager::Reset();
}
BENCHMARK(BM_ChunkFacesCheckerboard);

// Half the cells filled at random: most of the cost is neighbour reads for culled faces.
void BM_ChunkFacesRandomHalf(benchmark::State& state) {
  const Stone stone;
  BlocksManager::SetBlock(&stone);
  std::mt19937 rng(3);
  const ChunkWorld world([&](int, int, int) { return (rng() & 1) != 0; });
  RunChunkBuild(state, world);
  BlocksManager::Reset();
}
BENCHMARK(BM_ChunkFacesRandomHalf);

// The box rule alone, for capsules around, beside, on and inside a unit box.
void BM_CapsuleBoxContact(benchmark::State& state) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1.0f, 2.0f);
  std::vector<Capsule> capsules(1024);
  for (auto& c : capsules) c.foot = glm::vec3(u(rng), u(rng) - 1.0f, u(rng));
  const glm::vec3 boxMin(0.0f), boxMax(1.0f);
  int64_t contacts = 0;
  size_t i = 0;
  for (auto _ : state) {
    const auto contact = Block::GetContactBlockCharacter(boxMin, boxMax, capsules[i++ & 1023]);
    contacts += contact.has_value();
    benchmark::DoNotOptimize(contact);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["contact share"] =
      static_cast<double>(contacts) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_CapsuleBoxContact);

}  // namespace
