// The frame codec and the server's handling of arbitrary bytes.
#include <gtest/gtest.h>

#include <random>

#include "engine/net/FrameAssembler.h"
#include "engine/net/RoomsMessages.h"
#include "services/rooms/RoomsServer.h"

namespace {

using namespace engine::rooms;

// Sample records shared by the round trip, frame and random input tests. A kind of record missing
// here is not covered by those three.
std::vector<Message> Samples() {
  // Includes the awkward shapes: records without fields, a page without rooms, a negative number,
  // a text with a tab, a call without an argument, and 70000 bytes, more than a 16-bit length
  // could express.
  return {
      Hello{PROTOCOL_REVISION, "QDM1.1", "3f2a"},
      Ping{0x0102030405060708ull},
      CreateRoom{
          16, true, false, {{"RoomName", "Room 0001"}, {"Password", ""}}, {"RoomName", "Password"}, "pw"},
      JoinRoom{"abc", "secret"},
      JoinRandom{{{"Password", ""}}},
      LeaveRoom{},
      SetRoomFlags{true, true},
      SendCall{"OnMsgResponse", CallTarget::Player, "p2", int32_t{-3}},
      SendCall{"OnMsgStart", CallTarget::All, "", std::string("1\t2")},
      SendCall{"OnMsgUpdatePlayer", CallTarget::Master, "", std::vector<uint8_t>(70000, 7)},
      SendCall{"OnMsgCountingStart", CallTarget::Master, "", std::monostate{}},
      RoomPage{"RoomName",
               "oo",
               20,
               41,
               {{"r1", true, 16, 3, {{"MapName", "SandStorm"}}}, {"r2", false, 8, 8, {}}}},
      RoomPage{},
      ListRooms{"RoomName", "Room 00", 40, 20},
      Joined{"r1", true, true, 16, {{"a", "b"}}, "m", {"m", "x"}},
      OperationFailed{Operation::JoinRoom, "room full"},
      MasterChanged{"x"},
      CallDelivered{"m", true, "OnMsgCounting", int32_t{10}},
      Kicked{"bye"},
      Regions{{{"eu", "127.0.0.1", 5055, 5056}}},
      MoveLink{5057, std::vector<uint8_t>(32, 9)},
      Resume{std::vector<uint8_t>(32, 9)},
      Resumed{},
  };
}

TEST(RoomsMessages, EveryRecordSurvivesARoundTripAndAnyCutOrExtraByteIsRefused) {
  for (const Message& m : Samples()) {
    const std::vector<uint8_t> body = EncodeBody(m);
    std::optional<Message> back = DecodeBody(body);
    ASSERT_TRUE(back.has_value()) << "type " << m.index();
    EXPECT_EQ(back->index(), m.index());
    // Compares the encoded bytes, so the records themselves need no equality operator.
    EXPECT_EQ(EncodeBody(*back), body);
    // Bodies under 50 bytes are cut at every length, starting with nothing at all. Longer ones
    // move in steps of 1 + size / 50, which keeps the 70000-byte call to about 50 cuts.
    for (size_t cut = 0; cut < body.size(); cut += 1 + body.size() / 50) {
      EXPECT_FALSE(DecodeBody(std::span(body).first(cut)).has_value())
          << "type " << m.index() << " cut " << cut;
    }
    std::vector<uint8_t> longer = body;
    // The decoder must use up the body exactly; bytes left over are an error even after a complete
    // record.
    longer.push_back(0);
    EXPECT_FALSE(DecodeBody(longer).has_value());
  }
}

TEST(RoomsMessages, APageMadeOfSummariesEncodedOnceIsThePageRecord) {
  const RoomPage page{
      "RoomName", "Ro", 3, 9, {{"a", true, 8, 2, {{"RoomName", "Room"}}}, {"b", false, 4, 4, {}}}};
  std::vector<std::vector<uint8_t>> encoded;
  for (const RoomSummary& r : page.rooms) encoded.push_back(EncodeSummary(r));
  // The addresses are taken once the vector has stopped growing, since growth would move its
  // elements and leave them dangling.
  const std::vector<const std::vector<uint8_t>*> parts = {&encoded[0], &encoded[1]};
  RoomPage header = page;
  header.rooms.clear();
  // The header has no rooms of its own here, so the room count in the page must come from the
  // parts.
  EXPECT_EQ(EncodePage(header, parts), EncodeBody(page));
  EXPECT_EQ(EncodePage(header, {}), EncodeBody(header));
}

TEST(RoomsMessages, DecodingRefusesLyingLengthsDuplicateKeysAndBadEnums) {
  // Each body starts with its type, and numbers have their lowest byte first. In the duplicate key
  // case, 2, 0 announces two pairs, and each is a key of length 1, 'k', with a value of length 0.
  const std::vector<std::vector<uint8_t>> bad = {
      {},                                                                   // nothing
      {0},                                                                  // type 0
      {200},                                                                // unknown type
      {1, 1, 0, 0xff, 0xff, 0xff, 0xff, 'v'},                               // Hello with a 4 GiB version text
      {7, 2, 0},                                                            // flags that are not 0 or 1
      {5, 2, 0, 1, 0, 0, 0, 'k', 0, 0, 0, 0, 1, 0, 0, 0, 'k', 0, 0, 0, 0},  // the same key twice
      {9, 1, 0, 0, 0, 'n', 9, 0, 0, 0, 0, 0},                               // target kind 9
      {9, 1, 0, 0, 0, 'n', 0, 0, 0, 0, 0, 7},                               // argument kind 7
      {24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, 0},                      // a page of 65 rooms asked for
      {13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, 0},          // a page claiming 65 rooms
  };
  for (const auto& body : bad) EXPECT_FALSE(DecodeBody(body).has_value()) << body.size();
}

TEST(RoomsMessages, FrameAssemblerCutsAStreamFedInAnyPiecesAndRefusesHugeFrames) {
  std::vector<uint8_t> stream;
  for (const Message& m : Samples()) {
    const std::vector<uint8_t> frame = EncodeFrame(m);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  // One byte at a time splits every length prefix and body, seven puts the cuts at shifting
  // places, and the larger pieces can hold several frames at once.
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, stream.size()}) {
    FrameAssembler assembler;
    size_t count = 0;
    for (size_t at = 0; at < stream.size(); at += piece) {
      ASSERT_TRUE(assembler.Append(std::span(stream).subspan(at, std::min(piece, stream.size() - at))));
      // A loop, because one piece may complete several frames or none.
      while (auto body = assembler.Next()) {
        ASSERT_TRUE(DecodeBody(*body).has_value());
        ++count;
      }
    }
    EXPECT_EQ(count, Samples().size()) << "pieces of " << piece;
  }
  FrameAssembler small(100);
  // 0x65 is 101, one over the limit of 100. The four length bytes alone must be enough for the
  // refusal, before any of the body is accepted.
  const std::vector<uint8_t> huge = {0x65, 0, 0, 0};  // announces 101 bytes
  EXPECT_FALSE(small.Append(huge));
  EXPECT_TRUE(small.IsBroken());
  FrameAssembler zero;
  // A frame of length zero is refused, as a body holds at least its type.
  EXPECT_FALSE(zero.Append(std::vector<uint8_t>{0, 0, 0, 0}));
}

// Bounded random input into the decoder, the frame assembler and a server with fake connections:
// nothing may crash, and the server must stay consistent.
TEST(RoomsMessages, RandomBytesNeverCrashTheDecoderOrTheServer) {
  // A fixed seed gives the same input on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  rooms_server::RoomsConfig config;
  // Set so high that the rate limit doesn't step in and keep the random messages from the
  // handlers.
  config.messageBurst = 1e9;
  rooms_server::RoomsServer server(config, rooms_server::CallTable::Game());
  std::vector<uint64_t> open;
  size_t closes = 0;
  auto connect = [&]() {
    // Whatever the server sends back must itself decode, so its answers to random input are
    // checked as well as its survival.
    rooms_server::RoomsServer::Link link{
        [](const std::vector<uint8_t>& body) { ASSERT_TRUE(DecodeBody(body)); }, [&closes]() { ++closes; }};
    open.push_back(server.Open(link, "10.0.0.1", 0));
    // Start most sessions welcomed, so the deeper handlers see random input too.
    std::string name = std::to_string(open.size());
    name.insert(0, 1, 'p');
    server.Receive(open.back(), EncodeBody(Hello{PROTOCOL_REVISION, "v", name}), 0);
  };
  for (int i = 0; i < 8; ++i) connect();
  const std::vector<Message> samples = Samples();
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> body;
    if (round % 2 == 0) {
      // A valid record with a few bytes flipped: reaches past the first checks.
      body = EncodeBody(samples[random() % samples.size()]);
      // The remainder needs a body that isn't empty, which holds because every encoded record has
      // a type byte.
      for (int f = 0; f < 3; ++f) body[random() % body.size()] = static_cast<uint8_t>(random());
    } else {
      body.resize(random() % 64);
      for (auto& b : body) b = static_cast<uint8_t>(random());
    }
    (void)DecodeBody(body);
    FrameAssembler assembler(4096);
    assembler.Append(body);
    while (assembler.Next()) {
    }
    const uint64_t session = open[random() % open.size()];
    // The session may be one the server has ended by itself, so Receive has to cope with ids that
    // are no longer in use. The clock moves one millisecond per round, to just under 20 seconds.
    server.Receive(session, body, round * 0.001);
    // Ends the oldest session from the connection's side and opens another, so eight ids stay in
    // the list while sessions come and go.
    if (round % 500 == 0) {
      server.Closed(open.front());
      open.erase(open.begin());
      connect();
    }
  }
  server.Tick(100);  // idle sessions go
  // The tick may have ended these sessions already, so Closed must accept an id that is gone.
  // Afterwards no session or room may be left behind.
  for (uint64_t id : open) server.Closed(id);
  EXPECT_EQ(server.SessionCount(), 0u);
  EXPECT_EQ(server.RoomCount(), 0u);
  EXPECT_GT(closes, 0u);
}

}  // namespace
