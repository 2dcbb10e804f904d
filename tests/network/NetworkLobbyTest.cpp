/*
 * Runs the lobby and room routines against a real server process: measuring pings, connecting to a
 * region, listing and paging rooms, creating and joining them, and losing the connection. `Run`
 * drives a routine to its end, `Until` waits for a state that arrives over the network, and `seen`
 * records what the front end was told. Guests are further clients that host or join rooms beside
 * the one under test. Since a routine also ends normally after a failure, outcomes are read from
 * `seen`, the flags and the current room.
 */
#include <csignal>
#include <cstdio>
#include <set>

#include "NetworkServiceFixture.h"
#include "tests/services/rooms/RoomFiller.h"

namespace {

TEST_F(NetworkServiceTest, PingRefreshStoresMeasuredPingsAndEndsDisconnectedWithoutNotice) {
  // Both regions start with made-up values, so the checks can tell a new result from an old one.
  // The 9 for jp must give way to -1.
  NetworkGlobal::FindRegion(CloudRegionCode::eu)->ping->Value(5);
  NetworkGlobal::FindRegion(CloudRegionCode::jp)->ping->Value(9);
  ASSERT_TRUE(Run(Component<NetworkGlobal>()->DoRefreshServerPings()));

  const int eu = NetworkGlobal::FindRegion(CloudRegionCode::eu)->ping->Value();
  EXPECT_GE(eu, 0);
  EXPECT_LT(eu, 500);
  EXPECT_EQ(NetworkGlobal::FindRegion(CloudRegionCode::us)->ping->Value(), -1);  // nothing answers there
  EXPECT_EQ(NetworkGlobal::FindRegion(CloudRegionCode::jp)->ping->Value(), -1);  // the directory lacks it
  EXPECT_TRUE(Saw("row:jp:-1"));
  EXPECT_TRUE(Saw("row:eu:" + std::to_string(eu)));
  // The blocking panel must go last, after the rows have been updated.
  EXPECT_EQ(seen.back(), "hide-blocking");
  // The stored value is the one that travels with the settings.
  EXPECT_NE(VEStorage::SaveUserData()["ints"].find("Ping_eu\t" + std::to_string(eu) + "\n"),
            std::string::npos);
  // A late disconnect call would arrive after the routine has ended, so some time passes before
  // its absence is checked.
  Settle();
  EXPECT_FALSE(NetworkLobby::isConnected());
  EXPECT_TRUE(handler->calls.empty()) << "nothing was connected to be lost";
  EXPECT_FALSE(Saw("error-sound"));
}

TEST_F(NetworkServiceTest, RegionConnectFailsWithPopupThenTheNextConnectStartsClean) {
  // Both causes must look the same to the player: an error sound, the blocking panel hidden, and a
  // popup with the region's name.
  for (CloudRegionCode failing :
       {CloudRegionCode::us, CloudRegionCode::jp}) {  // refused; not in the directory
    seen.clear();
    NetworkRegionData* region = NetworkGlobal::FindRegion(failing);
    ASSERT_TRUE(Run(Component<NetworkLobby>()->DoConnectingRegion(region)));
    EXPECT_EQ(seen, (std::vector<std::string>{"error-sound", "hide-blocking",
                                              "popup:Connect to server [" + *region->name + "] failed."}));
    EXPECT_FALSE(NetworkLobby::isConnected());
  }
  seen.clear();
  ASSERT_TRUE(ConnectEu());
  // The failures above set this flag, and the new attempt must clear it or the connection would
  // count as failed.
  EXPECT_FALSE(NetworkLobby::connectedFailed());
  EXPECT_EQ(seen, std::vector<std::string>{"rooms-screen"});
  EXPECT_EQ(NetworksManager::service().PlayerName(), "device0identify");
}

TEST_F(NetworkServiceTest, RegionConnectFollowsTheStoredTransport) {
  // The transport is stored before connecting, as the connection is set up from the stored value.
  NetworksManager::SetTransport("UDP");
  ASSERT_TRUE(ConnectEu());
  EXPECT_EQ(NetworksManager::service().Transport(), engine::RoomsTransport::Udp);
}

TEST_F(NetworkServiceTest, LobbyListFiltersByNameSkipsForeignRoomsAndSortsByPlayers) {
  ASSERT_TRUE(ConnectEu());
  TestClient& a = Guest("a");
  TestClient& b = Guest("b");
  TestClient& b2 = Guest("b2");
  TestClient& c = Guest("c");
  TestClient& d = Guest("d");
  const std::string small = Host(a, Settings("ROOM"));
  const std::string big = Host(b, Settings("Room 0001"));
  b2.client.JoinRoom(big);
  ASSERT_TRUE(Until([&] { return b2.client.CurrentRoom() != nullptr; }));
  NetworkRoomSettings broken = Settings("Room broken");
  auto options = NetworkRoom::RoomOptionsOf(broken);
  // "1x" starts with a digit but is not a whole number, so the mode must be refused rather than
  // read as 1.
  options.properties["GameMode"] = "1x";
  ASSERT_TRUE(c.client.CreateRoom(options));
  ASSERT_TRUE(Until([&] { return c.client.CurrentRoom() != nullptr; }));
  // The room has to be made listed by its owner; otherwise its absence from the lobby list would
  // prove nothing about the filter.
  c.client.SetRoomFlags(true, true);
  (void)d;

  // The service's own list holds three rooms, which proves that the broken one has arrived.
  // `GetRooms` then leaves it out, and is not merely waiting for it.
  ASSERT_TRUE(Until([&] { return NetworksManager::service().Rooms().size() == 3; }));
  ASSERT_TRUE(Until([&] {
    const auto rooms = NetworkLobby::GetRooms();
    // The player count may arrive later than the room itself. The size is tested first, so the
    // index is valid.
    return rooms.size() == 2 && rooms[0].playersCount == 2;
  }));
  const auto all = NetworkLobby::GetRooms("");
  ASSERT_EQ(all.size(), 2u);  // the room with a broken mode is not offered
  // The room with two players comes before the one with a single player, although it was created
  // later.
  EXPECT_EQ(all[0].id, big);
  EXPECT_EQ(all[1].id, small);
  EXPECT_EQ(all[0].name, "Room 0001");
  EXPECT_EQ(all[0].creator, "Nick");
  EXPECT_EQ(all[0].map, "SandStorm");
  EXPECT_EQ(all[0].time, 15);
  EXPECT_EQ(all[0].mode, GameMode::Flag);
  EXPECT_EQ(all[0].capacity, 6);
  EXPECT_TRUE(all[0].isOpen);
  EXPECT_EQ(all[0].password, "");

  // Matching minds the case and finds text anywhere in the name: "oo" finds "Room 0001" but not
  // "ROOM". The broken room stays out even though "Room" matches its name.
  const std::vector<std::pair<std::string, std::vector<std::string>>> filters = {
      {"oo", {big}}, {"ROOM", {small}}, {"Room", {big}}, {"none", {}}};
  for (const auto& [filter, ids] : filters) {
    std::vector<std::string> got;
    for (const auto& r : NetworkLobby::GetRooms(filter)) got.push_back(r.id);
    EXPECT_EQ(got, ids) << filter;
  }
}

TEST_F(NetworkServiceTest, MoreRoomsThanAPageArePagedAndFilteredByTheServer) {
  ASSERT_TRUE(ConnectEu());
  RoomFiller filler(server->tcpPort, NetworksManager::NETWORK_VERSION);
  ASSERT_TRUE(filler.Fill(
      45,
      [](int n) {
        char name[32];
        // The zero padding matters for the filter below: "Room 01" does not contain "Room 1", so
        // just 10 to 19 match.
        std::snprintf(name, sizeof name, "Room %02d", n);
        return engine::rooms::RoomProperties{{"RoomName", name},
                                             {"CreatedBy", "Nick"},
                                             {"MapName", "Hall"},
                                             {"RoundTime", "15"},
                                             {"GameMode", "0"}};
      },
      std::chrono::seconds(20)));
  // `RoomsCount` gives the total on the server, not the number of rooms on the page held.
  ASSERT_TRUE(Until([&] { return NetworkLobby::RoomsCount() == 45; }));
  EXPECT_EQ(NetworkLobby::GetRooms().size(), size_t{NetworkLobby::PAGE_SIZE});  // the first page

  // Ids are gathered over all pages. Sizes of 20, 20 and 5 could still hide a room listed twice
  // and another left out, while 45 different ids rule that out.
  std::set<std::string> ids;
  for (int page = 0; page < 3; ++page) {
    // The request returns before the page is there, so the page is read once `HasRoomsPage`
    // confirms it for this filter and number.
    NetworkLobby::RequestRoomsPage("", page);
    ASSERT_TRUE(Until([&] { return NetworkLobby::HasRoomsPage("", page); })) << page;
    const auto rooms = NetworkLobby::GetRoomsPage();
    EXPECT_EQ(rooms.size(), page < 2 ? 20u : 5u) << page;
    for (const auto& r : rooms) ids.insert(r.id);
  }
  EXPECT_EQ(ids.size(), 45u);

  // A filter the page held cannot answer is asked of the server; the list is empty until it answers.
  EXPECT_TRUE(NetworkLobby::GetRooms("Room 1").empty());
  std::vector<NetworkRoomData> found;
  ASSERT_TRUE(Until([&] {
    // The same call both asks the server and reads the answer, so it is repeated until rooms
    // appear.
    found = NetworkLobby::GetRooms("Room 1");
    return !found.empty();
  }));
  EXPECT_EQ(found.size(), 10u);
  // The count now follows the filter in use, no longer the 45 rooms in total.
  EXPECT_EQ(NetworkLobby::RoomsCount(), 10);
  for (const auto& r : found) EXPECT_EQ(r.name.rfind("Room 1", 0), 0u) << r.name;
  // That page holds all of its filter, so a narrower one is answered from it at once.
  const auto narrower = NetworkLobby::GetRooms("Room 13");
  ASSERT_EQ(narrower.size(), 1u);
  EXPECT_EQ(narrower[0].name, "Room 13");
  EXPECT_EQ(filler.Lost(), 0);
}

TEST_F(NetworkServiceTest, CreatedRoomCarriesItsPropertiesAndIsJoinedWithItsPasswordOnly) {
  ASSERT_TRUE(ConnectEu());
  // The name, the password and the other settings travel as room properties, which the guest reads
  // back further down.
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoCreatingRoom(Settings("Secret", "Open Sesame"))));
  EXPECT_EQ(seen.back(), "enter-game");
  ASSERT_TRUE(NetworkRoom::room.has_value());
  EXPECT_EQ(NetworkRoom::room->name, "Secret");
  EXPECT_EQ(NetworkRoom::room->time, 15);
  EXPECT_EQ(NetworkRoom::room->mode, GameMode::Flag);
  EXPECT_EQ(NetworkRoom::room->capacity, 6);
  // Dispatch is still paused when the routine ends, and the test has to resume it itself before
  // the room goes on.
  EXPECT_TRUE(NetworksManager::service().IsDispatchPaused());
  const std::string id = NetworkRoom::room->id;

  TestClient& guest = Guest("guest");
  Settle();
  EXPECT_EQ(guest.Listed(id), nullptr) << "a new room stays hidden until its master opens it";
  NetworksManager::service().ResumeDispatch();
  NetworksManager::service().SetRoomFlags(true, true);
  ASSERT_TRUE(Until([&] { return guest.Listed(id) != nullptr; }));
  const auto* listed = guest.Listed(id);
  EXPECT_EQ(listed->properties.at("RoomName"), "Secret");
  EXPECT_EQ(listed->properties.at("CreatedBy"), "Nick");
  EXPECT_EQ(listed->properties.at("RoundTime"), "15");
  EXPECT_EQ(listed->properties.at("GameMode"), "1");
  // The listed property shows others that a password is set, but must not contain its text.
  const std::string shown = listed->properties.at("Password");
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(shown.find("Sesame"), std::string::npos);

  // The random join asks for rooms whose password property is empty, which this room's is not.
  guest.client.JoinRandomRoom({{"Password", ""}});
  EXPECT_TRUE(Until([&] { return guest.SawPrefix("random-failed"); }))
      << "a room with a password is never random";
  // One try has no password and the other differs in case alone, so the comparison must be exact.
  for (const std::string wrong : {"", "open sesame"}) {
    // Without clearing, the failure of the previous try would satisfy the wait at once.
    guest.events.clear();
    guest.client.JoinRoom(id, wrong);
    EXPECT_TRUE(Until([&] { return guest.SawPrefix("join-failed"); })) << wrong;
  }
  guest.client.JoinRoom(id, "Open Sesame");
  ASSERT_TRUE(Until([&] { return guest.client.CurrentRoom() != nullptr; }));
  // The password has been sent several times by now, and the server's log must not hold it.
  EXPECT_EQ(server->Log().find("Sesame"), std::string::npos);

  guest.client.LeaveRoom();
  EXPECT_TRUE(Until([&] { return Saw("left:guest"); }));
}

TEST_F(NetworkServiceTest, JoiningAnotherDevicesRoomByPasswordAndAtRandom) {
  ASSERT_TRUE(ConnectEu());
  TestClient& host = Guest("host");
  const std::string locked = Host(host, Settings("Locked", "pw"));
  TestClient& host2 = Guest("host2");
  const std::string open = Host(host2, Settings("Open"));
  ASSERT_TRUE(Until([&] { return NetworkLobby::GetRooms().size() == 2; }));
  // The room is kept as a copy from the list and serves both the refused and the accepted join.
  const NetworkRoomData target = NetworkLobby::GetRooms("Locked").at(0);
  EXPECT_TRUE(target.hasPassword());

  seen.clear();
  // The refusal brings back the password prompt with a message instead of the popup used for other
  // failed joins.
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRoom(target, "PW")));
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "error-sound", "hide-blocking",
                      "password:[FF5555]The password is not correct. Please input again.[-]"}));
  seen.clear();
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRoom(target, "pw")));
  EXPECT_FALSE(NetworkRoom::connectedFailed()) << "the flag of the refused join was cleared";
  EXPECT_EQ(seen, std::vector<std::string>{"enter-game"});
  EXPECT_EQ(NetworkRoom::room->id, locked);

  NetworkLobby::Disconnect();
  // The next connect waits until the handler has been told, so that the end of the old connection
  // does not mix with the new one.
  ASSERT_TRUE(Until([&] { return !handler->calls.empty(); }));
  seen.clear();
  ASSERT_TRUE(ConnectEu());
  ASSERT_TRUE(Until([&] { return NetworkLobby::GetRooms().size() == 2; }));
  // Two rooms are listed but one has a password, so the random join can end in just one of them.
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRandomRoom()));
  EXPECT_EQ(seen.back(), "enter-game");
  EXPECT_EQ(NetworkRoom::room->id, open);
}

TEST_F(NetworkServiceTest, FailedJoinsShowTheirPopupsAndKeepTheLobby) {
  ASSERT_TRUE(ConnectEu());
  // An id unknown to the server stands for a room that closed after it was listed. The popup takes
  // the name from the data passed in.
  NetworkRoomData gone;
  gone.id = "no-such-room";
  gone.name = "Gone";
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRoom(gone)));
  EXPECT_EQ(seen.back(), "popup:Join room <Gone> failed.");
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoJoiningRandomRoom()));  // no room at all
  EXPECT_EQ(seen.back(), "popup:Join random game room failed.");
  // A failed join must not cost the player the connection, so another room can be tried right
  // away.
  EXPECT_TRUE(NetworkLobby::isConnected());
}

TEST_F(NetworkServiceTest, DisconnectionsReachTheSceneHandlerMarkedByWhoAskedAndRoomIsKept) {
  ASSERT_TRUE(ConnectEu());
  ASSERT_TRUE(Run(Component<NetworkRoom>()->DoCreatingRoom(Settings("Mine"))));
  NetworkLobby::Disconnect();
  ASSERT_TRUE(Until([&] { return handler->calls.size() == 1; }));
  // The handler records true when the player asked for the disconnection and false when the
  // connection was lost.
  EXPECT_TRUE(handler->calls[0]);
  {
    // The log lines are shared under this mutex, and the block releases it before the test goes on
    // to wait again.
    std::lock_guard lock(logMutex);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "Disconnected from the server."), logLines.end());
  }
  EXPECT_EQ(NetworkRoom::room->map, "SandStorm");  // the last room outlives the disconnection

  ASSERT_TRUE(ConnectEu());
  // The mark of the first, wanted disconnection must be gone after connecting again, or the loss
  // below would be reported as the player's choice.
  EXPECT_FALSE(NetworkLobby::disconnectByPlayer());
  server->Signal(SIGKILL);  // the connection is lost, not asked for
  ASSERT_TRUE(Until([&] { return handler->calls.size() == 2; }, 10000));
  EXPECT_FALSE(handler->calls[1]);
  EXPECT_FALSE(NetworkLobby::isConnected());
}

}  // namespace
