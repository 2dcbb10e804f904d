// Costs of the interface per frame: turning a screen of widgets into batches, and dispatching touches
// through a deep tree of colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace {

// Its one sprite is 32 by 32 with borders of 8, which leaves a centre of 16 by 16. The name has to
// match the one BuildScreen selects.
std::shared_ptr<engine::UIAtlas> Atlas() {
  auto atlas = std::make_shared<engine::UIAtlas>(std::make_shared<engine::Texture2D>(64, 64));
  engine::UISpriteData sliced;
  sliced.name = "Panel";
  sliced.width = sliced.height = 32;
  sliced.borderLeft = sliced.borderRight = sliced.borderTop = sliced.borderBottom = 8;
  atlas->AddSprite(sliced);
  return atlas;
}

// A screen of state.range(0) sliced sprites in rows of ten, each with a collider.
engine::UIRoot* BuildScreen(int count) {
  engine::Screen::SetSize(1280, 720);
  auto atlas = Atlas();
  auto* root = engine::SceneObject::Create("Layer")->AddComponent<engine::UIRoot>();
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* object = engine::SceneObject::Create("S" + std::to_string(i), root->transform());
    // Sprite 37 lands in column 7, row 3, at (120, -210). The row relies on i / 10 being an
    // integer division before the cast. Steps of 60 by 30 leave gaps of 4 between sprites of 56 by
    // 26.
    object->transform().SetLocalPosition({float(i % 10) * 60.f - 300.f, float(i / 10) * 30.f - 300.f, 0.f});
    auto* sprite = object->AddComponent<engine::UISprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("Panel");
    sprite->SetType(engine::UISprite::Type::Sliced);
    sprite->SetDimensions(56, 26);
    // Each sprite has its own depth, so no two tie in the order.
    sprite->SetDepth(i);
    object->AddComponent<engine::UIBoxCollider>()->FitToWidget();
  }
  return root;
}

void BM_BuildBatches(benchmark::State& state) {
  // Comes before BuildScreen, which creates scene objects. The variable shares the namespace's
  // name, but a name before :: is looked up only among namespaces and types, so engine::UIRoot
  // still resolves.
  engine::Engine engine;
  engine::UIRoot* root = BuildScreen(int(state.range(0)));
  for (auto _ : state) {
    auto batches = engine::UIRenderer::BuildBatches(*root, 1280, 720);
    benchmark::DoNotOptimize(batches.data());
  }
  // Counts sprites, not calls, so the rates for 100 and 500 compare directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildBatches)->Arg(100)->Arg(500);

void BM_TouchRaycast(benchmark::State& state) {
  engine::Engine engine;
  BuildScreen(int(state.range(0)));
  // Raycast is static and gets only the point, the middle of the 1280 by 720 screen, so
  // BuildScreen's result is not needed here.
  for (auto _ : state) benchmark::DoNotOptimize(engine::UIRoot::Raycast({640.f, 360.f}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchRaycast)->Arg(100)->Arg(500);

}  // namespace
