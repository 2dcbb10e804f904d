/*
 * Turns the command line and an optional config file into a RoomsConfig, or into the text to print
 * instead. One option table drives the argument parser, the file reader and the usage text, so a
 * new entry there works in all three. ParseArguments applies settings from left to right, a later
 * one replacing an earlier one, and stops at the first error. Checks that compare several
 * settings, and the reading of the region list, wait until every argument has been applied. The
 * config is handed out only when all of that has succeeded.
 */
#include "services/rooms/RoomsConfig.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace rooms_server {
namespace {

// One setting, under the same name as a flag (after the two dashes) and as a key in the config
// file. `apply` checks the text and stores it; false makes the parser report a bad value.
struct Option {
  const char* name;
  const char* argument;  // nullptr: a switch without value
  const char* help;
  std::function<bool(RoomsConfig&, const std::string&)> apply;
};

// Accepts a number only if the whole text is one and it lies within low and high, both included;
// otherwise `out` keeps its value. from_chars skips no blanks and reports overflow, so for a
// uint16_t "80x" fails on the leftover character and "70000" on the type's range.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T low, T high) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return false;
  out = value;
  return true;
}

// The decimal counterpart of ParseNumber, used for shares, rates and milliseconds as well as
// seconds. stod throws on text without a number or out of range, which the catch turns into false.
bool ParseSeconds(const std::string& text, double& out, double low, double high) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    // `used` catches trailing text: "5s" uses one character of two. The range test is written as a
    // negated "inside" so that NaN, for which both comparisons are false, is refused too.
    if (used != text.size() || !(value >= low && value <= high)) return false;
    out = value;
    return true;
  } catch (...) {
    return false;
  }
}

// Reads a whole file; an empty one counts as read. On failure errno may hold the cause, which
// LoadRegions prints, so it is cleared first to keep an older error from being reported.
bool ReadFile(const std::string& path, std::string& text) {
  errno = 0;
  std::error_code ec;
  // Opening a directory for reading can succeed on Linux and fail only at the read, which would
  // pass here as an empty file. It is therefore refused up front with an errno of its own.
  if (std::filesystem::is_directory(path, ec)) {
    errno = EISDIR;
    return false;
  }
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Strips blanks at both ends, and the carriage return that getline leaves on lines ending in CR
// LF. Text of nothing but blanks returns early, since substr would throw on a start of npos.
std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Built once, at the first call, and shared from then on. The order here is the order in the usage
// text.
const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {"host", "ADDRESS", "address to listen on (default 127.0.0.1)",
       [](RoomsConfig& c, const std::string& v) {
         // Stored before it is checked, which works because a false return makes ParseArguments
         // give up the whole config.
         c.host = v;
         return !v.empty();
       }},
      {"port", "PORT", "TCP port, 0 for any free port (default 5055)",
       [](RoomsConfig& c, const std::string& v) { return ParseNumber<uint16_t>(v, c.tcpPort, 0, 65535); }},
      {"udp-port", "PORT", "UDP port, 0 for any free port (default: the TCP port's number)",
       [](RoomsConfig& c, const std::string& v) {
         // Parsed into a local because the field is an optional: it must stay unset unless a port
         // was given. An explicit 0 is thus kept apart from "not given", which falls back to the
         // TCP port's number.
         uint16_t p = 0;
         if (!ParseNumber<uint16_t>(v, p, 0, 65535)) return false;
         c.udpPort = p;
         return true;
       }},
      {"region", "CODE", "region code this server reports (default eu)",
       [](RoomsConfig& c, const std::string& v) {
         c.region = v;
         return !v.empty() && v.size() <= engine::rooms::MAX_NAME;
       }},
      {"regions", "FILE", "region list to serve, lines of \"code host tcpPort udpPort\"",
       [](RoomsConfig& c, const std::string& v) {
         c.regionsFile = v;  // read once every option is known
         return !v.empty();
       }},
      {"directory", nullptr, "directory mode: serve the region list and pings, host no rooms",
       [](RoomsConfig& c, const std::string&) {
         c.directoryOnly = true;
         return true;
       }},
      {"threads", "N", "event loops, each on a core of its own with its own rooms (default 1)",
       [](RoomsConfig& c, const std::string& v) { return ParseNumber<int>(v, c.threads, 1, 64); }},
      {"loop-udp-ports", "FIRST",
       "with several loops, loop i's own UDP port is FIRST+i (default: free ports the kernel picks)",
       [](RoomsConfig& c, const std::string& v) {
         // Starts at 1, unlike the other port options: loop i adds i to it, so 0 could not stand
         // for "any free port". CheckLoopPorts tests the upper end once the number of loops is
         // known.
         uint16_t p = 0;
         if (!ParseNumber<uint16_t>(v, p, 1, 65535)) return false;
         c.loopUdpPorts = p;
         return true;
       }},
      {"shed-cpu", "SHARE",
       "a loop refuses new rooms while it uses this share of a core or more, 0 never (default 0.9)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.shedCpu, 0, 1); }},
      {"shed-lag-ms", "MS",
       "a loop refuses new rooms while its tick comes this late on average, 0 never (default 100)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.shedLagMs, 0, 60000); }},
      {"max-message", "BYTES", "largest message body (default 262144)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxMessage, 64, engine::rooms::MAX_FRAME_BODY);
       }},
      {"max-connections", "N", "connections at once, TCP and UDP together (default 4096)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxConnections, 1, 65536);
       }},
      {"max-rooms", "N", "rooms per game version (default 1000)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxRoomsPerVersion, 1, engine::rooms::MAX_LISTED_ROOMS);
       }},
      {"max-players", "N", "largest room (default 32)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<uint16_t>(v, c.maxPlayersPerRoom, 1, engine::rooms::MAX_PLAYERS);
       }},
      {"max-properties", "N", "room properties per room (default 16)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxProperties, 1, engine::rooms::MAX_PROPERTIES);
       }},
      {"max-property-value", "BYTES", "longest room property value (default 256)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxPropertyValue, 1, engine::rooms::MAX_PROPERTY_VALUE);
       }},
      {"rate", "N", "messages per second a connection may send (default 200)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.messagesPerSecond, 1, 1e6); }},
      {"burst", "N", "messages a connection may send at once (default 400)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.messageBurst, 1, 1e7); }},
      {"byte-rate", "BYTES", "bytes per second a connection may send (default 4 MiB)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.bytesPerSecond, 1024, 1e10); }},
      {"idle-timeout", "SECONDS", "drop a connection silent this long (default 10)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.idleTimeoutSeconds, 0.1, 3600); }},
      {"hello-timeout", "SECONDS", "drop a connection that has not said hello this long (default 5)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseSeconds(v, c.helloTimeoutSeconds, 0.1, 3600);
       }},
      {"max-per-address", "N", "connections at once from one address, TCP and UDP (default 32)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxPerAddress, 1, 65536);
       }},
      {"guesses-per-address", "N", "wrong room passwords one address may try per window (default 10)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.guessesPerAddress, 1, 1000000);
       }},
      {"guesses-per-room", "N", "wrong passwords one room takes per window, from anyone (default 30)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.guessesPerRoom, 1, 1000000);
       }},
      {"guess-window", "SECONDS", "the window of the two guess limits (default 60)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.guessWindowSeconds, 1, 86400); }},
      {"lobby-push", "SECONDS", "send changed pages of the room list at most this often (default 0.25)",
       [](RoomsConfig& c, const std::string& v) { return ParseSeconds(v, c.lobbyPushSeconds, 0.01, 60); }},
      {"max-page-bytes", "BYTES", "largest page of the lobby list (default 262144)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxPageBytes, 64 * 1024, engine::rooms::MAX_FRAME_BODY / 2);
       }},
      {"max-backlog", "BYTES", "unsent bytes one connection may hold before it is dropped (default 16 MiB)",
       [](RoomsConfig& c, const std::string& v) {
         // The shift is done in size_t because 1 << 34 would overflow an int.
         return ParseNumber<size_t>(v, c.maxBacklog, 64 * 1024, size_t{1} << 34);
       }},
      {"max-backlog-total", "BYTES", "unsent bytes of every connection together (default 256 MiB)",
       [](RoomsConfig& c, const std::string& v) {
         return ParseNumber<size_t>(v, c.maxBacklogTotal, 64 * 1024, size_t{1} << 40);
       }},
  };
  return options;
}

// Applies the file's lines to the config through the same table as the flags. Keys outside the
// table are errors, so a file can name neither `config` nor `help`, and files do not nest. Every
// failure sets `error`, which ParseArguments relies on.
bool ApplyFile(RoomsConfig& config, const std::string& path, std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) {
    error = "cannot read config file " + path;
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // With no '#', find gives npos and substr keeps the whole line. A '#' ends the line wherever
    // it stands, so a value cannot contain one: "port = 6000 # test" becomes key "port" and value
    // "6000".
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    const std::string key = Trim(line.substr(0, eq));
    // A line without '=' is all key with an empty value, which is how a switch such as `directory`
    // is written. Only the first '=' splits, so a value may hold more of them.
    const std::string value = eq == std::string::npos ? "" : Trim(line.substr(eq + 1));
    bool known = false;
    for (const Option& option : Options()) {
      if (key != option.name) continue;
      known = true;
      if (!option.apply(config, value)) {
        error = path + ":" + std::to_string(number) + ": bad value for " + key;
        return false;
      }
    }
    if (!known) {
      error = path + ":" + std::to_string(number) + ": unknown key " + key;
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Usage() {
  std::string text =
      "Usage: cubewar-rooms [options]\n"
      "The realtime rooms server: lobby, rooms and remote calls over TCP and UDP.\n"
      "The first line on stdout is \"listening tcp PORT udp PORT\".\n\n"
      "  --config FILE          read \"key = value\" lines, keys as the options below\n";
  for (const Option& option : Options()) {
    std::string left =
        std::string("  --") + option.name + (option.argument ? std::string(" ") + option.argument : "");
    // Pads the left column to 25 characters but leaves at least one space before the help: "
    // --port PORT" grows from 13 to 25, while "  --guesses-per-address N", already 25 long,
    // becomes 26. The two fixed lines, for --config and --help, are spaced by hand to match.
    left.resize(std::max<size_t>(left.size() + 1, 25), ' ');
    text += left + option.help + "\n";
  }
  text += "  --help                 this text\n";
  return text;
}

// Replaces `regions` with the entries of the text. After an error it holds those read before the
// bad line, so a caller should use it only on true.
bool ParseRegions(const std::string& text, std::vector<engine::rooms::RegionEntry>& regions,
                  std::string& error) {
  std::istringstream lines(text);
  std::string line;
  regions.clear();
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::istringstream fields(line);
    engine::rooms::RegionEntry entry;
    std::string tcp, udp, extra;
    // The ports are read as text so that ParseNumber can judge the whole field. Extraction stops
    // at the first missing field, so an empty `udp` reveals any line that is too short, and
    // `extra` one that is too long.
    fields >> entry.code >> entry.host >> tcp >> udp;
    // Port 0 is refused here, although --port and --udp-port accept it: these entries are served
    // to clients, who need a real number. The count is tested before the push, so the list never
    // exceeds MAX_REGIONS.
    if (udp.empty() || (fields >> extra) || entry.code.size() > engine::rooms::MAX_NAME ||
        entry.host.size() > engine::rooms::MAX_NAME || !ParseNumber<uint16_t>(tcp, entry.tcpPort, 1, 65535) ||
        !ParseNumber<uint16_t>(udp, entry.udpPort, 1, 65535) ||
        regions.size() >= engine::rooms::MAX_REGIONS) {
      error = "line " + std::to_string(number) + ": bad region line \"" + line +
              "\" (want \"code host tcpPort udpPort\", at most " +
              std::to_string(engine::rooms::MAX_REGIONS) + " regions)";
      return false;
    }
    regions.push_back(entry);
  }
  return true;
}

// The loops' own UDP ports must exist and not hold the port every loop shares.
static bool CheckLoopPorts(const RoomsConfig& config, std::string& error) {
  // With one loop or in directory mode the setting is not checked at all.
  if (!config.loopUdpPorts || config.threads < 2 || config.directoryOnly) return true;
  const int first = *config.loopUdpPorts;
  // Computed in int, so the sum cannot wrap as a uint16_t would: 65530 with 8 loops gives 65537
  // and is refused.
  const int last = first + config.threads - 1;
  const std::string range =
      "--loop-udp-ports " + std::to_string(first) + " with " + std::to_string(config.threads) + " loops";
  if (last > 65535) {
    error = range + " needs ports up to " + std::to_string(last) + ", past 65535";
    return false;
  }
  // 5050 with 8 loops takes 5050-5057 and so collides with a shared port of 5055. A shared port of
  // 0 matches no range, since `first` is at least 1.
  const int shared = config.udpPort.value_or(config.tcpPort);
  if (shared >= first && shared <= last) {
    error = range + " takes ports " + std::to_string(first) + "-" + std::to_string(last) +
            ", which holds the UDP port " + std::to_string(shared);
    return false;
  }
  return true;
}

// The region list is read after every option, so that `--region` can be checked against it.
bool LoadRegions(RoomsConfig& config, std::string& error) {
  if (config.regionsFile.empty()) return true;
  const std::string& path = config.regionsFile;
  std::string text;
  if (!ReadFile(path, text)) {
    error =
        "cannot read the regions file " + path + ": " + (errno != 0 ? std::strerror(errno) : "unreadable");
    return false;
  }
  if (!ParseRegions(text, config.regions, error)) {
    error = path + ": " + error;
    return false;
  }
  // A directory hosts no rooms, so its own region need not be in the list it serves. A server with
  // rooms must find its code there exactly as spelled.
  if (config.directoryOnly) return true;
  const bool listed =
      std::any_of(config.regions.begin(), config.regions.end(),
                  [&](const engine::rooms::RegionEntry& r) { return r.code == config.region; });
  if (!listed) {
    std::string codes;
    for (const auto& r : config.regions) codes += (codes.empty() ? "" : ", ") + r.code;
    error = "region " + config.region + " is not in the regions file " + path + " (it lists " +
            (codes.empty() ? std::string("no region") : codes) + ")";
    return false;
  }
  return true;
}

// Exactly one outcome holds on return: a config, the usage text with isHelp set, or an error in
// `text` with no config.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  ParsedArguments result;
  RoomsConfig config;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--help" || arg == "-h") {
      result.isHelp = true;
      result.text = Usage();
      return result;
    }
    if (arg.rfind("--", 0) != 0) {
      result.text = "unexpected argument " + arg;
      return result;
    }
    const std::string name = arg.substr(2);
    // Handled outside the table because it changes many settings at once. The file applies at this
    // point in the order, so flags before it can be overridden by it and flags after it override
    // it.
    if (name == "config") {
      if (i + 1 >= arguments.size() || !ApplyFile(config, arguments[++i], result.text)) {
        // ApplyFile has explained its own failures, so an empty text can only mean that the file
        // name was missing.
        if (result.text.empty()) result.text = "--config needs a file";
        return result;
      }
      continue;
    }
    const Option* found = nullptr;
    for (const Option& option : Options()) {
      if (name == option.name) found = &option;
    }
    if (found == nullptr) {
      result.text = "unknown option " + arg;
      return result;
    }
    std::string value;
    if (found->argument != nullptr) {
      if (i + 1 >= arguments.size()) {
        result.text = arg + " needs a value";
        return result;
      }
      value = arguments[++i];
    }
    if (!found->apply(config, value)) {
      result.text = "bad value for " + arg;
      return result;
    }
  }
  // A connection must be able to hold a couple of the largest messages it can be sent.
  const size_t largest = std::max(config.maxPageBytes, config.maxMessage);
  // Checked after the loop because these options may come in any order. With the default page and
  // message size of 262144 bytes the least is 524288, so --max-backlog 65536 passes its own range
  // but is refused here.
  if (config.maxBacklog < 2 * largest || config.maxBacklogTotal < 2 * largest) {
    result.text = "--max-backlog and --max-backlog-total must be at least " + std::to_string(2 * largest) +
                  " (twice the largest page or message)";
    return result;
  }
  if (!CheckLoopPorts(config, result.text)) return result;
  if (!LoadRegions(config, result.text)) return result;
  result.config = config;
  return result;
}

}  // namespace rooms_server
