// Costs of the frame's hot paths: handing out and taking back pooled instances, and one engine
// frame over many live components.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "frame/ObjectsPool.h"
#include "frame/VEComponent.h"

namespace {

class PooledItem : public VEComponent {
 public:
  int uses = 0;
  void CleanVEComponent() override {
    VEComponent::CleanVEComponent();
    ++uses;
  }
};

class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

// One get and one release in a pool of 4096 instances with state.range(0) of them in use, so the
// free-instance scan walks past that many first.
void BM_PoolGetRelease(benchmark::State& state) {
  engine::Engine engine;
  ObjectsPool<PooledItem>::ResetInstance();
  auto& pool = ObjectsPool<PooledItem>::instance();
  pool.Create(&engine::SceneObject::Create("Renderers")->transform(), 4096, 256);
  for (int64_t i = 0; i < state.range(0); ++i) pool.Get();
  for (auto _ : state) {
    PooledItem* item = pool.Get();
    benchmark::DoNotOptimize(item);
    pool.Release(item);
  }
  ObjectsPool<PooledItem>::ResetInstance();
}
BENCHMARK(BM_PoolGetRelease)->Arg(0)->Arg(1024)->Arg(4000);

// One frame step over state.range(0) live components, each with an Update.
void BM_EngineStep(benchmark::State& state) {
  engine::Engine engine;
  engine::SceneObject* root = engine::SceneObject::Create("Root");
  for (int64_t i = 0; i < state.range(0); ++i)
    engine::SceneObject::Create("T", &root->transform())->AddComponent<Ticker>();
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineStep)->Arg(100)->Arg(4096);

}  // namespace
