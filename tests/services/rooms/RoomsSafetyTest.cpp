// Hostile clients are cut off while everyone else carries on.
#include "RoomsTestFixture.h"
#include "engine/net/RoomsLink.h"

namespace {

using engine::RoomsLink;
namespace rooms = engine::rooms;

class RoomsSafetyTest : public RoomsTest {
 protected:
  // The limit is 64 KiB, so the 100 KiB body of the oversize case is well past it.
  void SetUp() override { StartServer({"--max-message", "65536"}); }

  // A raw connection that has said hello; returns it connected.
  std::unique_ptr<RoomsLink> RawLink() {
    // Hello is queued before Start, so it precedes whatever the caller sends. Nothing here waits
    // for a Welcome, so callers learn of a refusal only from the link's events.
    auto link = RoomsLink::Create(GetParam());
    link->Send(rooms::Hello{rooms::PROTOCOL_REVISION, VERSION, "mallory"});
    link->Start("127.0.0.1", Port());
    return link;
  }

  // Waits for the link to be closed by the server; gives the kick reason (or the close reason).
  std::string WaitForCut(RoomsLink& link, int timeoutMs = 5000) {
    // Kept outside the polled lambda because the Kicked message and the close may arrive in
    // different polls. Only a Kicked message sets it, so a link that closes without one, or is
    // still open at the timeout, gives an empty string.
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
};

TEST_P(RoomsSafetyTest, FloodingOversizeAndMalformedClientsAreCutOffWhileTheRoomCarriesOn) {
  TestClient& master = Connect("master");
  TestClient& guest = Connect("guest");
  const std::string id = Host(master);
  ASSERT_TRUE(Join(guest, id));

  struct Case {
    std::string what;
    std::function<void(RoomsLink&)> misbehave;
    std::string reason;
  };
  // Each case breaks one rule and names the exact kick reason it must get, so a client cut off for
  // some other cause fails the test.
  const std::vector<Case> cases = {
      {"flood",
       [](RoomsLink& link) {
         for (int i = 0; i < 3000; ++i) link.Send(rooms::Ping{static_cast<uint64_t>(i)});
       },
       "sending too fast"},
      {"oversize", [](RoomsLink& link) { link.SendBody(std::vector<uint8_t>(100 * 1024, 2)); },
       "message too large"},
      {"malformed",
       [](RoomsLink& link) {
         link.SendBody({0xee, 1, 2, 3});
       },
       "malformed message"},
      {"truncated",
       [](RoomsLink& link) {
         link.SendBody({4, 5, 0, 0, 0});
       },
       "malformed message"},
      {"server record", [](RoomsLink& link) { link.Send(rooms::Kicked{"you"}); }, "unexpected message"},
  };
  for (const Case& test : cases) {
    // A fresh link for each case, since the server has closed the one before.
    auto link = RawLink();
    // The join is sent ahead of the misbehaviour, so the server has to deal with an intruder that
    // is entering the room the others are using.
    link->Send(rooms::JoinRoom{id, ""});
    test.misbehave(*link);
    EXPECT_EQ(WaitForCut(*link), test.reason) << test.what;
    link->Close();
  }
  // The others never noticed anything but the intruder coming and going.
  guest.calls.clear();
  // A call from master that reaches guest shows the room still relays after all the cuts; the
  // calls were cleared so that only this one counts.
  master.client.SendCall("OnMsgCounting", CallTarget::All, int32_t{1});
  EXPECT_TRUE(Until([&] { return guest.CallsNamed("OnMsgCounting") == 1; }));
  EXPECT_TRUE(master.client.IsConnected() && guest.client.IsConnected());
  // The list must be back to the first two players, so no intruder may linger as a member.
  EXPECT_EQ(master.client.CurrentRoom()->players, (std::vector<std::string>{"master", "guest"}));
}

TEST_P(RoomsSafetyTest, OnlyHelloPingAndRegionsComeBeforeHello) {
  auto link = RoomsLink::Create(GetParam());
  // Queued with no Hello before it, so this is the first record the server gets on the connection.
  link->Send(rooms::CreateRoom{});
  link->Start("127.0.0.1", Port());
  EXPECT_EQ(WaitForCut(*link), "hello first");
}

TEST_P(RoomsSafetyTest, RoomSizesAndPropertiesAreCapped) {
  TestClient& c = Connect("c");
  RoomsClient::RoomOptions tooMany = Options({});
  // Each option set breaks one cap: 17 properties, a value of 300 characters, a size of 33 and a
  // size of 0.
  for (int i = 0; i < 17; ++i) tooMany.properties["k" + std::to_string(i)] = "v";
  RoomsClient::RoomOptions tooLong = Options({{"RoomName", std::string(300, 'x')}});
  RoomsClient::RoomOptions tooBig = Options({}, 33);
  RoomsClient::RoomOptions empty = Options({}, 0);
  for (const auto* o : {&tooMany, &tooLong, &tooBig, &empty}) {
    // Without this, the failure of the previous request would satisfy the wait below.
    c.events.clear();
    c.client.CreateRoom(*o);
    EXPECT_TRUE(Until([&] { return c.SawPrefix("create-failed"); }));
  }
  // A refused create leaves the client without a room but still connected.
  EXPECT_EQ(c.client.CurrentRoom(), nullptr);
  EXPECT_TRUE(c.client.IsConnected());
}

TEST_P(RoomsSafetyTest, AClosedConnectionLeavesItsRoomAtOnce) {
  TestClient& master = Connect("master");
  const std::string id = Host(master);
  auto link = RawLink();
  link->Send(rooms::JoinRoom{id, ""});
  // The join must be seen first, or the departure below would have nothing to report.
  ASSERT_TRUE(Until([&] { return master.Saw("player-joined:mallory"); }));
  link.reset();  // closes gracefully: the server must see it go at once
  // The short wait is the point: a server that noticed the loss only through a longer idle timeout
  // would fail here.
  EXPECT_TRUE(Until([&] { return master.Saw("player-left:mallory"); }, 1500));
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomsSafetyTest,
                         ::testing::Values(RoomsTransport::Tcp, RoomsTransport::Udp), TransportName);

}  // namespace
