// What one client or one address may take of the server, against the real server: a lobby far larger
// than a frame, connections per address, the hello deadline, password guesses, unsent bytes.
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "RoomFiller.h"
#include "RoomsTestFixture.h"
#include "engine/net/FrameAssembler.h"
#include "engine/net/RoomsLink.h"

namespace {

using engine::RoomsLink;
namespace rooms = engine::rooms;

class RoomsLimitsTest : public RoomsTest {
 protected:
  void SetUp() override {
    // A thousand connections each side of loopback.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // Waits for the link to be closed by the server; gives the kick reason (or the close reason).
  std::string WaitForCut(RoomsLink& link, int timeoutMs = 5000) {
    std::string reason;
    Until(
        [&] {
          for (RoomsLink::Event& e : link.TakeEvents()) {
            if (e.kind == RoomsLink::Event::Kind::Message) {
              if (auto* k = std::get_if<rooms::Kicked>(&e.message)) reason = k->reason;
            }
            if (e.kind == RoomsLink::Event::Kind::Closed) return true;
          }
          return false;
        },
        timeoutMs);
    return reason;
  }

  // Asks for a view and waits for its page.
  bool Page(TestClient& c, const RoomsClient::RoomsView& view) {
    if (!c.client.RequestRooms(view)) return false;
    return Until([&] { return c.client.IsRoomsViewAnswered(); });
  }

  static RoomProperties Sixteen(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "Room %04d", n);
    RoomProperties p{{"RoomName", name}};
    for (int k = 1; k < 16; ++k) p["Key" + std::to_string(k)] = std::string(250, static_cast<char>('a' + k));
    return p;
  }
};

TEST_P(RoomsLimitsTest, AThousandRoomsOfSixteenPropertiesArePagedAndFilteredWhileEveryoneStays) {
  // A thousand connections on a loaded test machine: silence is allowed a little longer.
  StartServer({"--max-per-address", "2000", "--idle-timeout", "20"});
  TestClient& early = Connect("early");
  RoomFiller filler(server->tcpPort, VERSION);
  // Together about 4 MiB of listed properties: four times a client's frame cap.
  ASSERT_TRUE(filler.Fill(1000, Sixteen, std::chrono::seconds(60))) << filler.InRooms() << " rooms";
  TestClient& late = Connect("late");
  ASSERT_TRUE(
      Until([&] { return late.client.RoomsTotal() == 1000 && early.client.RoomsTotal() == 1000; }, 10000))
      << late.client.RoomsTotal() << " " << early.client.RoomsTotal() << " " << early.client.IsConnected()
      << " " << late.client.IsConnected() << " lost " << filler.Lost() << "\n"
      << [&] {
           std::string lines, log = server->Log();
           std::istringstream in(log);
           for (std::string line; std::getline(in, line);) {
             if (line.find("created") == std::string::npos) lines += line + "\n";
           }
           return lines;
         }();
  EXPECT_EQ(late.client.Rooms().size(), rooms::DEFAULT_PAGE);

  std::set<std::string> seen;
  for (uint32_t offset = 0; offset < 1000; offset += 20) {
    ASSERT_TRUE(Page(late, {"", "", offset, 20})) << offset;
    EXPECT_EQ(late.client.Rooms().size(), 20u) << offset;
    for (const auto& r : late.client.Rooms()) {
      EXPECT_EQ(r.properties.size(), 17u);  // sixteen and the password entry
      seen.insert(r.properties.at("RoomName"));
    }
  }
  EXPECT_EQ(seen.size(), 1000u) << "every room is on exactly one page";

  // Rooms with as many players come in creation order, which the masters' race decides: pages are
  // compared as sets.
  struct Case {
    std::string filter;
    uint32_t offset;
    size_t total;
    size_t onPage;
    std::set<std::string> names;  // of the page, when known
  };
  const std::vector<Case> cases = {
      {"Room 012",
       0,
       10,
       10,
       {"Room 0120", "Room 0121", "Room 0122", "Room 0123", "Room 0124", "Room 0125", "Room 0126",
        "Room 0127", "Room 0128", "Room 0129"}},
      {"Room 09", 95, 100, 5, {}},
      {"Room 09", 100, 100, 0, {}},
      {"room 0", 0, 0, 0, {}},  // the letter case counts
      {"m 0999", 0, 1, 1, {"Room 0999"}},
  };
  for (const Case& test : cases) {
    ASSERT_TRUE(Page(early, {"RoomName", test.filter, test.offset, 20})) << test.filter;
    EXPECT_EQ(early.client.RoomsTotal(), test.total) << test.filter;
    std::set<std::string> names;
    for (const auto& r : early.client.Rooms()) {
      names.insert(r.properties.at("RoomName"));
      EXPECT_NE(r.properties.at("RoomName").find(test.filter), std::string::npos);
    }
    EXPECT_EQ(names.size(), test.onPage) << test.filter;
    if (!test.names.empty()) {
      EXPECT_EQ(names, test.names) << test.filter;
    }
  }

  // A room that fills climbs to the first page, and the watchers of that page are told.
  ASSERT_TRUE(Page(early, {"", "", 0, 20}));
  TestClient& guest = Connect("guest");
  ASSERT_TRUE(Page(guest, {"RoomName", "Room 0777", 0, 1}));
  ASSERT_EQ(guest.client.Rooms().size(), 1u);
  ASSERT_TRUE(Join(guest, guest.client.Rooms()[0].id));
  EXPECT_TRUE(Until([&] {
    return !early.client.Rooms().empty() && early.client.Rooms()[0].properties.at("RoomName") == "Room 0777";
  }));
  EXPECT_TRUE(early.client.IsConnected() && late.client.IsConnected());
  EXPECT_EQ(filler.Lost(), 0) << "a room master lost its connection";
}

TEST_P(RoomsLimitsTest, AClientIsSentItsPageOnlyWhenThatPageChanges) {
  StartServer({});
  TestClient& alpha = Connect("alpha");
  Host(alpha, {{"RoomName", "Alpha"}, {"MapName", "Hall"}});
  TestClient& beta = Connect("beta");
  Host(beta, {{"RoomName", "Beta"}, {"MapName", "Hall"}});
  TestClient& watcher = Connect("watcher");
  ASSERT_TRUE(Page(watcher, {"RoomName", "Alph", 0, 20}));
  ASSERT_EQ(watcher.client.Rooms().size(), 1u);
  Settle(600);
  const int before = watcher.roomLists;

  beta.client.SetRoomProperties({{"MapName", "Dust"}});  // not on the watcher's page
  ASSERT_TRUE(Until([&] { return beta.Saw("room-changed"); }));
  Settle(600);
  EXPECT_EQ(watcher.roomLists, before) << "a page that did not change was sent again";

  alpha.client.SetRoomProperties({{"MapName", "Dust"}});
  EXPECT_TRUE(Until([&] {
    return watcher.roomLists == before + 1 && watcher.client.Rooms()[0].properties.at("MapName") == "Dust";
  }));
  Settle(600);
  EXPECT_EQ(watcher.roomLists, before + 1) << "one change, one page";
}

TEST_P(RoomsLimitsTest, OneAddressGetsOnlyItsShareOfConnectionsAndFreedSlotsServeAgain) {
  StartServer({"--max-per-address", "3"});
  std::vector<TestClient*> first;
  for (int i = 0; i < 3; ++i) first.push_back(&Connect("c" + std::to_string(i)));
  for (TestClient* c : first) EXPECT_TRUE(c->client.IsConnected());

  auto tryConnect = [&](const std::string& name, RoomsTransport transport) -> TestClient& {
    TestClient& c = Add(name);
    c.client.SetTransport(transport);
    c.client.SetTimeouts(std::chrono::milliseconds(1500), RoomsLink::SILENCE_TIMEOUT);
    const uint16_t port = transport == RoomsTransport::Udp ? server->udpPort : server->tcpPort;
    EXPECT_TRUE(c.client.Connect("127.0.0.1", port, VERSION, name));
    Until([&] { return c.client.IsConnected() || c.SawPrefix("connect-failed"); }, 4000);
    return c;
  };
  // Both transports count against the same share.
  for (RoomsTransport transport : {RoomsTransport::Tcp, RoomsTransport::Udp}) {
    TestClient& extra = tryConnect(transport == RoomsTransport::Tcp ? "tcp" : "udp", transport);
    EXPECT_FALSE(extra.client.IsConnected());
    EXPECT_TRUE(extra.SawPrefix("connect-failed")) << extra.name;
    if (transport == RoomsTransport::Tcp) {
      EXPECT_TRUE(extra.Saw("connect-failed:too many connections from this address"));
    }
  }
  first[0]->client.Disconnect();
  Settle(300);
  TestClient& again = tryConnect("again", GetParam());
  EXPECT_TRUE(again.client.IsConnected());
  for (size_t i = 1; i < first.size(); ++i) EXPECT_TRUE(first[i]->client.IsConnected());
}

TEST_P(RoomsLimitsTest, AConnectionThatNeverSaysHelloIsCutAtTheDeadlineEvenWhilePinging) {
  StartServer({"--hello-timeout", "1"});
  TestClient& normal = Connect("normal");
  auto link = RoomsLink::Create(GetParam());
  link->Start("127.0.0.1", Port());  // pings on its own, so it is never idle
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForCut(*link, 5000), "no hello in time");
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(waited, 0.8);
  EXPECT_GT(link->RoundTripMs(), -1) << "it was answered until then";
  EXPECT_TRUE(normal.client.IsConnected());
}

TEST_P(RoomsLimitsTest, PasswordGuessesAreCountedPerAddressAndPerRoomAcrossReconnects) {
  struct Case {
    std::string what;
    std::vector<std::string> limits;
    // Wrong guesses at room index, each on a fresh connection; then a try with the right password.
    std::vector<int> guesses;
    int finalRoom;
    bool finalJoins;
  };
  const std::vector<Case> cases = {
      {"per address, over rooms and reconnects",
       {"--guesses-per-address", "3", "--guesses-per-room", "100"},
       {0, 0, 1},
       2,
       false},
      {"below the address limit",
       {"--guesses-per-address", "4", "--guesses-per-room", "100"},
       {0, 0, 1},
       2,
       true},
      {"per room", {"--guesses-per-address", "100", "--guesses-per-room", "2"}, {0, 0}, 0, false},
      {"per room, another room is untouched",
       {"--guesses-per-address", "100", "--guesses-per-room", "2"},
       {0, 0},
       1,
       true},
  };
  for (const Case& test : cases) {
    StartServer(test.limits);
    std::vector<std::string> ids;
    for (int r = 0; r < 3; ++r) {
      TestClient& master = Connect("m" + std::to_string(r));
      ids.push_back(Host(master, {{"MapName", "Hall"}}, 8, "pw" + std::to_string(r)));
    }
    int n = 0;
    for (int room : test.guesses) {
      TestClient& guesser = Connect("g" + std::to_string(n++));
      EXPECT_FALSE(Join(guesser, ids[room], "wrong")) << test.what;
      EXPECT_TRUE(guesser.Saw("join-failed:wrong password")) << test.what;
      guesser.client.Disconnect();
    }
    TestClient& last = Connect("last");
    EXPECT_EQ(Join(last, ids[test.finalRoom], "pw" + std::to_string(test.finalRoom)), test.finalJoins)
        << test.what;
    if (!test.finalJoins) {
      EXPECT_TRUE(last.Saw("join-failed:too many wrong passwords, try again later")) << test.what;
      EXPECT_TRUE(last.client.IsConnected()) << test.what;
    }
  }
}

// A client that reads nothing while asking for large pages: what waits for it is bounded by the
// budget of all connections, well before its own allowance, and the others carry on.
TEST_P(RoomsLimitsTest, UnsentBytesOfClientsThatNeverReadStayWithinTheTotalBudget) {
  StartServer({"--max-per-address", "100", "--max-backlog", "268435456", "--max-backlog-total", "2097152",
               "--rate", "100000", "--burst", "100000"});
  RoomFiller filler(server->tcpPort, VERSION);
  ASSERT_TRUE(filler.Fill(20, Sixteen, std::chrono::seconds(20)));
  TestClient& normal = Connect("normal");
  ASSERT_TRUE(Until([&] { return normal.client.RoomsTotal() == 20; }));

  std::vector<uint8_t> asks;
  for (const rooms::Message& m :
       std::vector<rooms::Message>{rooms::Hello{rooms::PROTOCOL_REVISION, VERSION, "sink"}}) {
    const auto frame = rooms::EncodeFrame(m);
    asks.insert(asks.end(), frame.begin(), frame.end());
  }
  for (int i = 0; i < 600; ++i) {
    const auto frame = rooms::EncodeFrame(rooms::ListRooms{"", "", static_cast<uint32_t>(i % 2), 20});
    asks.insert(asks.end(), frame.begin(), frame.end());
  }
  if (GetParam() == RoomsTransport::Tcp) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    int small = 4096;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server->tcpPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(fd, asks.data(), asks.size()), static_cast<ssize_t>(asks.size()));
    EXPECT_TRUE(
        Until([&] { return server->Log().find("send budget is used up") != std::string::npos; }, 10000));
    close(fd);
  } else {
    // An ENet peer that sends but never services its host, so it acknowledges nothing.
    ASSERT_EQ(enet_initialize(), 0);
    ENetHost* host = enet_host_create(nullptr, 1, 1, 0, 0);
    ASSERT_NE(host, nullptr);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = server->udpPort;
    ENetPeer* peer = enet_host_connect(host, &address, 1, 0);
    ENetEvent event;
    ASSERT_GT(enet_host_service(host, &event, 3000), 0);
    ASSERT_EQ(event.type, ENET_EVENT_TYPE_CONNECT);
    rooms::FrameAssembler frames;
    frames.Append(asks);
    while (auto body = frames.Next()) {
      enet_peer_send(peer, 0, enet_packet_create(body->data(), body->size(), ENET_PACKET_FLAG_RELIABLE));
      enet_host_flush(host);
    }
    EXPECT_TRUE(
        Until([&] { return server->Log().find("send budget is used up") != std::string::npos; }, 10000));
    enet_host_destroy(host);
  }
  ASSERT_TRUE(Page(normal, {"", "", 0, 20}));
  EXPECT_EQ(normal.client.Rooms().size(), 20u);
  EXPECT_TRUE(normal.client.IsConnected());
  EXPECT_EQ(filler.Lost(), 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomsLimitsTest,
                         ::testing::Values(RoomsTransport::Tcp, RoomsTransport::Udp), TransportName);

}  // namespace

namespace {

// Connects `count` peers of one ENet host to the port at once; how many connected within the time.
int ConnectAtOnce(ENetHost* host, uint16_t port, int count, std::vector<ENetPeer*>& peers) {
  ENetAddress to{};
  enet_address_set_host_ip(&to, "127.0.0.1");
  to.port = port;
  peers.clear();
  for (int i = 0; i < count; ++i) peers.push_back(enet_host_connect(host, &to, 1, 0));
  enet_host_flush(host);
  int connected = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (connected < count && std::chrono::steady_clock::now() < deadline) {
    ENetEvent e;
    while (enet_host_service(host, &e, 1) > 0) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) ++connected;
      if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
  }
  return connected;
}

}  // namespace

// The server walks only the peer slots up to a spare above the highest in use: a burst of connections
// larger than one read of the socket all get slots at once; once they leave, the walk shrinks back to
// the spare, and a second burst, which fits only in the slots the first one freed, connects as well.
TEST(RoomsUdpSlotsTest, ABurstLargerThanOneReadAllConnectAndFreedSlotsServeAgain) {
  RoomsServerProcess server(
      {"--max-connections", "1000", "--max-per-address", "1000", "--hello-timeout", "60"});
  ASSERT_TRUE(server.IsRunning());
  ASSERT_EQ(enet_initialize(), 0);
  constexpr int BURST = 700;
  ENetHost* host = enet_host_create(nullptr, BURST, 1, 0, 0);
  ASSERT_NE(host, nullptr);
  // The loop reports what it walked every 2 s; a report after `mark` in the log that says `walked`.
  const auto Reported = [&](size_t mark, const std::string& walked) {
    const std::string line = "; " + walked + " peer slots walked";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (server.Log().find(line, mark) == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return server.Log().find(line, mark) != std::string::npos;
  };
  std::vector<ENetPeer*> peers;
  EXPECT_EQ(ConnectAtOnce(host, server.udpPort, BURST, peers), BURST);
  EXPECT_TRUE(Reported(server.Log().size(), "956 of 1000")) << server.Log();  // slots 0-699 and the spare
  for (ENetPeer* p : peers) enet_peer_disconnect_now(p, 0);
  enet_host_flush(host);
  EXPECT_TRUE(Reported(server.Log().size(), "256 of 1000")) << server.Log();
  EXPECT_EQ(ConnectAtOnce(host, server.udpPort, BURST, peers), BURST);
  enet_host_destroy(host);
}
