/*
 * Runs this device's network components against live server processes and records what they
 * report. SetUp starts the servers, points the front-end hooks at `seen`, then builds the engine,
 * the network object and a scene with a disconnect handler. Time passes only through Until, which
 * steps the engine and pumps the guests; Run, ConnectEu, Guest and Host all wait through it. Tests
 * act as this device or as a guest, then look at `seen`, `logLines` or the handler's calls.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "frame/settings/VEStorage.h"
#include "network/NetworkDisconnect.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "tests/network/RegionServers.h"
#include "tests/services/rooms/TestClient.h"

// A scene's disconnect handler that records what it was started with.
class RecordingDisconnect : public NetworkDisconnect {
 public:
  // The co_return makes this a coroutine that ends as soon as it has noted the flag, so it never
  // holds up whoever waits for it.
  engine::Routine OnDisconnect(bool byPlayer) override {
    calls.push_back(byPlayer);
    co_return;
  }
  std::vector<bool> calls;
};

// This device's network manager on a real rooms server ("eu") found through a real region
// directory that also names a region where nothing listens ("us").
class NetworkServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworksManager::Reset();
    VEStorage::Reset();
    // The links' own threads may log too.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view, std::string_view message) {
      std::lock_guard lock(logMutex);
      logLines.emplace_back(message);
    });
    // Start() writes the directory's ports into NetworksManager::settings, so it comes after the
    // Reset above. If it fails, the assertion leaves SetUp early and gtest skips the test body but
    // still runs TearDown, where resetting the null engine does nothing.
    ASSERT_TRUE(servers_.Start());
    // "jp" is enabled but has no entry in the directory, which lists only eu and us.
    NetworksManager::settings.enabledRegions = {"eu", "us", "jp"};

    auto& hooks = NetworksManager::frontEnd;
    hooks.hideBlocking = [this] { seen.push_back("hide-blocking"); };
    hooks.refreshRegionPing = [this](const NetworkRegionData& r) {
      seen.push_back("row:" + std::string(CloudRegionText(r.region)) + ":" + std::to_string(r.ping->Value()));
    };
    hooks.showMessage = [this](const std::string& text) { seen.push_back("popup:" + text); };
    hooks.playUIError = [this] { seen.push_back("error-sound"); };
    hooks.showRoomsScreen = [this] { seen.push_back("rooms-screen"); };
    hooks.enterGame = [this] { seen.push_back("enter-game"); };
    hooks.playerDisconnected = [this](const std::string& name) { seen.push_back("left:" + name); };
    hooks.passwordRefused = [this](const std::string& text) { seen.push_back("password:" + text); };
    hooks.localIdentify = [] { return std::string("device0identify"); };

    engine = std::make_unique<engine::Engine>();
    root = engine::SceneObject::Create("Persistent");
    engine::SceneObject::DontDestroyOnLoad(root);
    network = NetworksManager::InitNetworksManager(root);
    scene = engine::SceneObject::Create("SceneRoot");
    handler = scene->AddComponent<RecordingDisconnect>();
  }

  void TearDown() override {
    guests.clear();
    engine.reset();
    NetworksManager::Reset();
    VEStorage::Reset();
    // The sink captures this fixture and writes to its members, so it is removed before they are
    // destroyed.
    engine::Log::SetSink({});
  }

  // Steps the engine (which pumps the service) and the guests until the condition holds; bounded.
  bool Until(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      // The condition is tested only after a step, so a timeout of 0 returns false without testing
      // it.
      engine->Step(1.0f / 60.0f);
      for (auto& g : guests) g->client.Pump();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void Settle(int ms = 200) {
    // A condition that never holds makes Until run for the whole time, which gives unwanted events
    // a chance to show up.
    Until([] { return false; }, ms);
  }

  // Matches the whole entry, including its values: a ping of 35 for eu is found as "row:eu:35",
  // not as "row:eu".
  bool Saw(const std::string& event) const {
    return std::find(seen.begin(), seen.end(), event) != seen.end();
  }

  template <class T>
  T* Component() const {
    return network->GetComponent<T>();
  }

  // Runs one routine on "N" until it has finished.
  bool Run(engine::Routine routine, int timeoutMs = 8000) {
    engine::RoutineHandle handle = Component<NetworkGlobal>()->StartRoutine(std::move(routine));
    return Until([&] { return !handle.IsRunning(); }, timeoutMs);
  }

  bool ConnectEu() {
    // A finished routine may still have failed to connect, so the link is checked as well.
    return Run(Component<NetworkLobby>()->DoConnectingRegion(
               NetworkGlobal::FindRegion(CloudRegionCode::eu))) &&
           NetworkLobby::isConnected();
  }

  // Another device, straight on the eu server.
  TestClient& Guest(const std::string& name) {
    // Held by pointer, so the reference returned here stays valid when later guests make the
    // vector grow.
    guests.push_back(std::make_unique<TestClient>(name));
    TestClient& g = *guests.back();
    EXPECT_TRUE(g.client.Connect("127.0.0.1", server->tcpPort, NetworksManager::NETWORK_VERSION, name));
    EXPECT_TRUE(Until([&] { return g.client.IsConnected(); }));
    return g;
  }

  // A guest hosts an open, visible room with the game's properties.
  std::string Host(TestClient& g, NetworkRoomSettings settings) {
    EXPECT_TRUE(g.client.CreateRoom(NetworkRoom::RoomOptionsOf(settings)));
    EXPECT_TRUE(Until([&] { return g.client.CurrentRoom() != nullptr; }));
    // EXPECT_TRUE does not stop the test, so a failed creation returns an empty id here instead of
    // dereferencing null.
    if (!g.client.CurrentRoom()) return {};
    g.client.SetRoomFlags(true, true);
    EXPECT_TRUE(Until([&] { return g.client.CurrentRoom()->isVisible; }));
    return g.client.CurrentRoom()->id;
  }

  static NetworkRoomSettings Settings(const std::string& name, const std::string& password = {}) {
    NetworkRoomSettings s;
    s.roomName = name;
    s.roomCapacity = 6;
    s.roomTime = 15;
    s.roomMode = GameMode::Flag;
    s.roomMap = "SandStorm";
    s.roomPassword = password;
    s.nickName = "Nick";
    return s;
  }

  RegionServers servers_;
  // Refers to the pointer itself, so it sees the process that Start() creates later.
  std::unique_ptr<RoomsServerProcess>& server = servers_.server;
  std::unique_ptr<engine::Engine> engine;
  engine::SceneObject* root = nullptr;
  engine::SceneObject* network = nullptr;
  engine::SceneObject* scene = nullptr;
  RecordingDisconnect* handler = nullptr;
  std::vector<std::unique_ptr<TestClient>> guests;
  std::vector<std::string> seen;
  // Guarded by logMutex, since other threads may log while a test reads.
  std::vector<std::string> logLines;
  std::mutex logMutex;
};
