#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// The rooms server executable, built next to the benchmark, run for one measurement: it listens on free
// ports with the per-address caps lifted (every client comes from 127.0.0.1) and reports its own CPU
// and memory from /proc.
class RoomsServerRun {
 public:
  pid_t pid = -1;
  uint16_t tcpPort = 0;
  uint16_t udpPort = 0;

  // `clients`: how many connections the run makes; the server's caps are set a little above. `cpus`:
  // the cores it runs on (taskset), anywhere when empty; `threads`: its event loops.
  explicit RoomsServerRun(int clients = 0, const std::string& cpus = {}, int threads = 1) {
    const std::string cap = std::to_string(std::max(4096, clients + clients / 4));
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return;
    self[n] = 0;
    std::string path(self);
    path = path.substr(0, path.rfind('/')) + "/../services/rooms/cubewar-rooms";
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // ROOMS_SERVER_LOG=FILE keeps the server's log.
    const char* log = std::getenv("ROOMS_SERVER_LOG");
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log != nullptr ? log : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args;
    if (!cpus.empty()) args = {"/usr/bin/taskset", "-c", cpus};
    args.push_back(path);
    const std::vector<std::string> flags = {"--port",
                                            "0",
                                            "--udp-port",
                                            "0",
                                            "--max-connections",
                                            cap,
                                            "--max-rooms",
                                            "4096",
                                            "--max-per-address",
                                            cap,
                                            "--hello-timeout",
                                            "60",
                                            "--idle-timeout",
                                            "120",  // the clients wait silently while large runs fill
                                            "--max-backlog-total",
                                            "8589934592"};
    args.insert(args.end(), flags.begin(), flags.end());
    // It measures what a loop carries past where a server would refuse new rooms.
    for (const char* off : {"--shed-cpu", "0", "--shed-lag-ms", "0"}) args.push_back(off);
    if (threads != 1) {
      args.push_back("--threads");
      args.push_back(std::to_string(threads));
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    char c;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    unsigned tcp = 0, udp = 0;
    if (std::sscanf(line.c_str(), "listening tcp %u udp %u", &tcp, &udp) == 2) {
      tcpPort = static_cast<uint16_t>(tcp);
      udpPort = static_cast<uint16_t>(udp);
    }
  }
  ~RoomsServerRun() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stod(f);
      if (i == 15) stime = std::stod(f);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // CPU seconds of each thread of the server (one per event loop), by thread id.
  std::map<int, double> ThreadCpuSeconds() const {
    std::map<int, double> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path() / "stat");
      std::string text((std::istreambuf_iterator<char>(in)), {});
      if (text.empty()) continue;
      std::istringstream fields(text.substr(text.rfind(')') + 2));
      std::string f;
      double ticks = 0;
      for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(f);
      }
      out[std::stoi(entry.path().filename().string())] = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return out;
  }
  double RssKb() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
    }
    return 0;
  }
};
