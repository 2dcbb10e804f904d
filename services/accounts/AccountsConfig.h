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
  // Plain HTTP on an address other than loopback only when the operator says so.
  bool allowPlainHttp = false;
  std::int64_t sessionLifetimeSeconds = 7 * 24 * 3600;
  // Argon2id cost. The defaults are libsodium's "interactive" level: about 2 passes over 64 MiB.
  std::uint64_t hashOpsLimit = 2;
  std::uint64_t hashMemoryKiB = 64 * 1024;
  int hashConcurrency = 4;  // password hashes computed at once (bounds memory: this x hashMemoryKiB)
  // Failed passwords cost nothing up to these allowances (per user name, per client address); after that
  // each further try waits a delay that starts at throttleDelaySeconds and doubles with every failure.
  int maxAccountFailures = 5;
  int maxAddressFailures = 30;
  std::int64_t failureWindowSeconds = 15 * 60;  // failures are forgotten this long after the last one
  std::int64_t throttleDelaySeconds = 1;
  std::int64_t throttleMaxDelaySeconds = 300;
  int maxAddressAccounts = 200;  // new device accounts per client address per hour
  std::size_t maxBodyBytes = 128 * 1024;
  std::size_t maxHeaderBytes = 8 * 1024;
  int threads = 8;    // workers for requests that do not hash a password
  int ioThreads = 2;  // threads that move bytes on the connections
  int maxConnections = 4096;
  int maxAddressConnections = 32;
  std::int64_t headTimeoutSeconds = 10;  // a request's head must arrive within this (idle keep-alive too)
  std::int64_t bodyTimeoutSeconds = 10;  // and its body within this; answers are written within it too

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
// "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(const std::string& host);

}  // namespace accounts
