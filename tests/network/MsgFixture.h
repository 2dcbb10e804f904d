#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "network/IRoomGame.h"
#include "network/NetworksManager.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgService.h"
#include "network/msgs/MsgTable.h"
#include "players/PlayersManager.h"
#include "tests/players/PlayerChainFixture.h"
#include "weapons/MobSkinsManager.h"

// A room as the message set sees it, without a server: it records every call this device sends and
// runs here at once the calls the rooms client would run here (to all; to the master or a player when
// this device is the addressee), with this device as the stamped sender.
class FakeRoom : public MsgService {
 public:
  struct Sent {
    std::string name;
    engine::rooms::CallTarget target;
    engine::rooms::CallArgument argument;
    std::string to;
    bool remote;
  };

  std::string self = "me";
  std::string master = "me";
  std::vector<std::string> players{"me"};
  std::vector<Sent> sent;
  int opened = 0;
  int resumed = 0;

  std::string LocalIdentify() const override { return self; }
  std::string Master() const override { return master; }
  std::vector<std::string> Players() const override { return players; }
  void OpenRoom() override { ++opened; }
  void ResumeDispatch() override { ++resumed; }
  void Send(const std::string& name, engine::rooms::CallTarget target, engine::rooms::CallArgument argument,
            const std::string& to) override {
    using engine::rooms::CallTarget;
    bool local = false;
    bool remote = true;
    switch (target) {
      case CallTarget::All:
        local = true;
        break;
      case CallTarget::Others:
        break;
      case CallTarget::Master:
        local = self == master;
        remote = !local;
        break;
      case CallTarget::Player:
        local = to == self;
        remote = !local;
        break;
    }
    sent.push_back({name, target, argument, to, remote});
    if (local) MsgTable::Dispatch({self, self == master, name, std::move(argument)});
  }

  // What went to other devices under that name.
  std::vector<Sent> Remote(const std::string& name) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.remote && s.name == name) out.push_back(s);
    return out;
  }
};

// The game scene's room behaviour: a fixed split and late team, recorded.
class FakeRoomGame : public IRoomGame {
 public:
  std::string split = "me,b|c";
  std::string lateTeam = "2";
  std::vector<std::string> started;
  std::vector<std::string> joined;
  std::vector<std::string> askedFor;

  std::string GetParameterToStartGame() override { return split; }
  void SetParameterToStartGame(const std::string& text) override { started.push_back(text); }
  std::string GetParameterToStartGameNewPlayer(const std::string& identify) override {
    askedFor.push_back(identify);
    return lateTeam;
  }
  void SetParameterToStartGameNewPlayer(const std::string& text) override { joined.push_back(text); }
};

// The message components on "N", a local player of the shared chain, proxies that record the state
// messages they are given, the fake room, and a stepped real-time clock.
class MsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworksManager::Reset();
    MobSkinsManager::Reset();
    engine::Time::SetRealtimeClock([this] { return now; });
    MsgService::Use(&room);
    network = engine::SceneObject::Create("N");
    MsgTable::InitNetworkMessages(network);
    local = engine::SceneObject::Create("Local")->AddComponent<RecordingPlayer>();
    local->InitVEComponent();
    local->CleanVEComponent();
    local->identify = "me";
    local->status = PlayerStatus::Invalid;
    PlayersManager::localPlayer = local;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = [] {
      auto* p = engine::SceneObject::Create("Proxy")->AddComponent<RecordingPlayer>();
      p->InitVEComponent();
      return static_cast<PlayerProject*>(p);
    };
    PlayersManager::releaseProxy = [](PlayerProject*) {};
    PlayersManager::attachPlayerData = [](PlayerProject* p, const std::string& id,
                                          const NetworkPlayerData& d) {
      p->identify = id;
      p->nickName = d.nickName;
    };
    PlayersManager::setNetworkMsg = [this](PlayerProject* p, const NetworkMsg& msg) {
      applied.emplace_back(p->identify, msg);
    };
    IRoomGame::current = &game;
  }

  void TearDown() override {
    MsgCounting::onCountingDown = {};
    MsgCounting::playSound = {};
    IRoomGame::current = nullptr;
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    PlayersManager::takeProxy = {};
    PlayersManager::releaseProxy = {};
    PlayersManager::attachPlayerData = {};
    PlayersManager::setNetworkMsg = {};
    MsgService::Use(nullptr);
    engine::Time::SetRealtimeClock({});
    MobSkinsManager::Reset();
    NetworksManager::Reset();
  }

  // Frames of 50 ms of game and real time.
  void Advance(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
      now += 0.05;
      engine.Step(0.05f);
    }
  }

  // A call of another device, as the service delivers it.
  static void From(const std::string& sender, bool stampedMaster, const std::string& name,
                   engine::rooms::CallArgument argument = {}) {
    MsgTable::Dispatch({sender, stampedMaster, name, std::move(argument)});
  }

  static std::vector<uint8_t> PlayerData(const std::string& nick) {
    NetworkPlayerData data;
    data.nickName = nick;
    return NetworksManager::SerializeNetworkData(data);
  }

  // Another device announces itself and is registered.
  void Arrive(const std::string& identify) {
    if (std::find(room.players.begin(), room.players.end(), identify) == room.players.end())
      room.players.push_back(identify);
    From(identify, identify == room.master, "OnMsgReady", PlayerData("Nick " + identify));
  }

  // This device as the room's master, answered (Idle), with these remote players registered.
  void MasterWith(const std::vector<std::string>& remotes) {
    room.self = room.master = "me";
    MsgTable::SetLocalStatus(PlayerStatus::Invalid);
    MsgReady::TriggerNetworkEvent();
    for (const std::string& r : remotes) Arrive(r);
    room.sent.clear();
  }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, proxy] : PlayersManager::remotePlayers) keys.push_back(key);
    return keys;
  }

  engine::Engine engine;
  double now = 100.0;
  FakeRoom room;
  FakeRoomGame game;
  engine::SceneObject* network = nullptr;
  RecordingPlayer* local = nullptr;
  std::vector<std::pair<std::string, NetworkMsg>> applied;
};
