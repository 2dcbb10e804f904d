/*
 * Sets up a small match in memory, so that tests can feed network messages to remote-player
 * proxies and read back the results. SetUp resets the static state of the input, HUD, hook, skin,
 * room and round classes, builds the local player, and points the static callbacks at the
 * fixture's vectors. Proxy then creates and lists a remote player and sends it a first state
 * message, while TestProxy turns its sound, particle and hit calls into lists. The callbacks
 * capture the fixture, so TearDown has to drop them before the fixture is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "frame/input/InputsManager.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectRemotePlayer.h"
#include "network/NetworkRoom.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayersManager.h"
#include "tests/players/HitRecordingLocalPlayer.h"
#include "weapons/MobSkinsManager.h"

// A proxy that records its sounds, particles and the hits it is shown.
class TestProxy : public ProjectRemotePlayer {
 public:
  std::vector<std::string> sounds;
  std::vector<std::string> sounds2D;
  std::vector<std::pair<std::string, glm::vec3>> particles;
  // The arguments of one OnReceiveAttack call, without the hit direction. The sender is a plain
  // pointer and is good only while that player exists.
  struct Hit {
    PlayerNetwork* sender;
    bool head;
    float damage;
    glm::vec3 at;
  };
  std::vector<Hit> hits;

  // Records the hit first and then runs the real handler, so its usual effects still take place.
  void OnReceiveAttack(PlayerNetwork* sender, bool isHeadShoot, float damage, const glm::vec3& hitPos,
                       const glm::vec3& hitDir) override {
    hits.push_back({sender, isHeadShoot, damage, hitPos});
    ProjectRemotePlayer::OnReceiveAttack(sender, isHeadShoot, damage, hitPos, hitDir);
  }

 protected:
  void DoPlaySound(const std::vector<std::string>& names, const glm::vec3&, float) override {
    // An empty list is recorded as an empty string, because front() on an empty vector is
    // undefined; the length of sounds thus still counts the calls.
    sounds.push_back(names.empty() ? "" : names.front());
  }
  void DoPlay2DSound(const std::string& sound) override { sounds2D.push_back(sound); }
  void DoSpawnParticle(const std::string& kind, const glm::vec3& at, const glm::vec3&) override {
    particles.emplace_back(kind, at);
  }
};

// The local player "me" of team 1 and proxies on the stepped clock, with the round state, the feed, the
// chat and the indicators recorded. The master is "m" unless a test says otherwise.
class RemoteFixture : public ::testing::Test {
 protected:
  static constexpr float DT = 0.02f;

  void SetUp() override {
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    engine::Random::Seed(3);
    InputsManager::Reset();
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    for (const char* button :
         {"AttackButton", "DashButton", "JumpButton", "ReloadButton", "SneakButton", "AimButton"})
      InputsManager::RegisterButton(button);
    LocalPlayerHooks::Reset();
    MatchHud::Reset();
    ProjectRemotePlayer::ResetHooks();
    MobSkinsManager::Reset();
    NetworkRoom::room.reset();
    // Taken by reference, so the lines below clear the shared round state itself and no score
    // carries over from an earlier test.
    ServerData& round = MatchRound::serverData();
    round.tavorsKills = round.skellsKills = 0;
    round._tavorsFlagCarrier.reset();
    round._skellsFlagCarrier.reset();
    round.context = nullptr;

    local = engine::SceneObject::Create("LocalPlayer")->AddComponent<HitRecordingLocalPlayer>();
    local->InitVEComponent();
    local->CleanVEComponent();
    local->identify = "me";
    local->nickName = "Me";
    local->teamId(1);
    local->status = PlayerStatus::Playing;
    PlayersManager::localPlayer = local;
    PlayersManager::remotePlayers.clear();
    // Reads the member at each call, so a test can change or reset master halfway through.
    PlayerNetwork::masterClientName = [this]() -> std::optional<std::string> { return master; };
    PlayersManager::addSystemMessage = [this](const std::string& line) { lines.push_back(line); };
    MatchHud::addChatMessage = [this](const std::string& who, const std::string& text) {
      chats.emplace_back(who, text);
    };
    MatchHud::addMediaMessage = [this](const std::vector<MatchHud::MediaPiece>& pieces, MatchHud::Filter) {
      media.push_back(pieces);
    };
    MatchHud::showIndicators = [this](const std::vector<std::string>& sprites) {
      indicators.push_back(sprites);
    };
  }

  void TearDown() override {
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    PlayersManager::addSystemMessage = {};
    PlayerNetwork::masterClientName = {};
    MatchHud::Reset();
    ProjectRemotePlayer::ResetHooks();
    MobSkinsManager::Reset();
    NetworkRoom::room.reset();
    LocalPlayerHooks::Reset();
    InputsManager::Reset();
  }

  // A registered proxy of that identity and name, in that team, playing and alive.
  TestProxy* Proxy(const std::string& id, const std::string& nick, int team) {
    auto* proxy = engine::SceneObject::Create(id)->AddComponent<TestProxy>();
    proxy->InitVEComponent();
    // Cleaning empties a proxy's identity, so it has to come before AttachPlayerData.
    proxy->CleanVEComponent();
    NetworkPlayerData data;
    data.nickName = nick;
    proxy->AttachPlayerData(id, data);
    PlayersManager::remotePlayers.emplace_back(id, proxy);
    // Puts the proxy in play before the test sends anything, so a later Playing message is no
    // change of status and does not make it jump to the reported position.
    proxy->SetNetworkMsg(Msg(nick, team));
    return proxy;
  }

  // A state message of a playing, alive player standing at the origin.
  static NetworkMsg Msg(const std::string& nick, int team) {
    // Starts from a fresh message each time, so whatever a test set on an earlier one, such as a
    // death, is back at its default.
    NetworkMsg msg;
    msg.nickName = nick;
    msg.status = uint8_t(PlayerStatus::Playing);
    msg.teamId = team;
    return msg;
  }

  // The two updates take no time argument, so the clock is stepped before them.
  void Frame(TestProxy* proxy, float dt = DT) {
    engine.Step(dt);
    proxy->UpdatePlayer();
    proxy->LateUpdatePlayer();
  }

  engine::Engine engine;
  HitRecordingLocalPlayer* local = nullptr;
  // An empty value means that the room has no master.
  std::optional<std::string> master = std::string("m");
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> chats;
  std::vector<std::vector<MatchHud::MediaPiece>> media;
  std::vector<std::vector<std::string>> indicators;
};
