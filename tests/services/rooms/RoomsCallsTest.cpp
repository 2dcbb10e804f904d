// Remote calls, the master client and dispatch pausing, against the real server.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "RoomsTestFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Three clients in one room, with each test run once per transport. The pointers stay null until
// Fill sets them, and Receivers follows all three, so a test that skips Fill must set what it uses
// itself.
class RoomsCallsTest : public RoomsTest {
 protected:
  // master, b and c in one open room.
  void Fill() {
    master = &Connect("master");
    b = &Connect("b");
    c = &Connect("c");
    const std::string id = Host(*master);
    ASSERT_TRUE(Join(*b, id));
    ASSERT_TRUE(Join(*c, id));
    // The news of c's arrival travels to the others on their own connections, so a finished Join
    // does not mean they know. Without this wait the first calls of a test could race with the
    // join events.
    ASSERT_TRUE(Until(
        [&] { return master->client.CurrentRoom()->players.size() == 3 && b->Saw("player-joined:c"); }));
  }
  // Names come in the order master, b, c, whatever order the calls arrived in, so expected lists
  // must be written in that order. A client is named once however many such calls it got.
  std::vector<std::string> Receivers(const std::string& callName) {
    std::vector<std::string> names;
    for (TestClient* t : {master, b, c}) {
      if (t->CallsNamed(callName) > 0) names.push_back(t->name);
    }
    return names;
  }
  TestClient* master = nullptr;
  TestClient* b = nullptr;
  TestClient* c = nullptr;
};

TEST_P(RoomsCallsTest, EveryTargetKindReachesExactlyItsAddresseesWithTheSenderStamped) {
  Fill();
  struct Case {
    TestClient* sender;
    std::string call;
    CallTarget target;
    engine::rooms::CallArgument argument;
    std::string targetPlayer;
    std::vector<std::string> receivers;  // the sender itself runs calls for all and for itself at once
  };
  // Every case has a call name of its own, because the clients keep the calls of earlier cases and
  // Receivers looks at names alone.
  const std::vector<Case> cases = {
      {master, "OnMsgCounting", CallTarget::All, int32_t{10}, "", {"master", "b", "c"}},
      {b, "OnMsgReady", CallTarget::Others, Bytes{1, 2, 3}, "", {"master", "c"}},
      {c, "OnMsgUpdatePlayer", CallTarget::Master, Bytes{4}, "", {"master"}},
      {b, "OnMsgReadyResponse", CallTarget::Player, Bytes{5}, "c", {"c"}},
      {master, "OnMsgResponse", CallTarget::Player, int32_t{1}, "master", {"master"}},
      {master, "OnMsgStart", CallTarget::All, std::string("a\tb"), "", {"master", "b", "c"}},
  };
  for (const Case& test : cases) {
    test.sender->client.SendCall(test.call, test.target, test.argument, test.targetPlayer);
    const size_t expected = test.receivers.size();
    // Waiting for enough receivers shows that the addressees were reached; the pause after it
    // gives a copy sent to the wrong client time to turn up before the exact comparison.
    EXPECT_TRUE(Until([&] { return Receivers(test.call).size() >= expected; })) << test.call;
    Settle(100);
    EXPECT_EQ(Receivers(test.call), test.receivers) << test.call;
    for (TestClient* t : {master, b, c}) {
      for (const RoomsClient::Call& call : t->calls) {
        if (call.name != test.call) continue;
        EXPECT_EQ(call.sender, test.sender->name) << test.call;
        EXPECT_EQ(call.senderIsMaster, test.sender == master) << test.call;
        EXPECT_EQ(call.argument, test.argument) << test.call;
      }
    }
  }
}

TEST_P(RoomsCallsTest, CallsThatDoNotFitTheirNameOrComeFromANonMasterAreDropped) {
  Fill();
  // A forged master call, a wrong target kind, a wrong argument kind and an unknown name.
  b->client.SendCall("OnMsgCounting", CallTarget::All, int32_t{3});
  b->client.SendCall("OnMsgFinished", CallTarget::All, std::string("2"));
  b->client.SendCall("OnMsgResponse", CallTarget::Player, int32_t{3}, "c");
  b->client.SendCall("OnMsgReady", CallTarget::All, Bytes{1});
  b->client.SendCall("OnMsgReady", CallTarget::Others, int32_t{1});
  b->client.SendCall("OnMsgWhatever", CallTarget::Others, Bytes{1});
  b->client.SendCall("OnMsgSkins", CallTarget::Others,
                     Bytes{9});  // a fitting one, to know the rest has passed
  // Calls of one sender arrive in order, so once the last one is here, any earlier call that had
  // been let through would be here too. This saves waiting a fixed time for something that must
  // not come.
  ASSERT_TRUE(
      Until([&] { return master->CallsNamed("OnMsgSkins") == 1 && c->CallsNamed("OnMsgSkins") == 1; }));
  for (TestClient* t : {master, c}) {
    // The wait above leaves at least one call in each list, so front() has something to name when
    // the count is wrong.
    ASSERT_EQ(t->calls.size(), 1u) << t->name << " got " << t->calls.front().name;
  }
  EXPECT_TRUE(b->client.IsConnected()) << "refused calls do not cost the connection";
  EXPECT_NE(server->Log().find("refused master call OnMsgCounting from b"), std::string::npos);
}

TEST_P(RoomsCallsTest, MasterHandOverIsAnnouncedBeforeTheNewMastersCalls) {
  Fill();
  master->client.Disconnect();
  ASSERT_TRUE(Until([&] { return b->Saw("master:b") && c->Saw("master:b"); }));
  EXPECT_TRUE(b->client.IsMaster());
  // b was refused this same call name as an ordinary player in the test above; as master it may
  // send it.
  b->client.SendCall("OnMsgCounting", CallTarget::All, int32_t{9});
  ASSERT_TRUE(Until([&] { return c->CallsNamed("OnMsgCounting") == 1; }));
  // Positions in c's event list stand for the order of dispatch. std::find gives end() for a
  // missing event, so an absent player-left would compare as later than the change and fail.
  const auto left = std::find(c->events.begin(), c->events.end(), "player-left:master");
  const auto changed = std::find(c->events.begin(), c->events.end(), "master:b");
  const auto call = std::find(c->events.begin(), c->events.end(), "call:OnMsgCounting:b");
  EXPECT_LT(left, changed);
  EXPECT_LT(changed, call);
  EXPECT_TRUE(c->calls.back().senderIsMaster);
  EXPECT_EQ(c->client.CurrentRoom()->players, (std::vector<std::string>{"b", "c"}));
}

TEST_P(RoomsCallsTest, CallsFromOneSenderArriveCompleteAndInOrderUnderLoadWithLargePayloads) {
  Fill();
  constexpr int COUNT = 300;
  for (int i = 0; i < COUNT; ++i) {
    // The call's number is spread over two bytes: the high one in payload[0], the low one in all
    // the rest. For i = 299 that is 1 and 43, and the check below gets back 1 * 256 + 43 = 299.
    Bytes payload(300, static_cast<uint8_t>(i));
    payload[0] = static_cast<uint8_t>(i >> 8);
    b->client.SendCall("OnMsgUpdatePlayer", CallTarget::Master, payload);
    // c only adds load on the same receiver; its payloads carry no number and are skipped in the
    // check.
    c->client.SendCall("OnMsgUpdatePlayer", CallTarget::Master, Bytes(300, 0xcc));
  }
  Bytes large(60 * 1024);
  // The pattern repeats only every 256 bytes, so most pieces lost, swapped or shifted within the
  // large body would show in the comparison.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7);
  b->client.SendCall("OnMsgSkins", CallTarget::Others, large);
  // Order holds per sender; b's and c's calls may interleave in any way.
  ASSERT_TRUE(Until(
      [&] {
        return master->CallsNamed("OnMsgSkins") == 1 && master->CallsNamed("OnMsgUpdatePlayer") == 2u * COUNT;
      },
      10000));
  int next = 0;
  for (const RoomsClient::Call& call : master->calls) {
    if (call.sender != "b") continue;
    if (call.name == "OnMsgSkins") {
      // b sent the large call last, so all 300 numbered ones must have been counted by now.
      EXPECT_EQ(next, COUNT) << "the large call overtook earlier ones";
      EXPECT_EQ(std::get<Bytes>(call.argument), large);
      continue;
    }
    const Bytes& p = std::get<Bytes>(call.argument);
    ASSERT_EQ(p.size(), 300u);
    EXPECT_EQ((p[0] << 8) | p[1], next) << "out of order";
    ++next;
  }
  EXPECT_EQ(next, COUNT);
  // The large call went to the others, not just to the master, so c must get it as well.
  ASSERT_TRUE(Until([&] { return c->CallsNamed("OnMsgSkins") == 1; }));
}

// One body goes to every recipient of a relay; the transport may share its bytes between them, so equal
// bodies sent again, and bodies of the same size that differ, must each arrive as sent.
TEST_P(RoomsCallsTest, RelaysOfEqualAndSameSizedBodiesArriveAsSentToEveryRecipient) {
  Fill();
  const Bytes x(4500, 0x11), y(4500, 0x22), small(300, 0x33);
  // The order puts equal bodies next to each other (x, x), then a different one of the same size
  // (x, y), then a change of size (x, small). Between rounds y is followed by x again.
  const std::vector<Bytes> fromB = {x, x, y, x, small, small, y};
  for (int round = 0; round < 20; ++round) {
    for (const Bytes& body : fromB) {
      b->client.SendCall("OnMsgSkins", CallTarget::Others, body);
      c->client.SendCall("OnMsgSkins", CallTarget::Others, body);
    }
  }
  // 20 rounds of 7 bodies make 140 calls per sender. The master hears both senders and gets 280; b
  // and c each hear only the other and get 140.
  const size_t expected = 20 * fromB.size();
  ASSERT_TRUE(Until(
      [&] {
        return master->CallsNamed("OnMsgSkins") == 2 * expected && b->CallsNamed("OnMsgSkins") == expected &&
               c->CallsNamed("OnMsgSkins") == expected;
      },
      10000));
  for (TestClient* receiver : {master, b, c}) {
    for (const std::string sender : {"b", "c"}) {
      // Calls for the others do not come back to their sender, so there is nothing to compare.
      if (receiver->name == sender) continue;
      size_t next = 0;
      for (const RoomsClient::Call& call : receiver->calls) {
        if (call.name != "OnMsgSkins" || call.sender != sender) continue;
        ASSERT_LT(next, expected);
        // The sender's list repeats each round, so the remainder finds the body: call 9 is 9 % 7 =
        // 2, which is y.
        EXPECT_EQ(std::get<Bytes>(call.argument), fromB[next % fromB.size()])
            << sender << " to " << receiver->name << ", call " << next;
        ++next;
      }
      EXPECT_EQ(next, expected) << sender << " to " << receiver->name;
    }
  }
}

// A server held up (its core taken, here stopped) finds its clients' calls and acknowledgements waiting
// when it goes on: it reads them before it resends, and every call still arrives once and in order.
TEST_P(RoomsCallsTest, AServerHeldUpDeliversEveryCallInOrderWhenItGoesOn) {
  Fill();
  constexpr int BEFORE = 40, DURING = 120;
  // Sends the calls numbered from `from` up to but not including `to`. Each number goes out three
  // times: from b and from c to the master, and in a larger body from the master to all. Numbering
  // runs on over the stop, so a gap or a repeat at the seam shows.
  auto send = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      Bytes state(300, static_cast<uint8_t>(i));
      state[0] = static_cast<uint8_t>(i >> 8);
      b->client.SendCall("OnMsgUpdatePlayer", CallTarget::Master, state);
      c->client.SendCall("OnMsgUpdatePlayer", CallTarget::Master, state);
      Bytes batch(2000, static_cast<uint8_t>(i));
      batch[0] = static_cast<uint8_t>(i >> 8);
      master->client.SendCall("OnMsgUpdatePlayers", CallTarget::All, batch);
    }
  };
  send(0, BEFORE);
  // The stop should hit a stream that is already flowing, so the first 40 calls of both senders,
  // 80 in all, must have reached the master.
  ASSERT_TRUE(Until([&] { return master->CallsNamed("OnMsgUpdatePlayer") == 2u * BEFORE; }));
  server->Signal(SIGSTOP);
  send(BEFORE, BEFORE + DURING);
  // The server process is stopped here, so what the clients send in this time can only wait for
  // it.
  Settle(400);
  server->Signal(SIGCONT);
  constexpr size_t ALL = BEFORE + DURING;
  ASSERT_TRUE(Until(
      [&] {
        // With 40 calls before and 120 during the stop, the master must end with 320 from its two
        // senders, and b and c with 160 each from the master.
        return master->CallsNamed("OnMsgUpdatePlayer") == 2 * ALL &&
               b->CallsNamed("OnMsgUpdatePlayers") == ALL && c->CallsNamed("OnMsgUpdatePlayers") == ALL;
      },
      10000));
  struct Leg {
    TestClient* receiver;
    std::string sender, call;
    size_t size;
  };
  // The master's own copies of its calls for all are left out, since a sender runs those itself
  // and they show nothing about the server.
  const std::vector<Leg> legs = {{master, "b", "OnMsgUpdatePlayer", 300},
                                 {master, "c", "OnMsgUpdatePlayer", 300},
                                 {b, "master", "OnMsgUpdatePlayers", 2000},
                                 {c, "master", "OnMsgUpdatePlayers", 2000}};
  for (const Leg& leg : legs) {
    size_t next = 0;
    for (const RoomsClient::Call& call : leg.receiver->calls) {
      if (call.name != leg.call || call.sender != leg.sender) continue;
      const Bytes& p = std::get<Bytes>(call.argument);
      ASSERT_EQ(p.size(), leg.size);
      // Reads the number back from the first byte and the last. A lost, repeated or overtaken call
      // makes it differ from the count so far.
      EXPECT_EQ(static_cast<size_t>((p[0] << 8) | p.back()), next)
          << leg.sender << " to " << leg.receiver->name;
      ++next;
    }
    EXPECT_EQ(next, ALL) << leg.sender << " to " << leg.receiver->name;
  }
  EXPECT_TRUE(b->client.IsConnected() && c->client.IsConnected() && master->client.IsConnected());
}

TEST_P(RoomsCallsTest, PausedDispatchHoldsRoomTrafficInOrderUntilResumed) {
  Fill();
  c->client.PauseDispatch();
  for (int i = 0; i < 5; ++i) master->client.SendCall("OnMsgCounting", CallTarget::All, int32_t{i});
  // Order holds per sender only: let the calls pass the server before b's leaving.
  ASSERT_TRUE(Until([&] { return b->CallsNamed("OnMsgCounting") == 5; }));
  b->client.LeaveRoom();
  ASSERT_TRUE(Until([&] { return master->Saw("player-left:b"); }));
  master->client.SendCall("OnMsgFinished", CallTarget::All, std::string("1"));
  Settle(300);
  EXPECT_TRUE(c->calls.empty());
  EXPECT_FALSE(c->Saw("player-left:b"));
  EXPECT_EQ(c->client.CurrentRoom()->players.size(), 3u) << "room state follows what was dispatched";
  // Emptied before resuming, so that the list below holds exactly what the resume hands out.
  c->events.clear();
  c->client.ResumeDispatch();
  // This call was sent last, after the master had seen b leave, so its arrival means that
  // everything held before it has been dispatched.
  ASSERT_TRUE(Until([&] { return c->CallsNamed("OnMsgFinished") == 1; }));
  EXPECT_EQ(c->events, (std::vector<std::string>{"call:OnMsgCounting:master", "call:OnMsgCounting:master",
                                                 "call:OnMsgCounting:master", "call:OnMsgCounting:master",
                                                 "call:OnMsgCounting:master", "player-left:b",
                                                 "call:OnMsgFinished:master"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::get<int32_t>(c->calls[i].argument), i);
}

TEST_P(RoomsCallsTest, ALostConnectionIsReportedEvenWhileDispatchIsPaused) {
  master = &Connect("master");
  // Added without connecting, because the time-outs are set before the connection starts. The
  // short silence limit lets a client over UDP, which gets no close from a killed server, notice
  // within the wait below.
  TestClient& paused = Add("paused");
  paused.client.SetTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(1500));
  ASSERT_TRUE(paused.client.Connect("127.0.0.1", Port(), VERSION, "paused"));
  ASSERT_TRUE(Until([&] { return paused.client.IsConnected(); }));
  ASSERT_TRUE(Join(paused, Host(*master)));
  paused.client.PauseDispatch();
  master->client.SendCall("OnMsgCounting", CallTarget::All, int32_t{3});
  // Gives the call time to reach the paused client, so that there is something held when the
  // server dies.
  Settle(100);
  server->Signal(SIGKILL);
  ASSERT_TRUE(Until([&] { return paused.SawPrefix("disconnected:"); }, 5000));
  EXPECT_TRUE(paused.calls.empty()) << "held calls of a lost room are dropped, not delivered";
  EXPECT_FALSE(paused.client.IsDispatchPaused());
  EXPECT_EQ(paused.client.CurrentRoom(), nullptr);
}

// The child side of the SIGKILL test: a master in its own process that holds a room until killed.
struct KilledMaster {
  // Runs before main, as the constructor of a global object. Without the variable it returns at
  // once and the tests run as usual; with it the process becomes the doomed master and leaves
  // through _Exit, so main is never reached.
  KilledMaster() {
    const char* spec = std::getenv("ROOMS_TEST_CHILD");
    if (spec == nullptr) return;
    unsigned port = 0;
    int udp = 0;
    if (std::sscanf(spec, "%u %d", &port, &udp) != 2) std::_Exit(2);
    RoomsClient client;
    client.SetTransport(udp ? RoomsTransport::Udp : RoomsTransport::Tcp);
    bool joined = false;
    RoomsClient::Callbacks callbacks;
    callbacks.onJoinedRoom = [&]() { joined = true; };
    client.SetCallbacks(callbacks);
    client.Connect("127.0.0.1", static_cast<uint16_t>(port), VERSION, "doomed");
    for (int i = 0; i < 30000; ++i) {  // at most 30 s, until killed
      client.Pump();
      // Asks for a room about every 100 ms until it is in one. Once CurrentRoom is set no more are
      // asked for, even though `joined` is cleared after printing.
      if (client.IsConnected() && !joined && client.CurrentRoom() == nullptr && i % 100 == 0) {
        RoomsClient::RoomOptions o;
        o.isOpen = o.isVisible = true;
        client.CreateRoom(o);
      }
      if (joined) {
        std::printf("room %s\n", client.CurrentRoom()->id.c_str());
        // Standard output to a pipe is buffered in full, so without the flush the parent would
        // wait for a line that stays in this process.
        std::fflush(stdout);
        joined = false;
      }
      usleep(1000);
    }
    std::_Exit(0);
  }
} killedMaster;

TEST_P(RoomsCallsTest, AKilledMastersRoomPassesToTheNextPlayer) {
  const std::string spec = std::to_string(Port()) + " " + (GetParam() == RoomsTransport::Udp ? "1" : "0");
  // Starts this same test program again; the variable makes its global KilledMaster take over
  // before any test runs.
  ChildProcess child = ChildProcess::Spawn("/proc/self/exe", {}, {"ROOMS_TEST_CHILD=" + spec});
  const std::string line = child.ReadLine(10000);
  // rfind with position 0 matches only at the start of the line. The prefix has five characters,
  // so substr(5) below is the room's id.
  ASSERT_EQ(line.rfind("room ", 0), 0u) << "child said: " << line;
  TestClient& heir = Connect("heir");
  ASSERT_TRUE(Join(heir, line.substr(5)));
  EXPECT_EQ(heir.client.CurrentRoom()->master, "doomed");
  // SIGKILL cannot be caught, so the child has no chance to say goodbye and the server must find
  // out by itself.
  child.Kill(SIGKILL);
  child.Wait();
  // TCP sees the socket close at once; over UDP the server's idle time-out (2 s here) notices.
  ASSERT_TRUE(Until([&] { return heir.Saw("master:heir"); }, 6000));
  EXPECT_TRUE(heir.Saw("player-left:doomed"));
  EXPECT_TRUE(heir.client.IsMaster());
}

INSTANTIATE_TEST_SUITE_P(Transports, RoomsCallsTest,
                         ::testing::Values(RoomsTransport::Tcp, RoomsTransport::Udp), TransportName);

}  // namespace
