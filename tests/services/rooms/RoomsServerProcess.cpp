/*
 * Starts the rooms server as a child process on ports the system picks, and learns those ports
 * from the first line it prints. The constructor blocks until that line comes or ten seconds pass,
 * and the destructor ends the child, waits for it and then removes its log.
 */
#include "RoomsServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

RoomsServerProcess::RoomsServerProcess(std::vector<std::string> extraArguments) {
  static int counter = 0;
  // The process id and counter keep logs apart between test processes and between servers of one
  // process.
  logPath = "/tmp/rooms-server-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".log";
  std::vector<std::string> arguments = {"--host", "127.0.0.1", "--port", "0", "--udp-port", "0"};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  ChildProcess child = ChildProcess::Spawn(ROOMS_SERVER_BINARY, arguments, {}, logPath);
  pid = child.pid;
  const std::string line = child.ReadLine(10000);
  close(child.out);
  unsigned tcp = 0, udp = 0;
  // Both ports stay 0 unless the whole line parses, which IsRunning reports as not running.
  if (std::sscanf(line.c_str(), "listening tcp %u udp %u", &tcp, &udp) == 2) {
    tcpPort = static_cast<uint16_t>(tcp);
    udpPort = static_cast<uint16_t>(udp);
  }
}

RoomsServerProcess::~RoomsServerProcess() {
  ChildProcess child{pid, -1};
  child.Kill(SIGCONT);  // in case a test left it stopped
  child.Kill(SIGTERM);
  child.Wait();
  if (!std::getenv("KEEP_ROOMS_LOG")) std::remove(logPath.c_str());
}

void RoomsServerProcess::Signal(int signal) const {
  // With a pid of -1, kill would signal every process it may reach.
  if (pid > 0) kill(pid, signal);
}

std::string RoomsServerProcess::Log() const {
  std::ifstream in(logPath);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
