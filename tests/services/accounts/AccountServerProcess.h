#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Runs the real account server executable for a test: a fresh database in its own temporary folder, a free
// loopback port read from the server's first line, and the server's log kept in that folder.
class AccountServerProcess {
 public:
  // Extra flags (for example a short session lifetime) are appended to the fast test defaults.
  explicit AccountServerProcess(std::vector<std::string> extraFlags = {});
  ~AccountServerProcess();
  AccountServerProcess(const AccountServerProcess&) = delete;
  AccountServerProcess& operator=(const AccountServerProcess&) = delete;

  // Starts the server on the same database; false when it did not report a port in time.
  bool Start();
  // Sends the signal and waits for the process to end.
  void Stop(int signalNumber);
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
  const std::string& DatabasePath() const { return databasePath; }
  std::string Log() const;

 private:
  std::vector<std::string> flags;
  std::string folder;
  std::string databasePath;
  pid_t pid = -1;
  int port = 0;
};
