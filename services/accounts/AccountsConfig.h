#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace accounts {

// Everything the server is told at start: flags, optionally a config file of "key = value" lines whose keys
// are the flag names without the dashes. Flags win over the file.
struct AccountsConfig {
  std::string host = "127.0.0.1";
  int port = 8750;  // 0 picks a free port
  std::string databasePath = "accounts.db";
  std::string titleDataPath;  // a JSON object of text values; none means empty title data
  std::string titleId;        // when set, logins must name this title
  // Both set: serve https with this certificate chain and private key (PEM files).
  std::string tlsCertPath;
  std::string tlsKeyPath;
  std::int64_t sessionLifetimeSeconds = 7 * 24 * 3600;
  // Argon2id cost. The defaults are libsodium's "interactive" level: about 2 passes over 64 MiB.
  std::uint64_t hashOpsLimit = 2;
  std::uint64_t hashMemoryKiB = 64 * 1024;
  int hashConcurrency = 4;  // password hashes computed at once (bounds memory: this x hashMemoryKiB)
  int maxAccountFailures = 5;
  int maxAddressFailures = 30;
  std::int64_t failureWindowSeconds = 15 * 60;
  int maxAddressAccounts = 200;  // new device accounts per client address per hour
  std::size_t maxBodyBytes = 128 * 1024;
  int threads = 8;

  std::map<std::string, std::string> titleData;  // filled from titleDataPath by LoadTitleData
};

struct ParsedArguments {
  AccountsConfig config;
  bool showHelp = false;
  std::string error;  // non-empty: the arguments were refused
};

ParsedArguments ParseArguments(const std::vector<std::string>& args);
std::string HelpText();
// Reads config.titleDataPath into config.titleData; returns an error text or empty.
std::string LoadTitleData(AccountsConfig& config);

}  // namespace accounts
