#pragma once

// The records of the rooms protocol spoken between the rooms server and its clients.
// A frame is a little-endian u32 body length followed by the body: one type byte, then the
// fields of that type. Over UDP (ENet) one packet carries one body without the length prefix.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine::rooms {

// Bumped whenever a record changes shape or is added; a server refuses other revisions (3: a UDP client
// may be asked to reconnect to another port, `MoveLink`).
constexpr uint16_t PROTOCOL_REVISION = 3;

// Hard caps every decoder applies, whatever the peer claims. Servers may configure tighter ones.
constexpr size_t MAX_FRAME_BODY = 1 << 20;
constexpr size_t MAX_NAME = 64;  // player names, version texts, room ids, call names, region codes
constexpr size_t MAX_PROPERTY_KEY = 64;
constexpr size_t MAX_PROPERTY_VALUE = 1024;
constexpr size_t MAX_PROPERTIES = 32;
constexpr size_t MAX_PASSWORD = 128;
constexpr size_t MAX_PLAYERS = 64;
constexpr size_t MAX_LISTED_ROOMS = 4096;
constexpr size_t MAX_PAGE_ROOMS = 64;  // rooms in one page of the lobby list
constexpr size_t MAX_FILTER = 128;
constexpr size_t MAX_REGIONS = 64;
constexpr size_t MAX_REASON = 256;

enum class CallTarget : uint8_t { All = 0, Others = 1, Master = 2, Player = 3 };

// Zero or one argument of a remote call.
using CallArgument = std::variant<std::monostate, int32_t, std::string, std::vector<uint8_t>>;

using RoomProperties = std::map<std::string, std::string>;

enum class Operation : uint8_t {
  Hello = 0,
  CreateRoom = 1,
  JoinRoom = 2,
  JoinRandom = 3,
  SetRoom = 4,
  Call = 5
};

// ---- client to server

struct Hello {
  uint16_t revision = PROTOCOL_REVISION;
  std::string version;  // clients of different versions never meet
  std::string name;     // the player's name in every room it joins
};
struct Ping {
  uint64_t stamp = 0;  // echoed by the pong
};
struct CreateRoom {
  uint16_t maxPlayers = 0;
  bool isOpen = false;
  bool isVisible = false;
  RoomProperties properties;
  std::vector<std::string> lobbyKeys;  // properties shown in the lobby list
  std::string password;                // empty: none. Hashed by the server, never stored in clear
};
struct JoinRoom {
  std::string roomId;
  std::string password;
};
struct JoinRandom {
  RoomProperties expected;  // every one must equal the room's property
};
struct LeaveRoom {};
struct SetRoomFlags {
  bool isOpen = false;
  bool isVisible = false;
};
struct SetRoomProperties {
  RoomProperties properties;  // merged into the room's; an empty value removes the key
};
struct SendCall {
  std::string name;
  CallTarget target = CallTarget::All;
  std::string targetPlayer;  // only for CallTarget::Player
  CallArgument argument;
};
struct RegionsRequest {};
// Which page of the lobby list this client wants; the server answers with it and pushes it again
// whenever it changes. Until asked, a client gets the first DEFAULT_PAGE rooms without a filter.
struct ListRooms {
  std::string filterKey;  // a listed property; empty: every room
  std::string filter;     // the rooms whose filterKey value contains this text (exact, case-sensitive)
  uint32_t offset = 0;    // in the filtered list, most players first
  uint16_t count = 0;     // at most MAX_PAGE_ROOMS
};
constexpr uint16_t DEFAULT_PAGE = 20;

// ---- server to client

struct Welcome {
  std::string region;
};
struct Pong {
  uint64_t stamp = 0;
};
struct RoomSummary {
  std::string id;
  bool isOpen = false;
  uint16_t maxPlayers = 0;
  uint16_t playerCount = 0;
  RoomProperties properties;  // only the lobby-listed ones
};
// One page of the lobby list. The server may hold back rooms that would make the page too large, so a
// page can have fewer rooms than asked for.
struct RoomPage {
  std::string filterKey;  // the request it answers
  std::string filter;
  uint32_t offset = 0;
  uint32_t total = 0;  // rooms that match the filter, on every page
  std::vector<RoomSummary> rooms;
};
struct Joined {
  std::string roomId;
  bool isOpen = false;
  bool isVisible = false;
  uint16_t maxPlayers = 0;
  RoomProperties properties;
  std::string master;
  std::vector<std::string> players;  // in joining order, the new player last
};
struct OperationFailed {
  Operation operation = Operation::Hello;
  std::string reason;
};
struct PlayerJoined {
  std::string name;
};
struct PlayerLeft {
  std::string name;
};
struct MasterChanged {
  std::string name;
};
struct RoomChanged {
  bool isOpen = false;
  bool isVisible = false;
  RoomProperties properties;
};
struct CallDelivered {
  std::string sender;  // stamped by the server
  bool senderIsMaster = false;
  std::string name;
  CallArgument argument;
};
struct LeftRoom {};
struct Kicked {
  std::string reason;
};
struct RegionEntry {
  std::string code;
  std::string host;
  uint16_t tcpPort = 0;
  uint16_t udpPort = 0;
};
struct Regions {
  std::vector<RegionEntry> regions;
};

// ---- moving a UDP connection to the event loop of the server that hosts its room

// Server to client: open a second connection to `port` of the same host and resume there with
// `token`. Until then the server sends nothing more on this connection; the client holds what it would
// send until the new connection is resumed, or has failed (then both sides go on here).
struct MoveLink {
  uint16_t port = 0;
  std::vector<uint8_t> token;
};
// Client to server, the first message of the new connection, sent once the old one has nothing left
// unacknowledged.
struct Resume {
  std::vector<uint8_t> token;
};
// Server to client on the new connection: the session lives on here; the client closes the old one.
struct Resumed {};
constexpr size_t MAX_TOKEN = 64;

using Message = std::variant<Hello, Ping, CreateRoom, JoinRoom, JoinRandom, LeaveRoom, SetRoomFlags,
                             SetRoomProperties, SendCall, RegionsRequest, Welcome, Pong, RoomPage, Joined,
                             OperationFailed, PlayerJoined, PlayerLeft, MasterChanged, RoomChanged,
                             CallDelivered, LeftRoom, Kicked, Regions, ListRooms, MoveLink, Resume, Resumed>;

// The body of a frame: type byte and fields.
std::vector<uint8_t> EncodeBody(const Message& message);
// A full stream frame: length prefix and body.
std::vector<uint8_t> EncodeFrame(const Message& message);
std::vector<uint8_t> FrameOf(std::span<const uint8_t> body);
// A page body from room summaries encoded once each: the same bytes as EncodeBody of the RoomPage.
std::vector<uint8_t> EncodeSummary(const RoomSummary& summary);
std::vector<uint8_t> EncodePage(const RoomPage& header,
                                const std::vector<const std::vector<uint8_t>*>& summaries);
// Any malformed, truncated, oversize or trailing input gives nothing; never throws.
std::optional<Message> DecodeBody(std::span<const uint8_t> body);

}  // namespace engine::rooms
