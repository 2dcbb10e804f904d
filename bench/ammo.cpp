// Cost of one frame of ammunition in flight: 256 simple bullets and 32 projectiles against 24 shot
// targets on the built-in hall, each dead one fired again at once so that the counts hold.
// Run: ./bench/run ammo
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "bench/BuiltInMapStage.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "players/PlayerProject.h"
#include "players/PlayersManager.h"
#include "weapons/Ammos.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"
#include "world/VEPhysical.h"

namespace {

// A player standing still whose hit box is the plain fallback box; it only counts the hits.
class Target : public PlayerProject {
 public:
  void OnReceiveAttack(PlayerNetwork*, bool, float, const glm::vec3&, const glm::vec3&) override { ++hits; }
  int64_t hits = 0;
};

struct Fixture {
  engine::Engine engine;
  BuiltInMapStage stage{engine, "Hall"};
  std::vector<Target*> players;
  glm::vec3 centre{0.0f};
  std::mt19937 rng{5};

  Fixture() {
    MapData* map = stage.map;
    centre = map->spawnPosition;
    Ammos::CreatePools(&stage.persistent->transform());
    VEPhysical::players = &PlayersManager::shotTargets();
    // The shooter of team 1 and 23 enemies in a ring around the spawn point.
    for (int i = 0; i < 24; ++i) {
      auto* p = engine::SceneObject::Create("P", &stage.persistent->transform())->AddComponent<Target>();
      p->InitVEComponent();
      p->teamId(i == 0 ? 1 : 2);
      const float a = static_cast<float>(i) * 0.27f;
      const glm::vec3 at =
          i == 0 ? centre : centre + glm::vec3(std::cos(a), 0, std::sin(a)) * (3.0f + i % 5 * 2.0f);
      p->position(at);
      p->boundingBox = engine::AABB(at + glm::vec3(-0.5f, 0, -0.5f), at + glm::vec3(0.5f, 1.8f, 0.5f));
      players.push_back(p);
      if (i == 0)
        PlayersManager::localPlayer = p;
      else
        PlayersManager::remotePlayers.emplace_back("P" + std::to_string(i), p);
    }
  }

  glm::vec3 Direction() {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    return {u(rng), u(rng) * 0.3f, u(rng)};
  }
  // Fires until 256 simple bullets and 32 projectiles are in flight.
  void TopUp() {
    int simple = 0, projectiles = 0;
    for (BulletSimple* b : ObjectsPool<BulletSimple>::instance().cache()) simple += b->active();
    for (BulletProjectile* b : ObjectsPool<BulletProjectile>::instance().cache()) projectiles += b->active();
    const glm::vec3 from = centre + glm::vec3(0, 1.6f, 0);
    for (; simple < 256; ++simple) {
      BulletSimple* b = ObjectsPool<BulletSimple>::instance().Get();
      b->damage = 10;
      b->Fire(players[0], from, Direction());
    }
    for (; projectiles < 32; ++projectiles) {
      BulletProjectile* b = ObjectsPool<BulletProjectile>::instance().Get();
      b->damage = 40;
      b->range = 4;
      b->Fire(players[0], from, Direction());
    }
  }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_AmmoFrame(benchmark::State& state) {
  Fixture& f = TheFixture();
  f.TopUp();
  f.engine.Step(0.02f);
  for (Target* p : f.players) p->hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.TopUp();
    state.ResumeTiming();
    f.engine.Step(0.02f);
  }
  int64_t hits = 0;
  for (Target* p : f.players) hits += p->hits;
  state.SetItemsProcessed(state.iterations() * (256 + 32));
  state.counters["hits_per_frame"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_AmmoFrame);

}  // namespace
