#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ChildProcess.h"

// The real rooms server executable, started on free loopback ports for one test.
class RoomsServerProcess {
 public:
  explicit RoomsServerProcess(std::vector<std::string> extraArguments = {});
  ~RoomsServerProcess();
  RoomsServerProcess(const RoomsServerProcess&) = delete;
  RoomsServerProcess& operator=(const RoomsServerProcess&) = delete;

  bool IsRunning() const { return tcpPort != 0; }
  uint16_t tcpPort = 0;
  uint16_t udpPort = 0;
  void Signal(int signal) const;
  // What the server wrote to its log so far.
  std::string Log() const;

 private:
  pid_t pid = -1;
  std::string logPath;
};
