// Lobby list, room creation and the ways of joining, against the real server.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "RoomsTestFixture.h"

namespace {

// Follows one room from creation to removal through three clients: a watcher who stays in the
// lobby, the master, and a guest who joins. Each block starts from the state the one before it
// left, so the blocks can't be reordered.
TEST_P(RoomsTest, LobbyListsOnlyVisibleRoomsWithTheirListedPropertiesAndFollowsChanges) {
  TestClient& watcher = Connect("watcher");
  TestClient& master = Connect("master");
  RoomsClient::RoomOptions options = Options({{"RoomName", "Room 0001"}, {"MapName", "SandStorm"}}, 4);
  // Added after Options() has run, so it is a property the room holds but the lobby must not show.
  // The listing compared further down has no Secret, while the guest inside the room can read it.
  options.properties["Secret"] = "not listed";
  ASSERT_TRUE(master.client.CreateRoom(options));
  ASSERT_TRUE(Until([&] { return master.client.CurrentRoom() != nullptr; }));
  const RoomsClient::Room& room = *master.client.CurrentRoom();
  EXPECT_FALSE(room.isOpen);  // closed and hidden until its master says otherwise
  EXPECT_FALSE(room.isVisible);
  EXPECT_EQ(room.master, "master");
  EXPECT_EQ(room.players, std::vector<std::string>{"master"});
  // A copy, because the id is still needed after the master has disconnected, when a reference
  // into its current room can't be relied on.
  const std::string id = room.id;
  // Until can't prove an absence: the room is already unlisted, so it would succeed at once.
  // Letting time pass first gives a wrongly sent listing the chance to arrive.
  Settle();
  EXPECT_EQ(watcher.Listed(id), nullptr);
  EXPECT_FALSE(Join(watcher, id)) << "a closed room was joined";

  master.client.SetRoomFlags(true, true);
  ASSERT_TRUE(Until([&] { return watcher.Listed(id) != nullptr; }));
  const auto* listed = watcher.Listed(id);
  EXPECT_TRUE(listed->isOpen);
  EXPECT_EQ(listed->maxPlayers, 4);
  EXPECT_EQ(listed->playerCount, 1);
  // The whole map is compared, so a leaked extra key fails as surely as a missing one. Password is
  // among the listed keys although the test passed none.
  EXPECT_EQ(listed->properties,
            (RoomProperties{{"MapName", "SandStorm"}, {"Password", ""}, {"RoomName", "Room 0001"}}));

  TestClient& guest = Connect("guest");
  ASSERT_TRUE(Join(guest, id));
  EXPECT_EQ(guest.client.CurrentRoom()->players, (std::vector<std::string>{"master", "guest"}));
  EXPECT_EQ(guest.client.CurrentRoom()->properties.at("Secret"), "not listed");  // members see every property
  // Listed is asked again on every poll and tested for null before use, since the entry may change
  // or vanish between two looks. The pointer taken above is not reused once the room has changed.
  EXPECT_TRUE(Until([&] { return watcher.Listed(id) && watcher.Listed(id)->playerCount == 2; }));
  EXPECT_TRUE(Until([&] { return master.Saw("player-joined:guest"); }));

  master.client.SetRoomProperties({{"MapName", "Hall"}});
  EXPECT_TRUE(
      Until([&] { return watcher.Listed(id) && watcher.Listed(id)->properties.at("MapName") == "Hall"; }));
  EXPECT_TRUE(Until([&] { return guest.client.CurrentRoom()->properties.at("MapName") == "Hall"; }));

  // Empty rooms go away.
  guest.client.LeaveRoom();
  // The two members go by different ways, one leaving and one dropping its connection. Both must
  // count as departures, or the room would stay in the watcher's list.
  master.client.Disconnect();
  EXPECT_TRUE(Until([&] { return guest.Saw("left-room") && watcher.Listed(id) == nullptr; }));
  EXPECT_TRUE(guest.client.IsConnected() && guest.client.CurrentRoom() == nullptr);  // back in the lobby
  EXPECT_TRUE(master.Saw("disconnected:disconnected by the player"));
}

TEST_P(RoomsTest, OnlyTheMasterChangesTheRoom) {
  TestClient& master = Connect("master");
  TestClient& guest = Connect("guest");
  const std::string id = Host(master);
  ASSERT_TRUE(Join(guest, id));
  guest.client.SetRoomFlags(false, false);
  guest.client.SetRoomProperties({{"MapName", "Elsewhere"}});
  // rfind with position 0 only matches at the start, so this counts events that begin with
  // change-failed. One is due for the flags and one for the properties; having both also shows
  // that the server has dealt with both requests before the master's copy is checked.
  EXPECT_TRUE(Until([&] {
    return std::count_if(guest.events.begin(), guest.events.end(),
                         [](const std::string& e) { return e.rfind("change-failed", 0) == 0; }) == 2;
  }));
  EXPECT_TRUE(master.client.CurrentRoom()->isOpen);
  EXPECT_EQ(master.client.CurrentRoom()->properties.at("MapName"), "SandStorm");
}

// Sets up one full, one closed and one open room, then sends one joiner per reason for refusal.
// The last join shows that the open room still takes a player with a free name.
TEST_P(RoomsTest, JoinByIdIsRefusedForClosedFullGoneOrOtherVersionRoomsAndTakenNames) {
  TestClient& a = Connect("a");
  // The limit of 2 is reached by a, who hosts, and b, who joins.
  const std::string full = Host(a, {{"MapName", "SandStorm"}}, 2);
  TestClient& b = Connect("b");
  ASSERT_TRUE(Join(b, full));

  TestClient& c = Connect("c");
  const std::string closed = Host(c);
  // The first flag is open and the second visible, so this room is shut but not hidden. The wait
  // below makes sure the change has taken effect before anyone tries to join.
  c.client.SetRoomFlags(false, true);
  ASSERT_TRUE(Until([&] { return !c.client.CurrentRoom()->isOpen; }));

  TestClient& d = Connect("d");
  const std::string open = Host(d);

  struct Case {
    std::string joiner;
    std::string version;
    std::string room;
    std::string reason;
  };
  // The client of another version gets the same answer as one asking for an id that doesn't exist.
  // The second client called d connects without trouble, because names only have to differ within
  // a room, and is refused when it joins the room the first d hosts.
  const std::vector<Case> cases = {
      {"e", VERSION, full, "room full"},
      {"f", VERSION, closed, "room closed"},
      {"g", VERSION, "0123456789ab", "no such room"},
      {"h", "QDM0.9", open, "no such room"},  // versions never meet
      {"d", VERSION, open, "name taken in room"},
  };
  for (const Case& test : cases) {
    TestClient& joiner = Connect(test.joiner, test.version);
    EXPECT_FALSE(Join(joiner, test.room)) << test.reason;
    EXPECT_TRUE(joiner.Saw("join-failed:" + test.reason)) << test.reason;
    EXPECT_TRUE(joiner.client.IsConnected()) << "a refused join stays in the lobby";
  }
  TestClient& late = Connect("late");
  EXPECT_TRUE(Join(late, open));
}

// Hosts three open rooms, one of them with a password, and one that is never opened, then checks
// which of them a random join may pick.
TEST_P(RoomsTest, RandomJoinPicksAnOpenVisibleRoomWhoseExpectedPropertiesMatch) {
  TestClient& m1 = Connect("m1");
  const std::string sand = Host(m1, {{"MapName", "SandStorm"}});
  TestClient& m2 = Connect("m2");
  const std::string hall = Host(m2, {{"MapName", "Hall"}});
  TestClient& m3 = Connect("m3");
  Host(m3, {{"MapName", "Castle"}}, 8, "secret");
  TestClient& m4 = Connect("m4");
  ASSERT_TRUE(m4.client.CreateRoom(Options({{"MapName", "Hidden"}})));  // stays closed and hidden
  ASSERT_TRUE(Until([&] { return m4.client.CurrentRoom() != nullptr; }));

  struct Case {
    RoomProperties expected;
    std::string room;  // empty: no room fits
  };
  // Every expected pair must match, so the Hall room drops out once a GameMode it doesn't have is
  // asked for too. The Castle room can't be reached even by asking for the "*" that stands for its
  // password in the listing.
  const std::vector<Case> cases = {
      {{{"MapName", "Hall"}, {"Password", ""}}, hall},
      {{{"MapName", "SandStorm"}}, sand},
      {{{"MapName", "Castle"}}, ""},  // has a password
      {{{"MapName", "Castle"}, {"Password", "*"}}, ""},
      {{{"MapName", "Hidden"}}, ""},
      {{{"MapName", "Hall"}, {"GameMode", "1"}}, ""},
  };
  int n = 0;
  for (const Case& test : cases) {
    // A new client for each case, since one that got into a room stays there and could not try
    // again.
    TestClient& joiner = Connect("r" + std::to_string(n++));
    joiner.client.JoinRandomRoom(test.expected);
    // Waits for either outcome, so that a wrong one is reported by the checks below and not as a
    // timeout.
    ASSERT_TRUE(
        Until([&] { return joiner.client.CurrentRoom() != nullptr || joiner.SawPrefix("random-failed"); }));
    if (test.room.empty()) {
      EXPECT_EQ(joiner.client.CurrentRoom(), nullptr) << joiner.name;
    } else {
      ASSERT_NE(joiner.client.CurrentRoom(), nullptr) << joiner.name;
      EXPECT_EQ(joiner.client.CurrentRoom()->id, test.room);
    }
  }
}

TEST_P(RoomsTest, PasswordIsCheckedByTheServerAndNeverListedOrLogged) {
  TestClient& master = Connect("master");
  const std::string id = Host(master, {{"MapName", "SandStorm"}}, 8, "Open Sesame");
  TestClient& guest = Connect("guest");
  ASSERT_TRUE(Until([&] { return guest.Listed(id) != nullptr; }));
  EXPECT_EQ(guest.Listed(id)->properties.at("Password"), "*");  // only that there is one
  EXPECT_EQ(master.client.CurrentRoom()->properties.at("Password"), "*");

  // The comparison must be exact: a change of case or a trailing space is enough to be refused.
  for (const std::string wrong : {"", "open sesame", "Open Sesame "}) {
    // Without this, the refusal of the previous round would satisfy Saw for the next one.
    guest.events.clear();
    EXPECT_FALSE(Join(guest, id, wrong)) << "joined with '" << wrong << "'";
    EXPECT_TRUE(guest.Saw("join-failed:wrong password"));
  }
  guest.events.clear();
  EXPECT_TRUE(Join(guest, id, "Open Sesame"));
  // Searched last, when refused and accepted attempts have both had their chance to be logged. The
  // fragment also catches the variant with the trailing space.
  EXPECT_EQ(server->Log().find("Sesame"), std::string::npos);
}

TEST_P(RoomsTest, ConnectAnswersRoundTripAndRegionList) {
  TestClient& c = Connect("pinger");
  EXPECT_EQ(c.client.Region(), "eu");
  // The value is negative until a first round trip has been measured, hence the wait before the
  // upper bound is checked.
  EXPECT_TRUE(Until([&] { return c.client.RoundTripMs() >= 0; }, 3000));
  EXPECT_LT(c.client.RoundTripMs(), 500);
}

TEST_P(RoomsTest, AServerThatFallsSilentIsNoticedAsALostConnection) {
  // Add gives a client that is not connected yet, so the short timeouts are in place before the
  // connection starts.
  TestClient& c = Add("c");
  c.client.SetTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(1500));
  ASSERT_TRUE(c.client.Connect("127.0.0.1", Port(), VERSION, "c"));
  ASSERT_TRUE(Until([&] { return c.client.IsConnected(); }));
  server->Signal(SIGSTOP);  // the process stays, the socket stays open, nothing answers
  // The wait is longer than both timeouts. This is an EXPECT so that a failure still reaches the
  // SIGCONT below and doesn't leave the server stopped.
  EXPECT_TRUE(Until([&] { return c.Saw("disconnected:connection timed out"); }, 5000));
  server->Signal(SIGCONT);
  EXPECT_FALSE(c.client.IsConnected());
}

TEST_P(RoomsTest, PingsAreMeasuredPerRegionAndASilentRegionReportsMinusOne) {
  TestClient& c = Add("pinger");
  const std::vector<engine::rooms::RegionEntry> regions = {
      {"eu", "127.0.0.1", server->tcpPort, server->udpPort},
      {"us", "127.0.0.1", 1, 1},  // nothing listens there
  };
  ASSERT_TRUE(c.client.MeasurePings(regions));
  EXPECT_FALSE(c.client.MeasurePings(regions)) << "one measurement at a time";
  // One event reports all regions together, so the silent one holds it back until it is given up;
  // the longer wait allows for that.
  ASSERT_TRUE(Until([&] { return c.Saw("pings"); }, 6000));
  EXPECT_GE(c.pings.at("eu"), 0);
  EXPECT_LT(c.pings.at("eu"), 500);
  EXPECT_EQ(c.pings.at("us"), -1);
}

TEST_P(RoomsTest, DirectoryModeListsRegionsAndRefusesRooms) {
  // The process id keeps test runs going on at the same time from sharing the file.
  const std::string path = "/tmp/rooms-regions-" + std::to_string(getpid());
  {
    // The inner scope closes the stream, which flushes the text to disk before the server starts
    // and reads it.
    std::ofstream out(path);
    out << "# code host tcp udp\neu 127.0.0.1 5055 5055\nus 127.0.0.1 5056 5057\n";
  }
  StartServer({"--directory", "--regions", path});
  // The file goes as soon as StartServer returns, so the server must have read it by then and
  // can't read it again later.
  std::remove(path.c_str());
  TestClient& c = Add("asker");
  ASSERT_TRUE(c.client.FetchRegions("127.0.0.1", Port()));
  ASSERT_TRUE(Until([&] { return c.regions.size() == 2; }));
  EXPECT_EQ(c.regions[1].code, "us");
  // This region has different TCP and UDP ports, so mixing up the two columns would show here.
  EXPECT_EQ(c.regions[1].udpPort, 5057);
  // True only means that the attempt has begun; the refusal comes later as an event.
  ASSERT_TRUE(c.client.Connect("127.0.0.1", Port(), VERSION, "asker"));
  EXPECT_TRUE(Until([&] { return c.SawPrefix("connect-failed"); }));
  EXPECT_FALSE(c.client.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomsTest, ::testing::Values(RoomsTransport::Tcp, RoomsTransport::Udp),
                         TransportName);

}  // namespace
