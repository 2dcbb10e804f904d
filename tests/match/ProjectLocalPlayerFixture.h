#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectLocalPlayer.h"
#include "match/ProjectLocalPlayerHooks.h"
#include "network/NetworkRoom.h"
#include "players/PlayerNetwork.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/MobPlayerAvatar.h"

// The local player of a match, its sounds recorded.
class RecordingLocalPlayer : public ProjectLocalPlayer {
 public:
  std::vector<std::string> sounds;  // the first name of each set played
  std::vector<std::string> sounds2D;

 protected:
  void DoPlaySound(const std::vector<std::string>& set, const glm::vec3&, float) override {
    sounds.push_back(set.empty() ? std::string() : set.front());
  }
  void DoPlay2DSound(const std::string& sound) override { sounds2D.push_back(sound); }
};

// The weapons' test map and catalogue with a local player of a match "me" (team 1, with its box-model
// avatar) at (10, 1, 10), and an enemy proxy "bob" (team 2) holding the rifle at (12, 1, 20). Each
// frame steps the engine, then the local player alone: its own update runs its weapon. What it tells
// the head-up display and the world effects is recorded.
class MatchPlayerTest : public WeaponTest {
 protected:
  struct Damage {
    glm::vec3 from;
    bool splash, shake;
  };

  void SetUp() override {
    WeaponTest::SetUp();
    // The weapons' map was made from a description that is gone; it gets one that lasts.
    map->meta = &mapMeta;
    // The weapons' own local player stands aside.
    player->active(false);
    MatchHud::Reset();
    MatchHud::showDamage = [this](const glm::vec3& from, bool splash, float, bool shake) {
      damages.push_back({from, splash, shake});
    };
    MatchHud::updateProtectedTime = [this](float fraction) { protectionBar.push_back(fraction); };
    ProjectLocalPlayerHooks::Reset();
    ProjectLocalPlayerHooks::spawnParticle = [this](ProjectLocalPlayerHooks::Particle kind,
                                                    const glm::vec3& at, const glm::vec3&) {
      (kind == ProjectLocalPlayerHooks::Particle::Heart ? hearts : sparks).push_back(at);
    };
    PlayerBase::takeAvatar = [](PlayerBase& p) { return MobPlayerAvatar::Take(p); };
    local = engine::SceneObject::Create("MatchPlayer", &persistent->transform())
                ->AddComponent<RecordingLocalPlayer>();
    local->InitVEComponent();
    local->CleanVEComponent();
    local->identify = "me";
    local->teamId(1);
    PlayersManager::localPlayer = local;
    local->PlaceAt({10, 1, 10});
    ServerData& round = MatchRound::serverData();
    round.tavorsKills = round.skellsKills = 0;
    enemy = AddPlayer("bob", 2, {12, 1, 20});
    enemy->_equipedWeapon = RIFLE;
    Step();
  }
  void TearDown() override {
    MatchHud::Reset();
    ProjectLocalPlayerHooks::Reset();
    PlayerBase::takeAvatar = {};
    PlayerNetwork::masterClientName = {};
    NetworkRoom::room.reset();
    WeaponTest::TearDown();
  }

  void Step(float dt = DT) {
    engine.Step(dt);
    local->UpdatePlayer();
    local->LateUpdatePlayer();
  }
  void Steps(float seconds) {
    for (float t = 0.0f; t < seconds; t += DT) Step();
  }
  static float Now() { return float(engine::Time::time()); }
  // A match has begun and its spawn protection is over.
  void Playing() {
    local->ResetPlayerForNewGame();
    Steps(ProjectLocalPlayer::_PROTECTED_TIME + 0.1f);
  }
  NetworkMsgActionHitEnemy HitOn(float damage, bool head = false) const {
    NetworkMsgActionHitEnemy hit;
    hit.enemyId = "me";
    hit.damage = damage;
    hit.isHeadShot = head;
    hit.deltaPosY = 1.0f;
    hit.norZ = -1.0f;
    return hit;
  }
  bool RemoteHit(float damage, bool head = false) {
    return local->AcceptRemoteHit(*enemy, HitOn(damage, head), Now());
  }

  WorldMapMeta mapMeta{"AmmoTest", {0, 0, 0}, {63, 31, 63}};
  RecordingLocalPlayer* local = nullptr;
  TargetPlayer* enemy = nullptr;
  std::vector<Damage> damages;
  std::vector<float> protectionBar;
  std::vector<glm::vec3> hearts;
  std::vector<glm::vec3> sparks;
};
