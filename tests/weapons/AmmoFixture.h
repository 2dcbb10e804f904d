/*
 * Builds a small world in which ammunition can be fired and its results read back. SetUp lays out
 * the map, makes the pools, points the global managers at them and redirects the effect and sound
 * hooks into vectors; TearDown undoes those globals. Tests add players, fire pooled ammunition
 * through the helpers and advance time in fixed steps, then read the attacks stored by the targets
 * and the recorded effects. The globals hold plain pointers to objects owned by the fixture, so
 * they must be cleared before it is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "frame/ObjectsPool.h"
#include "players/PlayerProject.h"
#include "players/PlayersManager.h"
#include "tests/weapons/MobsFixture.h"
#include "weapons/Ammos.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"
#include "weapons/MobPlayer.h"
#include "weapons/WeaponsHooks.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/VEPhysical.h"
#include "world/WorldMapMeta.h"

// A player as a shot target: its hit boxes are those of a box-model avatar standing where it stands, and
// it records the attacks it receives.
class TargetPlayer : public PlayerProject {
 public:
  struct Hit {
    PlayerNetwork* sender;
    bool isHead;
    float damage;
    glm::vec3 point;
    // Its meaning depends on the ammunition: a simple bullet gives a vector pointing back along
    // its path, an explosion the full vector from the blast centre to the player, whose length is
    // the distance.
    glm::vec3 direction;
  };
  std::vector<Hit> hits;
  // Set by AddPlayer. While it is null, both segment tests report a miss.
  MobPlayer* mob = nullptr;

  void OnReceiveAttack(PlayerNetwork* sender, bool isHead, float damage, const glm::vec3& point,
                       const glm::vec3& direction) override {
    hits.push_back({sender, isHead, damage, point, direction});
  }
  bool TestIntersectedWithSegments(const engine::Segment& s) const override {
    return mob != nullptr && mob->TestIntersectedWithSegments(s);
  }
  bool FindIntersectedWithSegments(const engine::Segment& s, glm::vec3& point, bool& isHead) const override {
    // The outputs are cleared first, so that a player without an avatar still returns defined
    // values along with false.
    point = glm::vec3(0.0f);
    isHead = false;
    return mob != nullptr && mob->FindIntersectedWithSegments(s, point, isHead);
  }
};

// The test map: stone ground at y 0 over x, z 0..63 and a stone wall across x 30 (y 1..8, z 0..63); the
// ammunition pools made as at start-up; a local shooter of team 1 at (10, 1, 10) and the shot targets
// registered as proxies. Effects and sounds are recorded.
class AmmoTest : public MobsTest {
 protected:
  static constexpr float DT = 0.02f;
  static constexpr int WALL_X = 30;
  static constexpr uint8_t STONE = 1;

  void SetUp() override {
    MobsTest::SetUp();
    // A fixed seed makes the random shot directions repeat from run to run.
    engine::Random::Seed(11);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
    map = std::make_unique<MapData>(WorldMapMeta("AmmoTest", {0, 0, 0}, {63, 31, 63}));
    for (int x = 0; x < 64; ++x)
      for (int z = 0; z < 64; ++z) map->SetBlock(x, 0, z, DataBlock(STONE, 0));
    for (int y = 1; y <= 8; ++y)
      for (int z = 0; z < 64; ++z) map->SetBlock(WALL_X, y, z, DataBlock(STONE, 0));
    MapsManager::activated = map.get();
    Ammos::CreatePools(&persistent->transform());
    VEPhysical::players = &PlayersManager::shotTargets();
    WeaponsHooks::spawnBlockImpactDust = [this](const glm::vec3& at, const glm::vec3& normal,
                                                DataBlock cell) {
      dust.push_back({at, normal, cell});
    };
    WeaponsHooks::spawnParticle = [this](WeaponsHooks::Particle kind, const glm::vec3&, const glm::vec3&) {
      particles.push_back(kind);
    };
    WeaponsHooks::onSound = [this](const std::string& name, const glm::vec3&) { sounds.push_back(name); };
    // The member is still null during this call, and that is how AddPlayer knows to leave the
    // shooter out of the remote players. Adding another player earlier would leave that one
    // unregistered as well.
    shooter = AddPlayer("shooter", 1, {10, 1, 10});
    PlayersManager::localPlayer = shooter;
  }
  void TearDown() override {
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    VEPhysical::players = nullptr;
    // The hooks capture this fixture, so they must not outlive it.
    WeaponsHooks::Reset();
    Ammos::ResetPools();
    // The manager has only a raw pointer; the map itself is freed later, with the fixture's
    // members.
    MapsManager::activated = nullptr;
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
    MobsTest::TearDown();
  }

  // A player of the team with its feet at `feet`, facing +z; registered as a proxy unless it is the first.
  TargetPlayer* AddPlayer(const std::string& name, int team, const glm::vec3& feet) {
    auto* p = engine::SceneObject::Create(name, &persistent->transform())->AddComponent<TargetPlayer>();
    p->InitVEComponent();
    p->identify = name;
    p->teamId(team);
    p->position(feet);
    p->mob = MobsManager::Get<MobPlayer>(*p);
    // One motor update after the position is set brings the hit boxes to the new place. Without it
    // shots would be tested against boxes from before the move.
    p->mob->motor->UpdateMotor(0.02f);
    if (shooter != nullptr) PlayersManager::remotePlayers.emplace_back(name, p);
    return p;
  }

  BulletSimple* FireSimple(PlayerProject* owner, const glm::vec3& from, const glm::vec3& dir, float damage) {
    BulletSimple* b = ObjectsPool<BulletSimple>::instance().Get();
    b->damage = damage;
    b->Fire(owner, from, dir);
    return b;
  }
  BulletProjectile* FireProjectile(PlayerProject* owner, const glm::vec3& from, const glm::vec3& dir,
                                   float damage, float range) {
    BulletProjectile* b = ObjectsPool<BulletProjectile>::instance().Get();
    b->damage = damage;
    b->range = range;
    b->AttachProjectile(ShellCategory::RPGProjectile);
    b->Fire(owner, from, dir);
    return b;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(DT);
  }
  // Counts the active entries of the pool's cache, which also holds the idle ones; 0 means that
  // nothing is in flight.
  template <class T>
  static int Busy() {
    int busy = 0;
    for (T* b : ObjectsPool<T>::instance().cache()) busy += b->active() ? 1 : 0;
    return busy;
  }

  struct Dust {
    glm::vec3 at, normal;
    DataBlock cell;
  };
  std::unique_ptr<MapData> map;
  TargetPlayer* shooter = nullptr;
  // The three records grow through the whole test, so a test with several cases clears what it
  // checks between them.
  std::vector<Dust> dust;
  std::vector<WeaponsHooks::Particle> particles;
  std::vector<std::string> sounds;
};
