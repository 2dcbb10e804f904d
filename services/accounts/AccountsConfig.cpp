/*
 * Turns the command line, and the config files it names, into one checked AccountsConfig. A single
 * table ties each setting name to a function that parses a value and stores it, so flags and file
 * lines share the same names, ranges and error texts. ParseArguments first splits the arguments
 * into pairs, then applies the files, then the flags, and last checks how the TLS settings fit
 * together. Failures travel as text, where an empty string means success. LoadTitleData is a
 * separate, later step that reads the file the parsed config points to.
 */
#include "services/accounts/AccountsConfig.h"

#include <arpa/inet.h>

#include <charconv>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace accounts {
namespace {

// Takes the text just when the number fills all of it: "80x" stops at the x, and an empty text, a
// leading space or plus sign, or a number too large for T fails in from_chars. On failure out
// keeps its old value.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T minimum) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < minimum) return false;
  out = value;
  return true;
}

using Applier = std::function<std::string(AccountsConfig&, const std::string& key, const std::string& value)>;

struct Setting {
  const char* name;
  Applier apply;
  bool isSwitch = false;  // on the command line it takes no value
};

// T is spelled out by the caller, so plain literals work as bounds, while M comes from the field.
// Both bounds are inclusive: for port, 65535 is stored, while 65536 parses as an int and is then
// refused.
template <typename T, typename M>
Setting Number(const char* name, M AccountsConfig::*field, T minimum,
               T maximum = std::numeric_limits<T>::max()) {
  return {name,
          [field, minimum, maximum](AccountsConfig& c, const std::string& key, const std::string& value) {
            T parsed{};
            if (!ParseNumber(value, parsed, minimum) || parsed > maximum)
              return "bad value for " + key + ": " + value;
            c.*field = static_cast<M>(parsed);
            return std::string();
          }};
}

// Any text is accepted, the empty one too, so "--title-id=" clears a value that a config file set.
Setting Text(const char* name, std::string AccountsConfig::*field) {
  return {name, [field](AccountsConfig& c, const std::string&, const std::string& value) {
            c.*field = value;
            return std::string();
          }};
}

// The trailing true sets isSwitch, which lets the bare flag stand for "true"; a config file line
// still has to spell out a value.
Setting Switch(const char* name, bool AccountsConfig::*field) {
  return {name,
          [field](AccountsConfig& c, const std::string& key, const std::string& value) {
            if (value == "true" || value == "yes" || value == "1") {
              c.*field = true;
            } else if (value == "false" || value == "no" || value == "0") {
              c.*field = false;
            } else {
              return "bad value for " + key + ": " + value + " (true or false)";
            }
            return std::string();
          },
          true};
}

// Built on first use and never changed after, so pointers into it stay valid for later calls. A
// new setting needs a row here; without one, both the flag and the file key are refused as
// unknown. The shifted bounds are bytes: 64 << 20 is 67108864 (64 MiB) for bodies and 1 << 20 is 1
// MiB for heads.
const std::vector<Setting>& Settings() {
  using C = AccountsConfig;
  static const std::vector<Setting> settings = {
      Text("host", &C::host),
      Number<int>("port", &C::port, 0, 65535),
      Text("database", &C::databasePath),
      Text("title-data", &C::titleDataPath),
      Text("title-id", &C::titleId),
      Text("tls-cert", &C::tlsCertPath),
      Text("tls-key", &C::tlsKeyPath),
      Switch("allow-plain-http", &C::allowPlainHttp),
      Number<std::int64_t>("session-lifetime", &C::sessionLifetimeSeconds, 1),
      Number<std::uint64_t>("hash-ops", &C::hashOpsLimit, 1),
      Number<std::uint64_t>("hash-mem-kib", &C::hashMemoryKiB, 8),
      Number<int>("hash-concurrency", &C::hashConcurrency, 1, 64),
      Number<int>("max-account-failures", &C::maxAccountFailures, 1),
      Number<int>("max-address-failures", &C::maxAddressFailures, 1),
      Number<std::int64_t>("failure-window", &C::failureWindowSeconds, 1),
      Number<std::int64_t>("throttle-delay", &C::throttleDelaySeconds, 1, 86400),
      Number<std::int64_t>("throttle-max-delay", &C::throttleMaxDelaySeconds, 1, 86400),
      Number<int>("max-address-accounts", &C::maxAddressAccounts, 1),
      Number<std::size_t>("max-body-bytes", &C::maxBodyBytes, std::size_t{1024}, std::size_t{64} << 20),
      Number<std::size_t>("max-header-bytes", &C::maxHeaderBytes, std::size_t{1024}, std::size_t{1} << 20),
      Number<int>("threads", &C::threads, 1, 256),
      Number<int>("io-threads", &C::ioThreads, 1, 64),
      Number<int>("max-connections", &C::maxConnections, 1),
      Number<int>("max-address-connections", &C::maxAddressConnections, 1),
      Number<std::int64_t>("head-timeout", &C::headTimeoutSeconds, 1, 3600),
      Number<std::int64_t>("body-timeout", &C::bodyTimeoutSeconds, 1, 3600),
  };
  return settings;
}

// Exact, case-sensitive match; null for an unknown name. "config" is not in the table, so
// ParseArguments handles it apart and a config file cannot name another.
const Setting* FindSetting(const std::string& name) {
  for (const Setting& s : Settings()) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n";
  std::size_t first = text.find_first_not_of(space);
  // Without this, a blank text would pass npos to substr as the start, which throws.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Lines apply in order, so a repeated key keeps its last value. Reading stops at the first bad
// line, with the earlier ones already stored in c.
std::string ReadConfigFile(AccountsConfig& c, const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read config file " + path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    // A # opens a comment at the start of a line only: "port = 80 # web" gives the value "80 #
    // web", which is refused.
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first equals sign, so a value may contain more of them.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return path + ":" + std::to_string(number) + ": expected key = value";
    std::string key = Trim(line.substr(0, eq));
    const Setting* setting = FindSetting(key);
    std::string error =
        setting ? setting->apply(c, key, Trim(line.substr(eq + 1))) : "unknown setting: " + key;
    if (!error.empty()) return path + ":" + std::to_string(number) + ": " + error;
  }
  return {};
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// No setting is applied until every argument has been split, which lets a --config at the end
// still rank below the flags before it. On an error config may hold part of the settings, so
// callers must look at showHelp and error first.
ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  ParsedArguments result;
  // Pairs of (name, value) from "--name value", "--name=value" or a bare switch.
  std::vector<std::pair<std::string, std::string>> flags;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.showHelp = true;
      return result;
    }
    if (arg.rfind("--", 0) != 0) {
      result.error = "unexpected argument: " + arg;
      return result;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool hasValue = false;
    if (std::size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      hasValue = true;
    }
    const Setting* setting = name == "config" ? nullptr : FindSetting(name);
    if (name != "config" && !setting) {
      result.error = "unknown option: --" + name;
      return result;
    }
    // A bare switch never takes the next argument: after --allow-plain-http a separate "false" is
    // refused as unexpected, so turning it off needs --allow-plain-http=false.
    if (!hasValue && setting && setting->isSwitch) {
      value = "true";
    } else if (!hasValue) {
      // A following argument that starts with two dashes counts as the next option; such a value
      // needs the --name=value form. One dash passes, so "--port -5" reaches the range check and
      // fails there.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = "missing value for --" + name;
        return result;
      }
      value = args[++i];
    }
    flags.emplace_back(name, value);
  }
  for (const auto& [name, value] : flags) {
    if (name != "config") continue;
    result.error = ReadConfigFile(result.config, value);
    if (!result.error.empty()) return result;
  }
  for (const auto& [name, value] : flags) {
    if (name == "config") continue;
    result.error = FindSetting(name)->apply(result.config, name, value);
    if (!result.error.empty()) return result;
  }
  const AccountsConfig& c = result.config;
  // Checked on the merged result, so a certificate from the file and a key from a flag make a
  // valid pair.
  if (c.tlsCertPath.empty() != c.tlsKeyPath.empty()) {
    result.error = "tls-cert and tls-key go together";
  } else if (c.tlsCertPath.empty() && !c.allowPlainHttp && !IsLoopbackHost(c.host)) {
    result.error = "refusing plain HTTP on " + c.host +
                   ": passwords and tickets would cross the network unencrypted; serve https with --tls-cert "
                   "and --tls-key, or accept plain HTTP off loopback with --allow-plain-http";
  }
  return result;
}

// Old entries go first, so a repeated call does not mix two files. After an error the map may hold
// the entries read before the bad one.
std::string LoadTitleData(AccountsConfig& config) {
  config.titleData.clear();
  if (config.titleDataPath.empty()) return {};
  std::ifstream in(config.titleDataPath);
  if (!in) return "cannot read title data " + config.titleDataPath;
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: broken JSON gives a discarded value, which is no object and so
  // fails the next check.
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) return "title data must be a JSON object: " + config.titleDataPath;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) return "title data value of " + key + " must be text";
    config.titleData[key] = value.get<std::string>();
  }
  return {};
}

// The defaults in this text are written by hand and must change along with the initialisers in
// AccountsConfig: 604800 is 7 * 24 * 3600 and 131072 is 128 * 1024.
std::string HelpText() {
  return R"(cubewar-accounts: the account and player-data server.

Usage: cubewar-accounts [--name value | --name=value]...

  --config FILE              read settings from FILE ("name = value" lines, '#' comments); flags win
  --host ADDR                address to listen on (default 127.0.0.1)
  --port N                   port (default 8750; 0 picks a free one). The first line on stdout is
                             "listening HOST:PORT" once the server accepts connections. A port that
                             is already taken is refused.
  --database PATH            SQLite database file (default accounts.db), created when missing
  --title-data FILE          JSON object of text values sent with every login (default: none)
  --title-id ID              when set, logins must name this title
  --tls-cert FILE            serve https with this PEM certificate chain (with --tls-key); needed
  --tls-key FILE             for any address other than loopback, as clients send secrets only over
                             https or to loopback
  --allow-plain-http         serve plain HTTP on an address other than loopback all the same (a
                             warning is logged at every start)
  --session-lifetime SECONDS how long a login ticket stays valid (default 604800)
  --hash-ops N               argon2id passes (default 2)
  --hash-mem-kib N           argon2id memory in KiB (default 65536; minimum 8). Lower only for tests.
                             The default costs about 0.14 s of one 2.6 GHz core and 64 MiB per hash.
  --hash-concurrency N       password hashes computed at once, on their own threads (default 4)

Failed passwords:
  --max-account-failures N   failures per user name that cost nothing (default 5); after them each
                             further try on that name waits a growing delay
  --max-address-failures N   the same per client address (default 30)
  --throttle-delay SECONDS   the first delay (default 1); it doubles with every further failure
  --throttle-max-delay SECONDS  the longest delay (default 300)
  --failure-window SECONDS   failures are forgotten this long after the last one (default 900)

Limits per client address and in total:
  --max-address-accounts N   new device accounts per client address per hour (default 200)
  --max-address-connections N  open connections per client address (default 32)
  --max-connections N        open connections in total (default 4096)
  --max-header-bytes N       largest request head (default 8192)
  --max-body-bytes N         largest request body (default 131072)
  --head-timeout SECONDS     a request head, or the next one on a kept-alive connection, must arrive
                             within this (default 10)
  --body-timeout SECONDS     a request body must arrive, and its answer be taken, within this (default 10)
  --io-threads N             threads moving bytes on the connections (default 2)
  --threads N                worker threads for requests that hash no password (default 8)
  --help                     this text

Stops cleanly on SIGTERM or SIGINT. Passwords, device identifiers and tickets are never logged or stored
in clear: passwords as argon2id hashes, identifiers and tickets as BLAKE2b digests.
)";
}

}  // namespace accounts
