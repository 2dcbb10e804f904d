// The server on several event loops (--threads): rooms on every loop, one lobby over all of them, joins
// that hand a client over to its room's loop, and the room rules kept there.
#include <regex>
#include <set>

#include "RoomsTestFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int LOOPS = 3;

// Runs the shared room fixture against a server with several loops. It adds a way to find a room's
// loop from the log, and numbered call arguments with which a test can check the order of arrival.
class RoomsLoopsTest : public RoomsTest {
 protected:
  void SetUp() override { StartServer({"--threads", std::to_string(LOOPS)}); }

  // The loop a room was made on, from the server's log; -1 when not logged.
  int LoopOf(const std::string& roomId) const {
    // The id goes into the pattern as it is, so this relies on ids without characters special to
    // regular expressions. The only group captures the loop number.
    const std::regex line("room " + roomId + " created by \\S+ on loop (\\d+)");
    std::smatch m;
    // The match keeps iterators into the searched string, so the log must stay in a named variable
    // until m[1] has been read.
    const std::string log = server->Log();
    return std::regex_search(log, m, line) ? std::stoi(m[1]) : -1;
  }

  // TCP connections are dealt to the loops in turn; UDP clients land where the kernel puts them.
  bool Dealt() const { return GetParam() == RoomsTransport::Tcp; }

  // Puts the low 24 bits into three bytes, lowest first, followed by a zero. 300 becomes {44, 1,
  // 0, 0}, and NumberOf gets it back as 44 + (1 << 8).
  static Bytes Numbered(int n) {
    return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16), 0};
  }
  // Reads the number from either form the tests send, a plain integer or the bytes of Numbered.
  // Any other kind of argument makes std::get throw, and the bytes must be at least three.
  static int NumberOf(const engine::rooms::CallArgument& argument) {
    if (const auto* i = std::get_if<int32_t>(&argument)) return *i;
    const Bytes& b = std::get<Bytes>(argument);
    return b[0] | (b[1] << 8) | (b[2] << 16);
  }
};

TEST_P(RoomsLoopsTest, RoomsOfEveryLoopAreListedTogetherAndJoinedFromAnyLoop) {
  TestClient& watcher = Connect("watcher");
  constexpr int ROOMS = 6;
  std::vector<std::string> ids;
  // Keeps addresses of clients while more are being added, so it depends on the fixture never
  // moving a client once it is made.
  std::vector<TestClient*> masters;
  for (int i = 0; i < ROOMS; ++i) {
    masters.push_back(&Connect("m" + std::to_string(i)));
    ids.push_back(Host(*masters.back(), {{"MapName", "Map" + std::to_string(i)}}));
  }
  std::set<int> loops;
  for (const std::string& id : ids) {
    const int loop = LoopOf(id);
    EXPECT_GE(loop, 0) << "room " << id << " has no loop in the log";
    loops.insert(loop);
  }
  // Six masters connecting one after another over three loops give each loop two when connections
  // are dealt in turn. UDP makes no such promise, so the spread is not checked there.
  if (Dealt()) {
    EXPECT_EQ(loops.size(), static_cast<size_t>(LOOPS)) << "the rooms did not spread";
  }
  ASSERT_TRUE(Until([&] {
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return watcher.Listed(id); });
  })) << "the lobby does not list the rooms of every loop";
  // An exact count, so a room listed twice, once by its own loop and again by another, would fail.
  EXPECT_EQ(watcher.client.Rooms().size(), static_cast<size_t>(ROOMS));

  // Each joiner lands on the loop after its room's (TCP), so every join crosses loops.
  std::vector<TestClient*> joiners;
  for (int i = 0; i < ROOMS; ++i) {
    TestClient& joiner = Connect("j" + std::to_string(i));
    joiners.push_back(&joiner);
    ASSERT_TRUE(Join(joiner, ids[i])) << "join " << i;
    EXPECT_EQ(joiner.client.CurrentRoom()->players,
              (std::vector<std::string>{masters[i]->name, joiner.name}));
    EXPECT_EQ(joiner.client.CurrentRoom()->properties.at("MapName"), "Map" + std::to_string(i));
    EXPECT_TRUE(Until([&] { return masters[i]->Saw("player-joined:" + joiner.name); }));
  }
  // The watcher is in none of these rooms and learns of the joins only through the lobby, so each
  // loop has to pass on its changed counts.
  EXPECT_TRUE(Until([&] {
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
      return watcher.Listed(id) && watcher.Listed(id)->playerCount == 2;
    });
  })) << "player counts of other loops' rooms did not reach the lobby";

  // A room that empties leaves the list of every loop.
  masters[0]->client.Disconnect();
  TestClient& j0 = *joiners[0];
  j0.client.LeaveRoom();
  EXPECT_TRUE(Until([&] { return watcher.Listed(ids[0]) == nullptr; }));
  // While in a room this client had no need of the lobby. After leaving it must be given the list
  // again, including rooms that other loops hold.
  EXPECT_TRUE(Until([&] { return j0.Listed(ids[1]) != nullptr; }))
      << "a client back in the lobby of another loop";
}

// Four members send numbered calls at the same time, and each receiver checks that every sender's
// numbers come without a gap. Then the master leaves, and the same room is used to check who
// succeeds it.
TEST_P(RoomsLoopsTest, CallsKeepTheirOrderPerSenderAndTheMasterPassesOnWhenMembersComeFromOtherLoops) {
  TestClient& master = Connect("master");
  const std::string id = Host(master);
  std::vector<TestClient*> guests;
  for (const char* name : {"g1", "g2", "g3"}) {
    guests.push_back(&Connect(name));
    ASSERT_TRUE(Join(*guests.back(), id)) << name;
  }
  // Calls reach only those who are in the room when they are sent. Starting before all four are in
  // would leave the totals below short.
  ASSERT_TRUE(Until([&] {
    return master.client.CurrentRoom()->players.size() == 4 && guests[0]->Saw("player-joined:g3");
  }));

  constexpr int CALLS = 150;
  for (int n = 0; n < CALLS; ++n) {
    // The master sends integers to All and the guests send bytes to Others. Each sender uses a
    // single call name, so its numbers form one series from 0 to 149.
    master.client.SendCall("OnMsgCounting", CallTarget::All, int32_t{n});
    for (TestClient* g : guests) g->client.SendCall("OnMsgSkins", CallTarget::Others, Numbered(n));
    // Pauses after rounds 19, 39 and so on up to 139, seven times in all, so that the burst
    // doesn't run into the server's limit.
    if (n % 20 == 19) Settle(20);  // within the rate limit
  }
  std::vector<TestClient*> everyone = guests;
  everyone.push_back(&master);
  ASSERT_TRUE(Until(
      [&] {
        return std::all_of(everyone.begin(), everyone.end(), [&](TestClient* t) {
          // Others leaves out the sender, so a guest receives from two guests (300 calls) and the
          // master from three (450). The counting calls are only awaited at the guests.
          return t->CallsNamed("OnMsgSkins") == (t == &master ? 3u : 2u) * CALLS &&
                 (t == &master || t->CallsNamed("OnMsgCounting") == static_cast<size_t>(CALLS));
        });
      },
      8000))
      << "not every call arrived";
  for (TestClient* t : everyone) {
    std::map<std::string, int> last;
    for (const auto& call : t->calls) {
      const int n = NumberOf(call.argument);
      // A sender seen for the first time starts at -1, so its first call must carry 0. After 0 and
      // 1, a 3 fails against the expected 2; a repeated or swapped call fails in the same way.
      auto [it, fresh] = last.try_emplace(call.sender, -1);
      EXPECT_EQ(n, it->second + 1) << t->name << " got " << call.sender << "'s calls out of order";
      // Stores the number received, not the one expected, so a single gap isn't reported again for
      // every later call.
      it->second = n;
    }
  }

  // The next in joining order takes over; the room follows the new master only.
  master.client.LeaveRoom();
  for (TestClient* g : guests) EXPECT_TRUE(Until([&] { return g->Saw("master:g1"); })) << g->name;
  // The request of g2, who is not master, goes out before that of g1, who now is. Seeing Hall
  // doesn't prove that the first was refused, which is why the change-failed event is awaited
  // separately.
  guests[1]->client.SetRoomProperties({{"MapName", "Refused"}});
  guests[0]->client.SetRoomProperties({{"MapName", "Hall"}});
  for (TestClient* g : guests) {
    EXPECT_TRUE(Until([&] { return g->client.CurrentRoom()->properties.at("MapName") == "Hall"; }))
        << g->name;
  }
  EXPECT_TRUE(Until([&] { return guests[1]->SawPrefix("change-failed"); }));
  EXPECT_TRUE(Until([&] { return master.Listed(id) && master.Listed(id)->playerCount == 3; }));
}

TEST_P(RoomsLoopsTest, RefusalsRandomJoinsAndASecondHandOverAcrossLoops) {
  TestClient& a = Connect("a");
  // With a limit of 1 the host alone fills the room.
  const std::string full = Host(a, {{"MapName", "Small"}}, 1);
  TestClient& b = Connect("b");
  const std::string closed = Host(b, {{"MapName", "Shut"}});
  b.client.SetRoomFlags(false, true);
  ASSERT_TRUE(Until([&] { return !b.client.CurrentRoom()->isOpen; }));
  TestClient& c = Connect("c");
  const std::string open = Host(c, {{"MapName", "Hall"}});

  TestClient& x = Connect("x");
  EXPECT_FALSE(Join(x, full));
  EXPECT_TRUE(x.Saw("join-failed:room full"));
  x.events.clear();
  EXPECT_FALSE(Join(x, closed));
  EXPECT_TRUE(x.Saw("join-failed:room closed"));
  // The only room with this map is full, so a random join must pass it over and report that
  // nothing fits.
  x.client.JoinRandomRoom({{"MapName", "Small"}});
  EXPECT_TRUE(Until([&] { return x.Saw("random-failed:no matching room"); }));
  EXPECT_TRUE(x.client.IsConnected() && x.client.CurrentRoom() == nullptr);

  x.client.JoinRandomRoom({{"MapName", "Hall"}});
  ASSERT_TRUE(Until([&] { return x.client.CurrentRoom() != nullptr; }));
  EXPECT_EQ(x.client.CurrentRoom()->id, open);

  // Out again and into a room of yet another loop: the session moves on from where it was.
  TestClient& d = Connect("d");
  const std::string other = Host(d, {{"MapName", "Castle"}});
  x.client.LeaveRoom();
  // The leave must be confirmed first, because a join from someone still in a room is refused.
  ASSERT_TRUE(Until([&] { return x.Saw("left-room"); }));
  x.events.clear();
  ASSERT_TRUE(Join(x, other));
  // One call in each direction: the new room's loop must both read from the moved session and
  // write to it.
  x.client.SendCall("OnMsgSkins", CallTarget::Others, Numbered(7));
  EXPECT_TRUE(Until([&] { return d.CallsNamed("OnMsgSkins") == 1; }));
  d.client.SendCall("OnMsgCounting", CallTarget::All, int32_t{8});
  EXPECT_TRUE(Until([&] { return x.CallsNamed("OnMsgCounting") == 1; }));
  // The first room has to notice the departure too, though the session is served elsewhere by now.
  EXPECT_TRUE(Until([&] { return c.Saw("player-left:x"); }));

  // A session held by another loop still goes when its connection does.
  x.client.Disconnect();
  EXPECT_TRUE(Until([&] { return d.Saw("player-left:x"); }));
}

TEST_P(RoomsLoopsTest, MessagesRightBehindAJoinAcrossLoopsAreNotLostOnTheWay) {
  TestClient& a = Connect("a");
  const std::string first = Host(a);
  TestClient& b = Connect("b");
  const std::string second = Host(b);
  // Alternates which room is asked for first, so that the hand-over is tried towards both rooms.
  for (int i = 0; i < 4; ++i) {
    TestClient& x = Connect("x" + std::to_string(i));
    // Sent back to back: the second reaches the server while the first moves the client to its loop.
    x.client.JoinRoom(i % 2 == 0 ? first : second, "");
    // The first request must win and the second must be answered with a refusal. A message lost
    // during the move would show as a missing join-failed event.
    x.client.JoinRoom(i % 2 == 0 ? second : first, "");
    EXPECT_TRUE(Until([&] {
      return x.client.CurrentRoom() != nullptr && x.Saw("join-failed:already in a room");
    })) << x.name;
    ASSERT_NE(x.client.CurrentRoom(), nullptr) << x.name;
    EXPECT_EQ(x.client.CurrentRoom()->id, i % 2 == 0 ? first : second) << x.name;
  }
}

TEST_P(RoomsLoopsTest, ConnectionCapsCountEveryLoop) {
  // Starts the server again with a cap of two connections per address, in place of the one from
  // SetUp.
  StartServer({"--threads", std::to_string(LOOPS), "--max-per-address", "2"});
  Connect("one");
  Connect("two");
  TestClient& three = Add("three");
  EXPECT_TRUE(three.client.Connect("127.0.0.1", Port(), VERSION, "three"));
  // The result is ignored on purpose: either answer ends the wait, and the check below decides.
  Until([&] { return three.client.IsConnected() || three.SawPrefix("connect-failed"); });
  EXPECT_FALSE(three.client.IsConnected()) << "each loop let the address have its own share";
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomsLoopsTest,
                         ::testing::Values(RoomsTransport::Tcp, RoomsTransport::Udp), TransportName);

}  // namespace
