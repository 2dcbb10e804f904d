/*
 * Starts a rooms server process for each test and runs clients against it inside the test process,
 * over TCP or UDP as the test parameter says. A test gets its clients from Connect, or from Add
 * when it wants to connect by itself, and takes them into rooms with Host and Join. Every wait
 * goes through Until, which pumps the whole client list between checks, so clients that talk to
 * each other all make progress on the test's one thread.
 */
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
#include "TestClient.h"
#include "engine/net/RoomsClient.h"

using engine::RoomsClient;
using engine::RoomsTransport;
using engine::rooms::CallTarget;
using engine::rooms::RoomProperties;

// Connect sends this unless a test names another version, so the clients of a test agree by
// default.
constexpr const char* VERSION = "QDM1.1";

class RoomsTest : public ::testing::TestWithParam<RoomsTransport> {
 protected:
  void SetUp() override { StartServer({}); }

  // Also replaces a running server, for tests that need other arguments. The clients go first, so
  // none is left connected to the old server, and references from Add or Connect are invalid
  // afterwards. The assertion returns from this function only; a test that calls it itself goes
  // on.
  void StartServer(std::vector<std::string> arguments) {
    clients.clear();
    arguments.insert(arguments.begin(), {"--idle-timeout", "2"});  // a test may set its own
    server = std::make_unique<RoomsServerProcess>(arguments);
    ASSERT_TRUE(server->IsRunning()) << "the rooms server did not start";
  }

  uint16_t Port() const { return GetParam() == RoomsTransport::Udp ? server->udpPort : server->tcpPort; }

  // Pumps every client until the condition holds; bounded.
  bool Until(const std::function<bool()>& condition, int timeoutMs = 4000) {
    // The steady clock keeps the limit right when the system time is changed. With a timeout of 0
    // the condition is never checked and the result is false.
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
    // A condition that never holds makes Until pump for the full time; its false result means
    // nothing here.
    Until([] { return false; }, ms);
  }

  // The transport is set before any connecting. Clients are held by pointer, so the returned
  // reference stays valid when the vector grows.
  TestClient& Add(const std::string& name) {
    clients.push_back(std::make_unique<TestClient>(name));
    clients.back()->client.SetTransport(GetParam());
    return *clients.back();
  }

  // These are EXPECTs because an ASSERT cannot be used in a function that returns a value; after a
  // failure the caller still gets the client, unconnected.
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
    // The keys are copied before the properties are moved away below; after the move the map could
    // no longer be relied on.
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
    // The EXPECT above does not stop the function, and the lines below would dereference null.
    if (master.client.CurrentRoom() == nullptr) return {};
    master.client.SetRoomFlags(true, true);
    EXPECT_TRUE(Until([&] { return master.client.CurrentRoom()->isVisible; }));
    return master.client.CurrentRoom()->id;
  }

  // Waits for either outcome, so a refused join returns without using up the timeout. False covers
  // both a refusal and no answer in time.
  bool Join(TestClient& c, const std::string& id, const std::string& password = {}) {
    c.client.JoinRoom(id, password);
    Until([&] { return c.client.CurrentRoom() != nullptr || c.SawPrefix("join-failed"); });
    return c.client.CurrentRoom() != nullptr;
  }

  // Members are destroyed in reverse order, so the clients go while the server is still running.
  std::unique_ptr<RoomsServerProcess> server;
  std::vector<std::unique_ptr<TestClient>> clients;
};

// Gives the instantiated tests a readable suffix in place of an index.
inline std::string TransportName(const ::testing::TestParamInfo<RoomsTransport>& info) {
  return info.param == RoomsTransport::Udp ? "Udp" : "Tcp";
}
