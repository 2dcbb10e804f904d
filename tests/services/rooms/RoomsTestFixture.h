#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RoomsServerProcess.h"
#include "engine/net/RoomsClient.h"

using engine::RoomsClient;
using engine::RoomsTransport;
using engine::rooms::CallTarget;
using engine::rooms::RoomProperties;

constexpr const char* VERSION = "QDM1.1";

// One client with everything it was told, in order.
struct TestClient {
  explicit TestClient(std::string name) : name(std::move(name)) {
    RoomsClient::Callbacks c;
    c.onConnected = [this]() { events.push_back("connected"); };
    c.onConnectFailed = [this](const std::string& r) { events.push_back("connect-failed:" + r); };
    c.onDisconnected = [this](const std::string& r) { events.push_back("disconnected:" + r); };
    c.onRoomListChanged = [this]() { ++roomLists; };
    c.onJoinedRoom = [this]() { events.push_back("joined"); };
    c.onCreateRoomFailed = [this](const std::string& r) { events.push_back("create-failed:" + r); };
    c.onJoinRoomFailed = [this](const std::string& r) { events.push_back("join-failed:" + r); };
    c.onJoinRandomFailed = [this](const std::string& r) { events.push_back("random-failed:" + r); };
    c.onRoomChangeFailed = [this](const std::string& r) { events.push_back("change-failed:" + r); };
    c.onLeftRoom = [this]() { events.push_back("left-room"); };
    c.onPlayerJoined = [this](const std::string& n) { events.push_back("player-joined:" + n); };
    c.onPlayerLeft = [this](const std::string& n) { events.push_back("player-left:" + n); };
    c.onMasterChanged = [this](const std::string& n) { events.push_back("master:" + n); };
    c.onRoomChanged = [this]() { events.push_back("room-changed"); };
    c.onCall = [this](const RoomsClient::Call& call) {
      calls.push_back(call);
      events.push_back("call:" + call.name + ":" + call.sender);
    };
    c.onRegions = [this](const std::vector<engine::rooms::RegionEntry>& r) { regions = r; };
    c.onPings = [this](const std::map<std::string, int>& p) {
      pings = p;
      events.push_back("pings");
    };
    client.SetCallbacks(std::move(c));
  }

  bool Saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  bool SawPrefix(const std::string& prefix) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }
  size_t CallsNamed(const std::string& callName) const {
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&](const RoomsClient::Call& c) { return c.name == callName; }));
  }
  const engine::rooms::RoomSummary* Listed(const std::string& id) const {
    for (const auto& r : client.Rooms()) {
      if (r.id == id) return &r;
    }
    return nullptr;
  }

  std::string name;
  RoomsClient client;
  std::vector<std::string> events;
  std::vector<RoomsClient::Call> calls;
  std::vector<engine::rooms::RegionEntry> regions;
  std::map<std::string, int> pings;
  int roomLists = 0;
};

class RoomsTest : public ::testing::TestWithParam<RoomsTransport> {
 protected:
  void SetUp() override { StartServer({}); }

  void StartServer(std::vector<std::string> arguments) {
    clients.clear();
    arguments.insert(arguments.end(), {"--idle-timeout", "2"});
    server = std::make_unique<RoomsServerProcess>(arguments);
    ASSERT_TRUE(server->IsRunning()) << "the rooms server did not start";
  }

  uint16_t Port() const { return GetParam() == RoomsTransport::Udp ? server->udpPort : server->tcpPort; }

  // Pumps every client until the condition holds; bounded.
  bool Until(const std::function<bool()>& condition, int timeoutMs = 4000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      for (auto& c : clients) c->client.Pump();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Pumps every client for a while, for checking that nothing arrives.
  void Settle(int ms = 200) {
    Until([] { return false; }, ms);
  }

  TestClient& Add(const std::string& name) {
    clients.push_back(std::make_unique<TestClient>(name));
    clients.back()->client.SetTransport(GetParam());
    return *clients.back();
  }

  TestClient& Connect(const std::string& name, const std::string& version = VERSION) {
    TestClient& c = Add(name);
    EXPECT_TRUE(c.client.Connect("127.0.0.1", Port(), version, name));
    EXPECT_TRUE(Until([&] { return c.client.IsConnected(); })) << name << " did not connect";
    return c;
  }

  static RoomsClient::RoomOptions Options(RoomProperties properties, int maxPlayers = 8,
                                          const std::string& password = {}) {
    RoomsClient::RoomOptions o;
    o.maxPlayers = maxPlayers;
    for (const auto& [key, value] : properties) o.lobbyKeys.push_back(key);
    o.lobbyKeys.push_back("Password");
    o.properties = std::move(properties);
    o.password = password;
    return o;
  }

  // Creates a room and, as its master, opens it and makes it visible. Returns the room id.
  std::string Host(TestClient& master, RoomProperties properties = {{"MapName", "SandStorm"}},
                   int maxPlayers = 8, const std::string& password = {}) {
    EXPECT_TRUE(master.client.CreateRoom(Options(std::move(properties), maxPlayers, password)));
    EXPECT_TRUE(Until([&] { return master.client.CurrentRoom() != nullptr; }))
        << master.name << " got no room";
    if (master.client.CurrentRoom() == nullptr) return {};
    master.client.SetRoomFlags(true, true);
    EXPECT_TRUE(Until([&] { return master.client.CurrentRoom()->isVisible; }));
    return master.client.CurrentRoom()->id;
  }

  bool Join(TestClient& c, const std::string& id, const std::string& password = {}) {
    c.client.JoinRoom(id, password);
    Until([&] { return c.client.CurrentRoom() != nullptr || c.SawPrefix("join-failed"); });
    return c.client.CurrentRoom() != nullptr;
  }

  std::unique_ptr<RoomsServerProcess> server;
  std::vector<std::unique_ptr<TestClient>> clients;
};

inline std::string TransportName(const ::testing::TestParamInfo<RoomsTransport>& info) {
  return info.param == RoomsTransport::Udp ? "Udp" : "Tcp";
}
