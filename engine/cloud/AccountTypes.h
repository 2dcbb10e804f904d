#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Where the account server is and how to reach it.
struct AccountEndpoint {
  AccountEndpoint() = default;
  explicit AccountEndpoint(std::string url) : baseUrl(std::move(url)) {}

  std::string baseUrl = "http://127.0.0.1:8750";  // http only for loopback; https for anything else
  std::string titleId;                            // sent with each login
  int timeoutSeconds = 10;
  std::string caCertPath;  // https: a CA bundle file; empty uses the system's
};

// A failed account call. name is what callers act on and show: the server's error name, or one of
// "ConnectionError", "InvalidResponse", "InsecureConnection", "InvalidServerAddress" from the client.
struct AccountError {
  std::string name;
  int code = 0;
  std::string message;
  int retryAfterSeconds = 0;  // "TooManyAttempts": when the server takes another try

  explicit operator bool() const { return !name.empty(); }
};

struct AccountLoginRequest {
  bool wantUserData = false;
  bool wantAccountInfo = false;
};

struct AccountLogin {
  std::string sessionToken;
  std::int64_t accountId = 0;
  bool newlyCreated = false;
  std::int64_t expiresIn = 0;
  std::map<std::string, std::string> titleData;
  std::optional<std::map<std::string, std::string>> userData;  // present when asked for and sent
  std::optional<std::string> userName;  // account info: present when asked for and sent
};

using AccountRecords = std::map<std::string, std::string>;

}  // namespace engine
