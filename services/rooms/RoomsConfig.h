#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/RoomsMessages.h"

namespace rooms_server {

// Everything the rooms server can be told, from flags and an optional "key = value" file.
struct RoomsConfig {
  std::string host = "127.0.0.1";
  uint16_t tcpPort = 5055;          // 0: any free port
  std::optional<uint16_t> udpPort;  // unset: the TCP port's number (or any free one when that is 0)
  std::string region = "eu";
  bool directoryOnly = false;                       // answer region look-ups and pings, host no rooms
  std::vector<engine::rooms::RegionEntry> regions;  // served to clients asking where the regions are
  std::string regionsFile;                          // where `regions` was read from, if anywhere

  int threads = 1;  // event loops, each on its own thread with its own rooms
  // With several loops, loop i's own UDP port (where the clients of its rooms reconnect) is this + i;
  // unset: each picks a free one.
  std::optional<uint16_t> loopUdpPorts;
  // A loop refuses new rooms while its thread used this share of a core or more over the last second
  // (0: never for that), or while its periodic tick came later than this on average.
  double shedCpu = 0.9;
  double shedLagMs = 100;

  size_t maxMessage = 256 * 1024;  // bytes of one frame body
  size_t maxConnections = 4096;
  size_t maxRoomsPerVersion = 1000;
  uint16_t maxPlayersPerRoom = 32;
  size_t maxProperties = 16;
  size_t maxPropertyValue = 256;
  double messagesPerSecond = 200;  // per connection, sustained
  double messageBurst = 400;
  double bytesPerSecond = 4 * 1024 * 1024;
  double byteBurst = 8 * 1024 * 1024;
  double idleTimeoutSeconds = 10;    // a connection silent this long is dropped
  double lobbyPushSeconds = 0.25;    // changed pages of the room list go out at most this often
  size_t maxPageBytes = 256 * 1024;  // one page of the lobby list, well under a client's frame cap

  // What one client address may hold or try, whatever it reconnects.
  size_t maxPerAddress = 32;       // connections at once, TCP and UDP together
  double helloTimeoutSeconds = 5;  // a connection must say hello this soon
  size_t guessesPerAddress = 10;   // wrong room passwords in the guess window
  size_t guessesPerRoom = 30;      // wrong passwords for one room, from anyone
  double guessWindowSeconds = 60;

  // Bytes waiting to be sent to clients that do not read fast enough.
  size_t maxBacklog = 16 * 1024 * 1024;        // per connection
  size_t maxBacklogTotal = 256 * 1024 * 1024;  // for every connection together
};

struct ParsedArguments {
  std::optional<RoomsConfig> config;  // none: error or --help, see text
  std::string text;                   // usage or the error to print
  bool isHelp = false;
};

ParsedArguments ParseArguments(const std::vector<std::string>& arguments);
std::string Usage();

// Region list lines: "code host tcpPort udpPort"; '#' starts a comment. False with a message on error.
bool ParseRegions(const std::string& text, std::vector<engine::rooms::RegionEntry>& regions,
                  std::string& error);

}  // namespace rooms_server
