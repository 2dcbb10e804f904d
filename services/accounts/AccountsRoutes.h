#pragma once

#include <cstdint>
#include <string>

#include "services/accounts/AccountsError.h"
#include "services/accounts/AccountsService.h"

namespace accounts {

// One HTTP request as the routes see it, whatever carried it.
struct AccountsRequest {
  std::string method;         // "GET", "POST", ...
  std::string target;         // the path with its query
  std::string authorization;  // the Authorization header
  std::string body;
  std::string remoteAddress;
};

struct AccountsReply {
  int status = 200;
  std::string body;  // JSON
  long long retryAfterSeconds = 0;
};

// The endpoints of the account server over AccountsService: JSON bodies in and out, the ticket as a bearer
// token, every failure as {"error": {"code", "name", "message"[, "retryAfter"]}} with a fitting status.
//   POST /v1/login/device     {deviceId, createAccount, titleId, wantUserData, wantAccountInfo}
//   POST /v1/login/password   {userName, password, titleId, wantUserData, wantAccountInfo}
//   POST /v1/account/username {userName, password, email}                      (bearer)
//   GET  /v1/userdata[?accountId=N]                                             (bearer)
//   POST /v1/userdata         {records: {name: text or null}, accountId?}        (bearer)
//   GET  /v1/health
// Thread-safe; each call blocks for as long as the service takes.
class AccountsRoutes {
 public:
  explicit AccountsRoutes(AccountsService& service) : service(service) {}

  AccountsReply Handle(const AccountsRequest& request) const;
  // Requests that compute a password hash; they run apart so they never hold up the others.
  static bool HashesPassword(const AccountsRequest& request);
  static AccountsReply ErrorReply(const AccountsError& error);

 private:
  AccountsReply Route(const AccountsRequest& request, const std::string& path,
                      const std::string& query) const;

  AccountsService& service;
};

}  // namespace accounts
