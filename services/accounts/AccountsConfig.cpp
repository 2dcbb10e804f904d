#include "services/accounts/AccountsConfig.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace accounts {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out, T minimum) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < minimum) return false;
  out = value;
  return true;
}

// Applies one setting by name; returns an error text or empty.
std::string Apply(AccountsConfig& c, const std::string& key, const std::string& value) {
  auto number = [&](auto& field, auto minimum) -> std::string {
    return ParseNumber(value, field, static_cast<std::remove_reference_t<decltype(field)>>(minimum))
               ? std::string()
               : "bad value for " + key + ": " + value;
  };
  if (key == "host") {
    c.host = value;
    return {};
  }
  if (key == "port") {
    std::string e = number(c.port, 0);
    return e.empty() && c.port > 65535 ? "bad value for port: " + value : e;
  }
  if (key == "database") {
    c.databasePath = value;
    return {};
  }
  if (key == "title-data") {
    c.titleDataPath = value;
    return {};
  }
  if (key == "title-id") {
    c.titleId = value;
    return {};
  }
  if (key == "tls-cert") {
    c.tlsCertPath = value;
    return {};
  }
  if (key == "tls-key") {
    c.tlsKeyPath = value;
    return {};
  }
  if (key == "session-lifetime") return number(c.sessionLifetimeSeconds, 1);
  if (key == "hash-ops") return number(c.hashOpsLimit, 1);
  if (key == "hash-mem-kib") return number(c.hashMemoryKiB, 8);
  if (key == "hash-concurrency") return number(c.hashConcurrency, 1);
  if (key == "max-account-failures") return number(c.maxAccountFailures, 1);
  if (key == "max-address-failures") return number(c.maxAddressFailures, 1);
  if (key == "failure-window") return number(c.failureWindowSeconds, 1);
  if (key == "max-address-accounts") return number(c.maxAddressAccounts, 1);
  if (key == "max-body-bytes") return number(c.maxBodyBytes, std::size_t{1024});
  if (key == "threads") return number(c.threads, 1);
  return "unknown setting: " + key;
}

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string ReadConfigFile(AccountsConfig& c, const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read config file " + path;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return path + ":" + std::to_string(number) + ": expected key = value";
    std::string error = Apply(c, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    if (!error.empty()) return path + ":" + std::to_string(number) + ": " + error;
  }
  return {};
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  ParsedArguments result;
  // Pairs of (name, value) from "--name value" or "--name=value".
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
    if (std::size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      result.error = "missing value for --" + name;
      return result;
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
    result.error = Apply(result.config, name, value);
    if (!result.error.empty()) return result;
  }
  if (result.config.tlsCertPath.empty() != result.config.tlsKeyPath.empty()) {
    result.error = "tls-cert and tls-key go together";
  }
  return result;
}

std::string LoadTitleData(AccountsConfig& config) {
  config.titleData.clear();
  if (config.titleDataPath.empty()) return {};
  std::ifstream in(config.titleDataPath);
  if (!in) return "cannot read title data " + config.titleDataPath;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object()) return "title data must be a JSON object: " + config.titleDataPath;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) return "title data value of " + key + " must be text";
    config.titleData[key] = value.get<std::string>();
  }
  return {};
}

std::string HelpText() {
  return R"(cubewar-accounts: the account and player-data server.

Usage: cubewar-accounts [--name value | --name=value]...

  --config FILE              read settings from FILE ("name = value" lines, '#' comments); flags win
  --host ADDR                address to listen on (default 127.0.0.1)
  --port N                   port (default 8750; 0 picks a free one). The first line on stdout is
                             "listening HOST:PORT" once the server accepts connections.
  --database PATH            SQLite database file (default accounts.db), created when missing
  --title-data FILE          JSON object of text values sent with every login (default: none)
  --title-id ID              when set, logins must name this title
  --tls-cert FILE            serve https with this PEM certificate chain (with --tls-key); needed
  --tls-key FILE             for any address other than loopback, as clients send secrets only over
                             https or to loopback
  --session-lifetime SECONDS how long a login ticket stays valid (default 604800)
  --hash-ops N               argon2id passes (default 2)
  --hash-mem-kib N           argon2id memory in KiB (default 65536; minimum 8). Lower only for tests.
                             The default costs about 0.14 s of one 2.6 GHz core and 64 MiB per hash.
  --hash-concurrency N       password hashes computed at once (default 4)
  --max-account-failures N   failed passwords per account within the window before refusing (default 5)
  --max-address-failures N   failed passwords per client address within the window (default 30)
  --failure-window SECONDS   the window of the two limits above (default 900)
  --max-address-accounts N   new device accounts per client address per hour (default 200)
  --max-body-bytes N         largest accepted request body (default 131072)
  --threads N                request worker threads (default 8)
  --help                     this text

Stops cleanly on SIGTERM or SIGINT. Passwords, device identifiers and tickets are never logged or stored
in clear: passwords as argon2id hashes, identifiers and tickets as BLAKE2b digests.
)";
}

}  // namespace accounts
