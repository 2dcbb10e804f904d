#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/cloud/AccountTypes.h"

namespace engine {

// Blocking calls to the account server, one HTTP request each. Connections are kept alive and reused
// (over TLS too, so a login does not pay a handshake each time); each one serves one call at a time.
// Thread-safe; never call it on the main thread (AccountClient does that part). Every call carries a secret
// (device identifier, password or ticket), so over plain HTTP only a loopback server is spoken to.
class AccountApi {
 public:
  explicit AccountApi(AccountEndpoint endpoint);

  AccountError LoginWithDevice(const std::string& deviceId, const AccountLoginRequest& request,
                               AccountLogin& login) const;
  AccountError LoginWithPassword(const std::string& userName, const std::string& password,
                                 const AccountLoginRequest& request, AccountLogin& login) const;
  AccountError AddUserNamePassword(const std::string& sessionToken, const std::string& userName,
                                   const std::string& password, const std::string& email) const;
  // accountId: whose data (the ticket's own account when absent; the server refuses any other).
  AccountError GetUserData(const std::string& sessionToken, std::optional<std::int64_t> accountId,
                           AccountRecords& records) const;
  AccountError UpdateUserData(const std::string& sessionToken, const AccountRecords& records,
                              std::optional<std::int64_t> accountId = std::nullopt) const;

  // True when secrets may be sent: https, or http to a loopback address.
  bool IsSecure() const { return secure; }
  static bool IsLoopbackHost(const std::string& host);

 private:
  AccountError Call(const char* method, const std::string& path, const std::string& token,
                    const std::string& body, std::string& reply) const;
  AccountError Login(const std::string& path, const std::string& body, AccountLogin& login) const;

  struct Connections;

  AccountEndpoint endpoint;
  std::shared_ptr<Connections> connections;  // idle kept-alive connections, shared by copies
  bool valid = false;
  bool secure = false;
};

}  // namespace engine
