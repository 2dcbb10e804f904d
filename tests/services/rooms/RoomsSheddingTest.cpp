// A loop past its load limit takes no new rooms: creates go to a loop under its limit or are refused as
// "server busy", while joins still enter rooms of a loop over its limit. The loops here run on the test's
// thread with the load set by the test; the last test runs the server process and its own measurement.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RoomsTestFixture.h"
#include "engine/core/Log.h"
#include "services/rooms/LoopLoad.h"
#include "services/rooms/RoomsHub.h"
#include "services/rooms/RoomsServer.h"

namespace {

using namespace engine::rooms;
using rooms_server::CallTable;
using rooms_server::LoopLoad;
using rooms_server::RoomsConfig;
using rooms_server::RoomsHub;
using rooms_server::RoomsServer;

// One connection as a transport would give it: a TCP one can follow its session to another loop, a UDP
// one stays on the loop that has it.
struct FakeClient {
  std::string name;
  bool tcp = false;
  int loop = 0;          // whose transport has the connection
  int movingTo = -1;     // the loop the connection was asked to follow the session to
  uint64_t session = 0;  // as the transport knows it
  std::vector<Message> got;

  template <typename T>
  const T* Last() const {
    for (auto it = got.rbegin(); it != got.rend(); ++it) {
      if (const T* t = std::get_if<T>(&*it)) return t;
    }
    return nullptr;
  }
};

// The loops of one process, run in turn on the test's thread until none has anything left to do.
class Loops {
 public:
  explicit Loops(int count, const RoomsConfig& config = {})
      : hub(config.maxConnections, config.maxPerAddress, config.guessesPerAddress,
            config.guessWindowSeconds) {
    hub.SetLoadLimits(config.shedCpu, config.shedLagMs / 1000);
    for (int i = 0; i < count; ++i) {
      contexts.push_back(std::make_unique<asio::io_context>(1));
      servers.push_back(std::make_unique<RoomsServer>(config, CallTable::Game(), hub, i));
      hub.AddLoop(contexts.back().get(), *servers.back());
    }
  }

  FakeClient& Connect(const std::string& name, int loop, bool tcp) {
    clients.push_back(std::make_unique<FakeClient>());
    FakeClient& c = *clients.back();
    c.name = name;
    c.tcp = tcp;
    c.loop = loop;
    c.session = servers[static_cast<size_t>(loop)]->Open(LinkOf(c), "10.0.0.1", 1, nullptr, MoveOf(c));
    Send(c, Hello{PROTOCOL_REVISION, VERSION, name});
    return c;
  }

  void Send(FakeClient& c, const Message& m) {
    servers[static_cast<size_t>(c.loop)]->Receive(c.session, EncodeBody(m), 1);
    Run();
  }

  // Creates a room; its id, or empty when refused.
  std::string Create(FakeClient& c) {
    const size_t before = c.got.size();
    Send(c, CreateRoom{8, true, true, {{"MapName", "SandStorm"}}, {"MapName"}, ""});
    for (size_t i = before; i < c.got.size(); ++i) {
      if (const auto* joined = std::get_if<Joined>(&c.got[i])) return joined->roomId;
    }
    return {};
  }

  void Run() {
    for (bool busy = true; busy;) {
      busy = false;
      for (auto& io : contexts) {
        io->restart();
        busy = io->poll() > 0 || busy;
      }
      // A connection that was asked to follow its session arrives there, as the TCP transport's does.
      for (auto& c : clients) {
        if (c->movingTo < 0) continue;
        c->loop = std::exchange(c->movingTo, -1);
        ASSERT_TRUE(servers[static_cast<size_t>(c->loop)]->Relink(c->session, LinkOf(*c), MoveOf(*c)));
        busy = true;
      }
    }
  }

  void SetOver(const std::vector<int>& over) {
    for (int i = 0; i < static_cast<int>(servers.size()); ++i) {
      const bool isOver = std::find(over.begin(), over.end(), i) != over.end();
      hub.SetLoad(i, isOver ? 1.0 : 0.1, 0);
    }
  }

  RoomsHub hub;
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  std::vector<std::unique_ptr<RoomsServer>> servers;
  std::vector<std::unique_ptr<FakeClient>> clients;

 private:
  static RoomsServer::MoveTo MoveOf(FakeClient& c) {
    if (!c.tcp) return {};
    return [&c](int to) {
      c.movingTo = to;
      return true;
    };
  }
  static RoomsServer::Link LinkOf(FakeClient& c) {
    RoomsServer::Link link;
    link.send = [&c](const std::vector<uint8_t>& body) {
      auto m = DecodeBody(body);
      ASSERT_TRUE(m.has_value());
      c.got.push_back(std::move(*m));
    };
    link.close = [] {};
    return link;
  }
};

// What the log says of loops going over their limit and back.
class LogLines {
 public:
  LogLines() {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view, std::string_view message) {
      lines.emplace_back(message);
    });
  }
  ~LogLines() { engine::Log::SetSink({}); }
  size_t Count(const std::string& text) const {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::vector<std::string> lines;
};

TEST(RoomsShedding, ANewRoomGoesToALoopUnderItsLimitOrIsRefusedAsBusy) {
  struct Case {
    const char* what;
    int loops;
    int roomFirstOn;  // a room made there before any loop is over (-1: none)
    std::vector<int> over;
    bool tcp;
    int expected;  // the loop that gets the room, -1: refused
  };
  const std::vector<Case> cases = {
      {"a lone loop under its limit", 1, -1, {}, true, 0},
      {"a lone loop over, TCP creator", 1, -1, {0}, true, -1},
      {"a lone loop over, UDP creator", 1, -1, {0}, false, -1},
      {"TCP: its own loop over, the other has more rooms", 2, 1, {0}, true, 1},
      {"TCP: the other loop over, though it has fewer rooms", 2, 0, {1}, true, 0},
      {"TCP: every loop over", 2, -1, {0, 1}, true, -1},
      {"UDP: its own loop over, though the other is under", 2, 1, {0}, false, -1},
      {"UDP: the other loop over", 2, 0, {1}, false, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Loops loops(test.loops);
    if (test.roomFirstOn >= 0) {
      ASSERT_FALSE(loops.Create(loops.Connect("first", test.roomFirstOn, false)).empty());
    }
    loops.SetOver(test.over);
    FakeClient& creator = loops.Connect("creator", 0, test.tcp);
    const std::string id = loops.Create(creator);
    if (test.expected < 0) {
      EXPECT_TRUE(id.empty());
      ASSERT_NE(creator.Last<OperationFailed>(), nullptr);
      EXPECT_EQ(creator.Last<OperationFailed>()->operation, Operation::CreateRoom);
      EXPECT_EQ(creator.Last<OperationFailed>()->reason, "server busy");
      // Back under its limit, the server takes the same request.
      loops.SetOver({});
      EXPECT_FALSE(loops.Create(creator).empty()) << "refused after the loops came back under";
      continue;
    }
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(loops.hub.FindRoom(id).has_value());
    EXPECT_EQ(loops.hub.FindRoom(id)->loop, test.expected);
    EXPECT_EQ(loops.servers[static_cast<size_t>(test.expected)]->RoomCount(),
              test.roomFirstOn == test.expected ? 2u : 1u);
  }
}

TEST(RoomsShedding, JoinsStillEnterTheRoomsOfALoopOverItsLimit) {
  Loops loops(2);
  FakeClient& a = loops.Connect("a", 0, false);
  const std::string onZero = loops.Create(a);
  FakeClient& b = loops.Connect("b", 1, false);
  const std::string onOne = loops.Create(b);
  ASSERT_FALSE(onZero.empty());
  ASSERT_FALSE(onOne.empty());
  loops.SetOver({0, 1});
  struct Case {
    const char* name;
    int loop;
    bool tcp;
    std::string room;
  };
  const std::vector<Case> cases = {
      {"same-loop", 0, true, onZero},
      {"tcp-across", 0, true, onOne},
      {"udp-across", 1, false, onZero},
  };
  for (const Case& test : cases) {
    FakeClient& joiner = loops.Connect(test.name, test.loop, test.tcp);
    loops.Send(joiner, JoinRoom{test.room, ""});
    ASSERT_NE(joiner.Last<Joined>(), nullptr) << test.name;
    EXPECT_EQ(joiner.Last<Joined>()->roomId, test.room) << test.name;
    EXPECT_EQ(joiner.Last<OperationFailed>(), nullptr) << test.name;
  }
  FakeClient& random = loops.Connect("random", 1, true);
  loops.Send(random, JoinRandom{{{"MapName", "SandStorm"}}});
  EXPECT_NE(random.Last<Joined>(), nullptr) << "a random join was refused";
  // The new rooms are what is refused.
  FakeClient& creator = loops.Connect("creator", 1, true);
  EXPECT_TRUE(loops.Create(creator).empty());
}

TEST(RoomsShedding, ALoopSaysOnceWhenItGoesOverItsLimitAndOnceWhenBackUnder) {
  struct Step {
    double cpu;
    double lagSeconds;
    bool over;
  };
  struct Case {
    const char* what;
    double cpuLimit;
    double lagMs;
    std::vector<Step> steps;
  };
  const RoomsConfig defaults;
  const std::vector<Case> cases = {
      {"the default limits",
       defaults.shedCpu,
       defaults.shedLagMs,
       {{0.5, 0.01, false},
        {0.89, 0.099, false},
        {0.9, 0, true},  // at the limit is over it
        {0.95, 0, true},
        {0.85, 0, true},     // near the limit, it stays over
        {0.2, 0.101, true},  // late ticks alone
        {0.2, 0.095, true},
        {0.2, 0.08, false},
        {0.85, 0.05, false},
        {0.9, 0.05, true}}},
      {"a lag limit only", 0, 10, {{1.0, 0, false}, {0, 0.011, true}, {0, 0.0095, true}, {0, 0.005, false}}},
      {"neither", 0, 0, {{1.0, 10, false}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    RoomsConfig config;
    config.shedCpu = test.cpuLimit;
    config.shedLagMs = test.lagMs;
    Loops loops(2, config);
    LogLines log;
    size_t overs = 0, unders = 0;
    bool was = false;
    for (const Step& step : test.steps) {
      for (int repeat = 0; repeat < 3; ++repeat) loops.hub.SetLoad(1, step.cpu, step.lagSeconds);
      EXPECT_EQ(loops.hub.IsOver(1), step.over) << step.cpu << " " << step.lagSeconds;
      EXPECT_FALSE(loops.hub.IsOver(0));
      overs += step.over && !was;
      unders += !step.over && was;
      was = step.over;
    }
    EXPECT_EQ(log.Count("loop 1 is over its limit"), overs);
    EXPECT_EQ(log.Count("loop 1 is back under its limit"), unders);
    EXPECT_EQ(log.lines.size(), overs + unders);
  }
}

// The figures are the last second's, moving on each quarter; nothing before a whole second was seen.
TEST(RoomsShedding, ALoopsFiguresCoverItsLastSecond) {
  constexpr double TICK = 1.0 / 32;  // exact in binary: eight ticks a quarter
  struct Phase {
    int quarters;
    double cpuRate;  // seconds of CPU per second
    double late;
    double cpu;  // the figures after it; negative: none yet
    double lag;
  };
  const std::vector<Phase> phases = {
      {3, 0.5, 0.002, -1, -1},       {1, 0.5, 0.002, 0.5, 0.002},
      {1, 1.0, 0.010, 0.625, 0.004},                               // one quarter of four is the new one
      {2, 1.0, 0.010, 0.875, 0.008}, {1, 1.0, 0.010, 1.0, 0.010},  // the old ones are gone
      {4, 0.0, 0.0, 0.0, 0.0},
  };
  LoopLoad load;
  double wall = 0, cpu = 0;
  load.Tick(wall, cpu, 0);
  for (size_t p = 0; p < phases.size(); ++p) {
    const Phase& phase = phases[p];
    int updates = 0;
    for (int t = 0; t < phase.quarters * 8; ++t) {
      wall += TICK;
      cpu += phase.cpuRate * TICK;
      updates += load.Tick(wall, cpu, phase.late) ? 1 : 0;
    }
    if (phase.cpu < 0) {
      EXPECT_FALSE(load.HasFigures()) << "phase " << p;
      EXPECT_EQ(updates, 0) << "phase " << p;
      continue;
    }
    EXPECT_EQ(updates, phase.quarters) << "phase " << p;
    EXPECT_DOUBLE_EQ(load.Cpu(), phase.cpu) << "phase " << p;
    EXPECT_NEAR(load.Lag(), phase.lag, 1e-12) << "phase " << p;
  }
}

// The server process measures its loop: with a limit that any work reaches, the loop goes over it once
// it has seen a second, and refuses new rooms from then on.
class RoomsSheddingProcessTest : public RoomsTest {
 protected:
  void SetUp() override {}
};

TEST_P(RoomsSheddingProcessTest, ALoopOverATinyLimitRefusesNewRoomsAsBusy) {
  const std::vector<std::vector<std::string>> limits = {
      {"--shed-cpu", "0.0001", "--shed-lag-ms", "0"},
      {"--shed-cpu", "0", "--shed-lag-ms", "0.001"},
  };
  for (const auto& flags : limits) {
    SCOPED_TRACE(flags[1] + " " + flags[3]);
    StartServer(flags);
    ASSERT_TRUE(
        Until([&] { return server->Log().find("loop 0 is over its limit") != std::string::npos; }, 8000))
        << server->Log();
    TestClient& c = Connect("creator");
    EXPECT_TRUE(c.client.CreateRoom(Options({{"MapName", "SandStorm"}})));
    EXPECT_TRUE(Until([&] { return c.SawPrefix("create-failed"); }));
    EXPECT_TRUE(c.Saw("create-failed:server busy"));
    EXPECT_EQ(c.client.CurrentRoom(), nullptr);
    EXPECT_TRUE(c.client.IsConnected());
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomsSheddingProcessTest,
                         ::testing::Values(RoomsTransport::Tcp, RoomsTransport::Udp), TransportName);

}  // namespace
