// With several loops, a UDP client whose room lives on another loop than its connection is asked to
// reconnect there: the token that lets it do so, what it is sent meanwhile, and what happens when it
// does not reconnect.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <regex>

#include "RawUdpClient.h"
#include "RoomsServerProcess.h"

namespace {

using namespace engine::rooms;
using Bytes = std::vector<uint8_t>;

class RoomsReconnectTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }

  void Start(const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {"--threads", "3", "--idle-timeout", "30"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    server = std::make_unique<RoomsServerProcess>(arguments);
    ASSERT_TRUE(server->IsRunning());
    master = Hello("m");
    ASSERT_NE(master, nullptr);
    master->Send(CreateRoom{16, true, true, {{"MapName", "SandStorm"}}, {"MapName"}, ""});
    ASSERT_TRUE(master->Until([&] { return master->First<Joined>() != nullptr; }));
    room = master->First<Joined>()->roomId;
  }

  std::unique_ptr<RawUdpClient> Hello(const std::string& name) {
    auto c = std::make_unique<RawUdpClient>();
    if (!c->Connect(server->udpPort)) return nullptr;
    c->Send(engine::rooms::Hello{PROTOCOL_REVISION, "QDM1.1", name});
    if (!c->Until([&] { return c->First<Welcome>() != nullptr; })) return nullptr;
    return c;
  }

  // Guests join until `count` of them were asked to move (the kernel puts each connection on a loop
  // of its own choosing, so some land on the room's loop and are not asked).
  std::vector<RawUdpClient*> MovedGuests(size_t count) {
    std::vector<RawUdpClient*> moved;
    for (int i = 0; i < 15 && moved.size() < count; ++i) {
      auto g = Hello("g" + std::to_string(i));
      if (g == nullptr) break;
      g->Send(JoinRoom{room, ""});
      EXPECT_TRUE(g->Until([&] { return g->First<Joined>() != nullptr; }));
      if (g->Until([&] { return g->First<MoveLink>() != nullptr; }, 300)) moved.push_back(g.get());
      guests.push_back(std::move(g));
    }
    return moved;
  }

  // A new connection to `port` that resumes with `token`; whether the server took it.
  static bool Resume(RawUdpClient& c, uint16_t port, const Bytes& token) {
    if (!c.Connect(port)) return false;
    c.Send(engine::rooms::Resume{token});
    c.Until([&] { return c.First<Resumed>() != nullptr || c.First<Kicked>() != nullptr; });
    return c.First<Resumed>() != nullptr;
  }

  static bool Got(RawUdpClient& c, const std::string& call, size_t count = 1, int timeoutMs = 4000) {
    return c.Until(
        [&] {
          size_t n = 0;
          for (const auto& m : c.received) {
            if (auto* d = std::get_if<CallDelivered>(&m); d != nullptr && d->name == call) ++n;
          }
          return n >= count;
        },
        timeoutMs);
  }

  // The loop a room was made on, from the server's log; -1 when not logged.
  int LoopOf(const std::string& roomId) const {
    const std::regex line("room " + roomId + " created by \\S+ on loop (\\d+)");
    std::smatch m;
    const std::string log = server->Log();
    return std::regex_search(log, m, line) ? std::stoi(m[1]) : -1;
  }

  std::unique_ptr<RoomsServerProcess> server;
  std::unique_ptr<RawUdpClient> master;
  std::vector<std::unique_ptr<RawUdpClient>> guests;
  std::string room;
};

TEST_F(RoomsReconnectTest, AMemberReconnectsToItsRoomsLoopOnceWithItsTokenAndNothingOvertakes) {
  std::vector<RawUdpClient*> moved = MovedGuests(1);
  ASSERT_EQ(moved.size(), 1u) << "no guest landed on another loop than the room";
  RawUdpClient& old = *moved[0];
  const MoveLink move = *old.First<MoveLink>();
  EXPECT_NE(move.port, server->udpPort);
  EXPECT_GE(move.token.size(), 16u);

  // Sent while the guest moves: it waits for the new connection, and never goes the old way.
  master->Send(SendCall{"OnMsgUpdatePlayers", CallTarget::All, "", Bytes(100, 1)});

  Bytes wrong = move.token;
  wrong[0] ^= 1;
  RawUdpClient guess;
  EXPECT_FALSE(Resume(guess, move.port, wrong));
  ASSERT_NE(guess.First<Kicked>(), nullptr);
  EXPECT_EQ(guess.First<Kicked>()->reason, "cannot resume");

  RawUdpClient fresh;
  ASSERT_TRUE(Resume(fresh, move.port, move.token));
  EXPECT_TRUE(Got(fresh, "OnMsgUpdatePlayers"));
  EXPECT_TRUE(old.Until([&] { return old.closed; })) << "the old connection stays open";
  EXPECT_EQ(old.Count<CallDelivered>(), 0u);

  // The token is spent, from this address or any other.
  for (const char* from : {"127.0.0.1", "127.0.0.2"}) {
    RawUdpClient again(from);
    EXPECT_FALSE(Resume(again, move.port, move.token)) << from;
  }

  // The session lives on over the new connection, under its name, both ways.
  fresh.Send(SendCall{"OnMsgUpdatePlayer", CallTarget::Master, "", Bytes(50, 2)});
  ASSERT_TRUE(Got(*master, "OnMsgUpdatePlayer"));
  for (const auto& m : master->received) {
    if (auto* d = std::get_if<CallDelivered>(&m); d != nullptr && d->name == "OnMsgUpdatePlayer") {
      EXPECT_EQ(d->sender, "g" + std::to_string(guests.size() - 1));
    }
  }
  master->Send(SendCall{"OnMsgUpdatePlayers", CallTarget::All, "", Bytes(100, 3)});
  EXPECT_TRUE(Got(fresh, "OnMsgUpdatePlayers", 2));

  // The token is a secret: the log never shows it.
  std::string hex(move.token.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), move.token.data(), move.token.size());
  hex.pop_back();
  const std::string log = server->Log();
  EXPECT_NE(log.find("reconnected"), std::string::npos);
  EXPECT_EQ(log.find(hex), std::string::npos);
  EXPECT_EQ(log.find(std::string(move.token.begin(), move.token.end())), std::string::npos);
}

TEST_F(RoomsReconnectTest, AMemberThatDoesNotReconnectGoesOnOverItsOldConnection) {
  std::vector<RawUdpClient*> moved = MovedGuests(2);
  ASSERT_EQ(moved.size(), 2u) << "too few guests landed on another loop than the room";
  RawUdpClient& idle = *moved[0];    // never reconnects
  RawUdpClient& robbed = *moved[1];  // another address tries its token first
  master->Send(SendCall{"OnMsgUpdatePlayers", CallTarget::All, "", Bytes(100, 1)});

  const MoveLink move = *robbed.First<MoveLink>();
  RawUdpClient thief("127.0.0.2");
  EXPECT_FALSE(Resume(thief, move.port, move.token));
  // That ends the offer: what waited comes the old way at once, and the token is spent.
  EXPECT_TRUE(Got(robbed, "OnMsgUpdatePlayers", 1, 1000));
  RawUdpClient late;
  EXPECT_FALSE(Resume(late, move.port, move.token));

  // The offer runs out after a few seconds.
  EXPECT_TRUE(Got(idle, "OnMsgUpdatePlayers", 1, 8000));
  for (RawUdpClient* g : {&idle, &robbed}) {
    g->Send(SendCall{"OnMsgUpdatePlayer", CallTarget::Master, "", Bytes(50, 2)});
    master->Send(SendCall{"OnMsgUpdatePlayers", CallTarget::All, "", Bytes(100, 3)});
    EXPECT_TRUE(Got(*g, "OnMsgUpdatePlayers", 2));
    EXPECT_FALSE(g->closed);
  }
  EXPECT_TRUE(Got(*master, "OnMsgUpdatePlayer", 2));
}

// With --loop-udp-ports, loop i's own port is the first one plus i, and a member reconnects through it.
class RoomsFixedLoopPortsTest : public RoomsReconnectTest {
 protected:
  void SetUp() override {
    first = FreeUdpPorts(3);
    ASSERT_NE(first, 0) << "no three free UDP ports in a row";
    Start({"--loop-udp-ports", std::to_string(first)});
  }

  // The first of `count` UDP ports in a row that are free on loopback now, below the kernel's range of
  // picked ports so that nothing else is likely to take them meanwhile; 0 when none is found.
  static uint16_t FreeUdpPorts(int count) {
    for (int base = 20000 + getpid() % 5000; base < 32000; base += count) {
      std::vector<int> sockets;
      bool free = true;
      for (int i = 0; i < count && free; ++i) {
        sockets.push_back(socket(AF_INET, SOCK_DGRAM, 0));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(base + i));
        free = bind(sockets.back(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      }
      for (int s : sockets) close(s);
      if (free) return static_cast<uint16_t>(base);
    }
    return 0;
  }

  uint16_t first = 0;
};

// Enough connections that every loop holds two hosts on the shared port, and so two on its own.
class RoomsFixedLoopPortsManyHostsTest : public RoomsFixedLoopPortsTest {
 protected:
  void SetUp() override {
    first = FreeUdpPorts(3);
    ASSERT_NE(first, 0) << "no three free UDP ports in a row";
    Start({"--loop-udp-ports", std::to_string(first), "--max-connections", "13000"});
  }
};

TEST_F(RoomsFixedLoopPortsManyHostsTest, AMemberReconnectsToALoopWithSeveralHostsOnItsPort) {
  std::vector<RawUdpClient*> moved = MovedGuests(1);
  ASSERT_EQ(moved.size(), 1u) << "no guest landed on another loop than the room";
  RawUdpClient& old = *moved[0];
  const MoveLink move = *old.First<MoveLink>();
  EXPECT_EQ(move.port, first + LoopOf(room));
  RawUdpClient fresh;
  ASSERT_TRUE(Resume(fresh, move.port, move.token));
  fresh.Send(SendCall{"OnMsgUpdatePlayer", CallTarget::Master, "", Bytes(50, 2)});
  EXPECT_TRUE(Got(*master, "OnMsgUpdatePlayer"));
}

TEST_F(RoomsFixedLoopPortsTest, AMemberReconnectsThroughItsRoomsLoopsFixedPort) {
  std::vector<RawUdpClient*> moved = MovedGuests(1);
  ASSERT_EQ(moved.size(), 1u) << "no guest landed on another loop than the room";
  RawUdpClient& old = *moved[0];
  const MoveLink move = *old.First<MoveLink>();
  const int loop = LoopOf(room);
  ASSERT_GE(loop, 0) << server->Log();
  EXPECT_EQ(move.port, first + loop) << "the room is on loop " << loop;

  master->Send(SendCall{"OnMsgUpdatePlayers", CallTarget::All, "", Bytes(100, 1)});
  RawUdpClient fresh;
  ASSERT_TRUE(Resume(fresh, move.port, move.token));
  EXPECT_TRUE(Got(fresh, "OnMsgUpdatePlayers"));
  EXPECT_TRUE(old.Until([&] { return old.closed; })) << "the old connection stays open";
  fresh.Send(SendCall{"OnMsgUpdatePlayer", CallTarget::Master, "", Bytes(50, 2)});
  EXPECT_TRUE(Got(*master, "OnMsgUpdatePlayer"));
}

}  // namespace
