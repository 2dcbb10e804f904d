#pragma once

#include <memory>
#include <string>

#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsService.h"

namespace httplib {
class Server;
}

namespace accounts {

// The HTTP face of AccountsService: JSON bodies in and out, the ticket as a bearer token, every failure as
// {"error": {"code", "name", "message"}} with a fitting status.
//   POST /v1/login/device     {deviceId, createAccount, titleId, wantUserData, wantAccountInfo}
//   POST /v1/login/password   {userName, password, titleId, wantUserData, wantAccountInfo}
//   POST /v1/account/username {userName, password, email}                      (bearer)
//   GET  /v1/userdata[?accountId=N]                                             (bearer)
//   POST /v1/userdata         {records: {name: text or null}, accountId?}        (bearer)
//   GET  /v1/health
class AccountsHttpServer {
 public:
  AccountsHttpServer(const AccountsConfig& config, AccountsService& service);
  ~AccountsHttpServer();
  AccountsHttpServer(const AccountsHttpServer&) = delete;
  AccountsHttpServer& operator=(const AccountsHttpServer&) = delete;

  // Binds the configured host and port (0: a free one); returns the port, or -1.
  int Bind();
  // Serves until Stop; returns false if serving could not start.
  bool Run();
  // Safe from any thread.
  void Stop();

 private:
  void Route();

  const AccountsConfig& config;
  AccountsService& service;
  std::unique_ptr<httplib::Server> server;
  int listenSocket = -1;
};

}  // namespace accounts
