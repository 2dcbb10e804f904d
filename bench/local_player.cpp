// One frame of the local player on the built-in hall: the engine step (the walking motor's physics step
// and the look components), the virtual input read, the movement state, the rig's pose, the block outline
// ray and the weapon light, with the player walking a circle round the spawn.
// Run: ./bench/run local_player
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/BuiltInMapStage.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"
#include "world/WireFrameDrawer.h"

namespace {

class BenchPlayer : public LocalPlayer {};

struct Fixture {
  engine::Engine engine;
  BuiltInMapStage stage{engine, "Hall"};
  BenchPlayer* player = nullptr;

  Fixture() {
    MapData* map = stage.map;
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    for (const char* button : {"AttackButton", "DashButton", "JumpButton", "SneakButton", "AimButton"})
      InputsManager::RegisterButton(button);
    player = engine::SceneObject::Create("LocalPlayer")->AddComponent<BenchPlayer>();
    player->InitVEComponent();
    player->CleanVEComponent();
    player->position(map->spawnPosition);
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_LocalPlayerFrame(benchmark::State& state) {
  Fixture& f = TheFixture();
  // Forward at walking speed, turning a degree a frame, looking down at the floor within reach.
  InputsManager::SetAxisValue("RotateY", -40.0f * 60.0f / (60.0f * 0.5f * 0.5f));
  f.engine.Step(0.02f);
  InputsManager::SetAxisValue("RotateY", 0.0f);
  InputsManager::SetAxisValue("Vertical", 1.0f);
  InputsManager::SetAxisValue("RotateX", 1.0f * 30.0f / (60.0f * 0.5f * 0.5f));
  int64_t grounded = 0, outlined = 0;
  for (auto _ : state) {
    f.engine.Step(0.02f);
    f.player->UpdatePlayer();
    f.player->LateUpdatePlayer();
    grounded += f.player->_isOnGround;
    outlined += WireFrameDrawer::gWireFrameDrawer != nullptr &&
                !WireFrameDrawer::gWireFrameDrawer->vertexes().empty();
  }
  state.SetItemsProcessed(state.iterations());
  // Shares of frames on the ground and with a block outlined: the walk stays on the hall's floor.
  state.counters["grounded"] = double(grounded) / double(state.iterations());
  state.counters["outlined"] = double(outlined) / double(state.iterations());
}
BENCHMARK(BM_LocalPlayerFrame);

}  // namespace
