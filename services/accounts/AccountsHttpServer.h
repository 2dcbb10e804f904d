#pragma once

#include <memory>
#include <string>

#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsService.h"

namespace accounts {

// The HTTP face of AccountsService (endpoints in AccountsRoutes), over plain TCP or TLS. Connections are
// served asynchronously by a few I/O threads, so slow or idle clients hold no thread: each request head and
// body must arrive within its deadline and within the size limits, and every client address may hold only
// so many connections. Requests run on worker threads; those that hash a password on their own workers,
// so slow hashes never hold up the others.
class AccountsHttpServer {
 public:
  AccountsHttpServer(const AccountsConfig& config, AccountsService& service);
  ~AccountsHttpServer();
  AccountsHttpServer(const AccountsHttpServer&) = delete;
  AccountsHttpServer& operator=(const AccountsHttpServer&) = delete;

  // Loads the TLS certificate and key when they are configured; an error text naming the file, or empty.
  std::string PrepareTls();
  // Binds and listens on the configured host and port (0: a free one); the port, or -1 with error set. A
  // port that another socket listens on is refused.
  int Bind(std::string& error);
  // Serves until Stop; false if serving failed.
  bool Run();
  // Safe from any thread, also before Run.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace accounts
