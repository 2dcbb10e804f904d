/*
 * Turns messages into bytes and back. EncodeBody writes a type byte and then the fields through a
 * Put overload; DecodeBody picks the Get overload by that byte and yields a message only if the
 * reads succeeded and no byte is left over. Nothing in the bytes names a field, so Put and Get for
 * one type must keep the same fields in the same order. FrameOf adds the length prefix, and
 * EncodePage joins room summaries that EncodeSummary encoded beforehand.
 */
#include "engine/net/RoomsMessages.h"

#include <cstring>
#include <type_traits>

namespace engine::rooms {
namespace {

// Appends to one growing buffer. Integers go out low byte first by shifting, so the result does
// not depend on the host's byte order.
class Writer {
 public:
  std::vector<uint8_t> bytes;

  void U8(uint8_t v) { bytes.push_back(v); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void U16(uint16_t v) {
    // 0x1234 goes out as 34 12.
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  // Texts and blobs carry a u32 length; the reader checks it against the field's own cap.
  void Text(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Blob(const std::vector<uint8_t>& b) {
    U32(static_cast<uint32_t>(b.size()));
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  void Properties(const RoomProperties& properties) {
    U16(static_cast<uint16_t>(properties.size()));
    for (const auto& [key, value] : properties) {
      Text(key);
      Text(value);
    }
  }
  void Names(const std::vector<std::string>& names) {
    U16(static_cast<uint16_t>(names.size()));
    for (const std::string& name : names) Text(name);
  }
  void Argument(const CallArgument& argument) {
    // The variant's index is the tag, so the cases in Reader::Argument must follow the order of
    // CallArgument's alternatives. An empty argument is the tag alone.
    U8(static_cast<uint8_t>(argument.index()));
    // The cast keeps the bit pattern: -1 travels as FF FF FF FF and is cast back on reading.
    if (const auto* i = std::get_if<int32_t>(&argument)) U32(static_cast<uint32_t>(*i));
    if (const auto* s = std::get_if<std::string>(&argument)) Text(*s);
    if (const auto* b = std::get_if<std::vector<uint8_t>>(&argument)) Blob(*b);
  }
};

// Every read checks the remaining length first; one failure sticks, so callers test once at the end.
class Reader {
 public:
  // Holds a view, so the body must outlive the Reader; texts and blobs are copied out of it.
  explicit Reader(std::span<const uint8_t> bytes) : bytes(bytes) {}

  bool ok = true;
  // Lets DecodeAt reject a body with bytes after its last field.
  bool AtEnd() const { return offset == bytes.size(); }

  uint8_t U8() {
    if (!Need(1)) return 0;
    return bytes[offset++];
  }
  bool Bool() {
    const uint8_t v = U8();
    // Only 0 and 1 are accepted, so a flag has a single encoding.
    if (v > 1) ok = false;
    return v == 1;
  }
  uint16_t U16() {
    if (!Need(2)) return 0;
    const uint16_t v = static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    offset += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    // Widened to unsigned before the shift; otherwise a top byte of 0x80 or more would be shifted
    // into the sign bit of an int.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    offset += 4;
    return v;
  }
  uint64_t U64() {
    if (!Need(8)) return 0;
    uint64_t v = 0;
    // The cast must come before the shift, since shifts go up to 56 bits, more than an int holds.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    offset += 8;
    return v;
  }
  std::string Text(size_t cap) {
    const uint32_t size = U32();
    // Both tests come before the copy, so a huge claimed length allocates nothing. If the length
    // itself could not be read, size is 0 and Need still fails, because ok is already false.
    if (size > cap || !Need(size)) {
      ok = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes.data() + offset), size);
    offset += size;
    return s;
  }
  std::vector<uint8_t> Blob(size_t cap) {
    const uint32_t size = U32();
    if (size > cap || !Need(size)) {
      ok = false;
      return {};
    }
    std::vector<uint8_t> b(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                           bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    offset += size;
    return b;
  }
  RoomProperties Properties() {
    RoomProperties properties;
    const uint16_t count = U16();
    if (count > MAX_PROPERTIES) ok = false;
    // Too large a count has cleared ok, so the loop then does not run at all; a failed read ends
    // it early.
    for (uint16_t i = 0; ok && i < count; ++i) {
      std::string key = Text(MAX_PROPERTY_KEY);
      std::string value = Text(MAX_PROPERTY_VALUE);
      // Testing ok first keeps a half-read pair out of the map.
      if (!ok || !properties.emplace(std::move(key), std::move(value)).second) ok = false;  // duplicate key
    }
    return properties;
  }
  std::vector<std::string> Names(size_t maxCount) {
    std::vector<std::string> names;
    const uint16_t count = U16();
    if (count > maxCount) ok = false;
    // A failed read still pushes one empty name before the loop stops; DecodeAt discards the whole
    // message then.
    for (uint16_t i = 0; ok && i < count; ++i) names.push_back(Text(MAX_NAME));
    return names;
  }
  CallArgument Argument() {
    // A missing tag reads as 0 and lands in the first case, but ok is already false, so it does
    // not pass for an empty argument.
    switch (U8()) {
      case 0:
        return std::monostate{};
      case 1:
        return static_cast<int32_t>(U32());
      case 2:
        // The cap is the whole body's limit; in practice the bytes left in the body bound the
        // length.
        return Text(MAX_FRAME_BODY);
      case 3:
        return Blob(MAX_FRAME_BODY);
      default:
        ok = false;
        return std::monostate{};
    }
  }
  // Accepts the values 0 to count - 1, so count must grow with the enum. With 4, a byte of 3
  // passes, while 4 clears ok and gives the value 0 in place of one outside the enum.
  template <typename E>
  E Enum(uint8_t count) {
    const uint8_t v = U8();
    if (v >= count) ok = false;
    return static_cast<E>(v < count ? v : 0);
  }

 private:
  bool Need(size_t n) {
    // Offset never passes the size, so the subtraction cannot wrap, whereas offset + n could for a
    // huge n.
    if (!ok || bytes.size() - offset < n) {
      ok = false;
      return false;
    }
    return true;
  }
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

// Empty type that selects a Get overload, since functions cannot be overloaded by return type
// alone.
template <typename T>
struct Tag {};

void Put(Writer& w, const Hello& m) {
  w.U16(m.revision);
  w.Text(m.version);
  w.Text(m.name);
}
void Put(Writer& w, const Ping& m) {
  w.U64(m.stamp);
}
void Put(Writer& w, const CreateRoom& m) {
  w.U16(m.maxPlayers);
  w.Bool(m.isOpen);
  w.Bool(m.isVisible);
  w.Properties(m.properties);
  w.Names(m.lobbyKeys);
  w.Text(m.password);
}
void Put(Writer& w, const JoinRoom& m) {
  w.Text(m.roomId);
  w.Text(m.password);
}
void Put(Writer& w, const JoinRandom& m) {
  w.Properties(m.expected);
}
// Without fields, the type byte is the entire body.
void Put(Writer&, const LeaveRoom&) {}
void Put(Writer& w, const SetRoomFlags& m) {
  w.Bool(m.isOpen);
  w.Bool(m.isVisible);
}
void Put(Writer& w, const SetRoomProperties& m) {
  w.Properties(m.properties);
}
void Put(Writer& w, const SendCall& m) {
  w.Text(m.name);
  w.U8(static_cast<uint8_t>(m.target));
  w.Text(m.targetPlayer);
  w.Argument(m.argument);
}
void Put(Writer&, const RegionsRequest&) {}
void Put(Writer& w, const Welcome& m) {
  w.Text(m.region);
}
void Put(Writer& w, const Pong& m) {
  w.U64(m.stamp);
}
// Not a message of its own, so no type byte: EncodeSummary's bytes can then be placed in a page
// unchanged.
void Put(Writer& w, const RoomSummary& r) {
  w.Text(r.id);
  w.Bool(r.isOpen);
  w.U16(r.maxPlayers);
  w.U16(r.playerCount);
  w.Properties(r.properties);
}
// Shared by both ways of writing a page, which keeps them byte for byte alike. The count is passed
// in because EncodePage has its rooms already encoded and leaves m.rooms unused.
void PutPageHeader(Writer& w, const RoomPage& m, size_t count) {
  w.Text(m.filterKey);
  w.Text(m.filter);
  w.U32(m.offset);
  w.U32(m.total);
  w.U16(static_cast<uint16_t>(count));
}
void Put(Writer& w, const RoomPage& m) {
  PutPageHeader(w, m, m.rooms.size());
  for (const RoomSummary& r : m.rooms) Put(w, r);
}
void Put(Writer& w, const ListRooms& m) {
  w.Text(m.filterKey);
  w.Text(m.filter);
  w.U32(m.offset);
  w.U16(m.count);
}
void Put(Writer& w, const Joined& m) {
  w.Text(m.roomId);
  w.Bool(m.isOpen);
  w.Bool(m.isVisible);
  w.U16(m.maxPlayers);
  w.Properties(m.properties);
  w.Text(m.master);
  w.Names(m.players);
}
void Put(Writer& w, const OperationFailed& m) {
  w.U8(static_cast<uint8_t>(m.operation));
  w.Text(m.reason);
}
void Put(Writer& w, const PlayerJoined& m) {
  w.Text(m.name);
}
void Put(Writer& w, const PlayerLeft& m) {
  w.Text(m.name);
}
void Put(Writer& w, const MasterChanged& m) {
  w.Text(m.name);
}
void Put(Writer& w, const RoomChanged& m) {
  w.Bool(m.isOpen);
  w.Bool(m.isVisible);
  w.Properties(m.properties);
}
void Put(Writer& w, const CallDelivered& m) {
  w.Text(m.sender);
  w.Bool(m.senderIsMaster);
  w.Text(m.name);
  w.Argument(m.argument);
}
void Put(Writer&, const LeftRoom&) {}
void Put(Writer& w, const Kicked& m) {
  w.Text(m.reason);
}
void Put(Writer& w, const MoveLink& m) {
  w.U16(m.port);
  w.Blob(m.token);
}
void Put(Writer& w, const Resume& m) {
  w.Blob(m.token);
}
void Put(Writer&, const Resumed&) {}
void Put(Writer& w, const Regions& m) {
  w.U16(static_cast<uint16_t>(m.regions.size()));
  for (const RegionEntry& r : m.regions) {
    w.Text(r.code);
    w.Text(r.host);
    w.U16(r.tcpPort);
    w.U16(r.udpPort);
  }
}

Hello Get(Reader& r, Tag<Hello>) {
  Hello m;
  // Each read moves the reader on, so the order of these statements is the layout; separate
  // statements also fix the order of evaluation.
  m.revision = r.U16();
  m.version = r.Text(MAX_NAME);
  m.name = r.Text(MAX_NAME);
  return m;
}
Ping Get(Reader& r, Tag<Ping>) {
  return Ping{r.U64()};
}
CreateRoom Get(Reader& r, Tag<CreateRoom>) {
  CreateRoom m;
  m.maxPlayers = r.U16();
  m.isOpen = r.Bool();
  m.isVisible = r.Bool();
  m.properties = r.Properties();
  m.lobbyKeys = r.Names(MAX_PROPERTIES);
  m.password = r.Text(MAX_PASSWORD);
  return m;
}
JoinRoom Get(Reader& r, Tag<JoinRoom>) {
  JoinRoom m;
  m.roomId = r.Text(MAX_NAME);
  m.password = r.Text(MAX_PASSWORD);
  return m;
}
JoinRandom Get(Reader& r, Tag<JoinRandom>) {
  return JoinRandom{r.Properties()};
}
LeaveRoom Get(Reader&, Tag<LeaveRoom>) {
  return {};
}
SetRoomFlags Get(Reader& r, Tag<SetRoomFlags>) {
  SetRoomFlags m;
  m.isOpen = r.Bool();
  m.isVisible = r.Bool();
  return m;
}
SetRoomProperties Get(Reader& r, Tag<SetRoomProperties>) {
  return SetRoomProperties{r.Properties()};
}
SendCall Get(Reader& r, Tag<SendCall>) {
  SendCall m;
  m.name = r.Text(MAX_NAME);
  // Four accepted values, 0 to 3; a new CallTarget needs a higher count here.
  m.target = r.Enum<CallTarget>(4);
  m.targetPlayer = r.Text(MAX_NAME);
  m.argument = r.Argument();
  return m;
}
RegionsRequest Get(Reader&, Tag<RegionsRequest>) {
  return {};
}
Welcome Get(Reader& r, Tag<Welcome>) {
  return Welcome{r.Text(MAX_NAME)};
}
Pong Get(Reader& r, Tag<Pong>) {
  return Pong{r.U64()};
}
ListRooms Get(Reader& r, Tag<ListRooms>) {
  ListRooms m;
  m.filterKey = r.Text(MAX_PROPERTY_KEY);
  m.filter = r.Text(MAX_FILTER);
  m.offset = r.U32();
  m.count = r.U16();
  // A larger page request makes the whole message invalid instead of being cut down; a count of 0
  // passes.
  if (m.count > MAX_PAGE_ROOMS) r.ok = false;
  return m;
}
RoomPage Get(Reader& r, Tag<RoomPage>) {
  RoomPage m;
  m.filterKey = r.Text(MAX_PROPERTY_KEY);
  m.filter = r.Text(MAX_FILTER);
  m.offset = r.U32();
  m.total = r.U32();
  const uint16_t count = r.U16();
  // Checked before the loop, so a bad header reads no rooms.
  if (count > MAX_PAGE_ROOMS || m.total > MAX_LISTED_ROOMS) r.ok = false;
  for (uint16_t i = 0; r.ok && i < count; ++i) {
    // Mirrors Put for RoomSummary field by field; a change to one needs the same change here.
    RoomSummary s;
    s.id = r.Text(MAX_NAME);
    s.isOpen = r.Bool();
    s.maxPlayers = r.U16();
    s.playerCount = r.U16();
    s.properties = r.Properties();
    m.rooms.push_back(std::move(s));
  }
  return m;
}
Joined Get(Reader& r, Tag<Joined>) {
  Joined m;
  m.roomId = r.Text(MAX_NAME);
  m.isOpen = r.Bool();
  m.isVisible = r.Bool();
  m.maxPlayers = r.U16();
  m.properties = r.Properties();
  m.master = r.Text(MAX_NAME);
  m.players = r.Names(MAX_PLAYERS);
  return m;
}
OperationFailed Get(Reader& r, Tag<OperationFailed>) {
  OperationFailed m;
  // Accepts 0 to 5; a new Operation needs a higher count.
  m.operation = r.Enum<Operation>(6);
  m.reason = r.Text(MAX_REASON);
  return m;
}
PlayerJoined Get(Reader& r, Tag<PlayerJoined>) {
  return PlayerJoined{r.Text(MAX_NAME)};
}
PlayerLeft Get(Reader& r, Tag<PlayerLeft>) {
  return PlayerLeft{r.Text(MAX_NAME)};
}
MasterChanged Get(Reader& r, Tag<MasterChanged>) {
  return MasterChanged{r.Text(MAX_NAME)};
}
RoomChanged Get(Reader& r, Tag<RoomChanged>) {
  RoomChanged m;
  m.isOpen = r.Bool();
  m.isVisible = r.Bool();
  m.properties = r.Properties();
  return m;
}
CallDelivered Get(Reader& r, Tag<CallDelivered>) {
  CallDelivered m;
  m.sender = r.Text(MAX_NAME);
  m.senderIsMaster = r.Bool();
  m.name = r.Text(MAX_NAME);
  m.argument = r.Argument();
  return m;
}
LeftRoom Get(Reader&, Tag<LeftRoom>) {
  return {};
}
Kicked Get(Reader& r, Tag<Kicked>) {
  return Kicked{r.Text(MAX_REASON)};
}
MoveLink Get(Reader& r, Tag<MoveLink>) {
  MoveLink m;
  m.port = r.U16();
  m.token = r.Blob(MAX_TOKEN);
  return m;
}
Resume Get(Reader& r, Tag<Resume>) {
  return Resume{r.Blob(MAX_TOKEN)};
}
Resumed Get(Reader&, Tag<Resumed>) {
  return {};
}
Regions Get(Reader& r, Tag<Regions>) {
  Regions m;
  const uint16_t count = r.U16();
  // Clearing ok here keeps the loop from starting, so the list stays empty.
  if (count > MAX_REGIONS) r.ok = false;
  for (uint16_t i = 0; r.ok && i < count; ++i) {
    RegionEntry e;
    e.code = r.Text(MAX_NAME);
    e.host = r.Text(MAX_NAME);
    e.tcpPort = r.U16();
    e.udpPort = r.U16();
    m.regions.push_back(std::move(e));
  }
  return m;
}

// The type byte is the record's place in Message, plus one (0 is never a valid type).
template <size_t I>
std::optional<Message> DecodeAt(size_t index, Reader& r) {
  // Walks the alternatives by compile-time recursion, comparing index at each step. An index past
  // the last one ends in nullopt, which is how unknown types are refused.
  if constexpr (I < std::variant_size_v<Message>) {
    if (index == I) {
      Message m{std::in_place_index<I>, Get(r, Tag<std::variant_alternative_t<I, Message>>{})};
      // Leftover bytes fail as well as missing ones: a Ping body must be exactly 9 bytes, the type
      // and an 8-byte stamp.
      if (!r.ok || !r.AtEnd()) return std::nullopt;
      return m;
    }
    return DecodeAt<I + 1>(index, r);
  } else {
    return std::nullopt;
  }
}

}  // namespace

std::vector<uint8_t> EncodeBody(const Message& message) {
  Writer w;
  // The type number comes from the position in Message, so inserting or reordering alternatives
  // changes the wire format, and both ends must agree on it.
  w.U8(static_cast<uint8_t>(message.index() + 1));
  std::visit([&](const auto& m) { Put(w, m); }, message);
  // A member of a local is not moved implicitly on return; without std::move the buffer would be
  // copied.
  return std::move(w.bytes);
}

// Encodes one room as it stands inside a page, so that the bytes can be reused for several pages
// through EncodePage.
std::vector<uint8_t> EncodeSummary(const RoomSummary& summary) {
  Writer w;
  Put(w, summary);
  return std::move(w.bytes);
}

// Gives the same bytes as EncodeBody for a page with these rooms, provided each entry came from
// EncodeSummary. header.rooms is ignored, and the pointers must be non-null and valid during the
// call.
std::vector<uint8_t> EncodePage(const RoomPage& header,
                                const std::vector<const std::vector<uint8_t>*>& summaries) {
  Writer w;
  // The empty page is built only to get its index, which keeps the type byte in step with Message.
  w.U8(static_cast<uint8_t>(Message(RoomPage{}).index() + 1));
  PutPageHeader(w, header, summaries.size());
  // Adds up the final size first, so the appends need no further allocation: a 30-byte header and
  // two 50-byte rooms reserve 130.
  size_t size = w.bytes.size();
  for (const auto* s : summaries) size += s->size();
  w.bytes.reserve(size);
  for (const auto* s : summaries) w.bytes.insert(w.bytes.end(), s->begin(), s->end());
  return std::move(w.bytes);
}

std::vector<uint8_t> EncodeFrame(const Message& message) {
  return FrameOf(EncodeBody(message));
}

std::vector<uint8_t> FrameOf(std::span<const uint8_t> body) {
  // Four bytes of length, low byte first, then the body. The length does not count itself: a
  // 9-byte body makes a 13-byte frame starting 09 00 00 00.
  std::vector<uint8_t> frame(4 + body.size());
  const uint32_t size = static_cast<uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) frame[i] = static_cast<uint8_t>(size >> (8 * i));
  std::memcpy(frame.data() + 4, body.data(), body.size());
  return frame;
}

std::optional<Message> DecodeBody(std::span<const uint8_t> body) {
  // The empty test must come first, as body[0] needs a byte to read. The size limit includes the
  // type byte. Type 0 is refused before the subtraction below, which would wrap around.
  if (body.empty() || body.size() > MAX_FRAME_BODY || body[0] == 0) return std::nullopt;
  Reader r(body.subspan(1));
  // The reader starts after the type byte; type 1 selects alternative 0.
  return DecodeAt<0>(static_cast<size_t>(body[0]) - 1, r);
}

}  // namespace engine::rooms
