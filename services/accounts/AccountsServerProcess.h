#pragma once

// Runs the account server executable as a child process on a free loopback port with a fresh database in
// its own temporary folder, the server's log kept beside it. For tests and load benchmarks; header-only so
// both can use it without linking the server.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace accounts {

class AccountsServerProcess {
 public:
  // flags are appended to "--port 0 --database <fresh file>".
  AccountsServerProcess(std::string executable, std::vector<std::string> extraFlags)
      : executable(std::move(executable)) {
    char pattern[] = "/tmp/cubewar-accounts-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = made ? made : "/tmp";
    databasePath = folder + "/accounts.db";
    flags = {"--port", "0", "--database", databasePath};
    flags.insert(flags.end(), extraFlags.begin(), extraFlags.end());
  }
  ~AccountsServerProcess() {
    Stop(SIGTERM);
    std::error_code ignored;
    if (folder != "/tmp") std::filesystem::remove_all(folder, ignored);
  }
  AccountsServerProcess(const AccountsServerProcess&) = delete;
  AccountsServerProcess& operator=(const AccountsServerProcess&) = delete;

  // (Re)starts the server on the same database; false when it did not report its port in time. A server
  // that exits instead leaves its exit code in ExitCode() and its message in Log().
  bool Start() {
    Stop(SIGTERM);
    exitCode = -1;
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> args = {executable};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string logPath = folder + "/server.log";
    pid = fork();
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      dup2(out[1], STDOUT_FILENO);
      int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (log >= 0) dup2(log, STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line = ReadLine(out[0], std::chrono::seconds(20));
    close(out[0]);  // nothing more comes on stdout; the server ignores SIGPIPE
    // "listening HOST:PORT"; whatever the host, the tests reach it over loopback.
    const std::string prefix = "listening ";
    std::size_t colon = line.rfind(':');
    if (line.rfind(prefix, 0) != 0 || colon == std::string::npos) {
      WaitForExit();
      return false;
    }
    port = std::atoi(line.c_str() + colon + 1);
    return port > 0;
  }

  // Sends the signal and waits for the process to end; one that has not ended after 10 s is killed.
  void Stop(int signalNumber) {
    if (pid <= 0) return;
    kill(pid, signalNumber);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid = -1;
  }

  // The exit code of a server that ended by itself (see Start), or -1.
  int ExitCode() const { return exitCode; }
  pid_t Pid() const { return pid; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
  int Port() const { return port; }
  const std::string& DatabasePath() const { return databasePath; }
  std::string Log() const {
    std::ifstream in(folder + "/server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  // One line from fd within the timeout; empty on timeout or end of stream.
  static std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (std::chrono::steady_clock::now() < deadline) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
      char c;
      if (read(fd, &c, 1) != 1) return {};
      if (c == '\n') return line;
      line += c;
    }
    return {};
  }

  // Collects the exit code of a server that stopped speaking; one still running after 5 s is stopped.
  void WaitForExit() {
    if (pid <= 0) return;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        Stop(SIGKILL);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid = -1;
  }

  std::string executable;
  std::vector<std::string> flags;
  std::string folder;
  std::string databasePath;
  pid_t pid = -1;
  int port = 0;
  int exitCode = -1;
};

}  // namespace accounts
