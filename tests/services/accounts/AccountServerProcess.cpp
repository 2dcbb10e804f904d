/*
 * Runs the account server as a child process, learns its port from its first line on stdout and
 * ends it again. The constructor prepares the folder and flags, and the port is valid only after
 * Start has returned true. Start ends a running child first, so it can be called again on the same
 * database. The child's stderr is appended to a log in the folder, which Log reads back, and the
 * destructor stops the child before deleting that folder.
 */
#include "tests/services/accounts/AccountServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads one line from fd within the deadline; empty on timeout or end of stream.
std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Waits at least 1 ms, so a remainder that rounds down to 0 does not become a busy loop. A
    // timeout or an interrupted poll goes back to the deadline check.
    if (poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
    char c;
    // At end of stream an unfinished line is dropped, so the caller never gets half a line.
    if (read(fd, &c, 1) != 1) return {};
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

}  // namespace

AccountServerProcess::AccountServerProcess(std::vector<std::string> extraFlags) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/cubewar-accounts-test-XXXXXX";
  folder = mkdtemp(pattern);
  databasePath = folder + "/accounts.db";
  flags = {"--port", "0", "--database", databasePath, "--hash-ops", "1", "--hash-mem-kib", "8"};
  flags.insert(flags.end(), extraFlags.begin(), extraFlags.end());
}

AccountServerProcess::~AccountServerProcess() {
  Stop(SIGTERM);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool AccountServerProcess::Start() {
  Stop(SIGTERM);
  int out[2];
  if (pipe(out) != 0) return false;
  std::vector<std::string> args = {VE_ACCOUNTS_SERVER};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must not change or go away before execv.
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
    // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
    // a second time.
    _exit(127);
  }
  // While the parent holds the write end, a child that dies early would not show as end of stream.
  close(out[1]);
  std::string line = ReadLine(out[0], std::chrono::seconds(20));
  close(out[0]);  // the server writes nothing more to stdout (SIGPIPE is ignored there)
  const std::string prefix = "listening 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0) return false;
  port = std::atoi(line.c_str() + prefix.size());
  return port > 0;
}

void AccountServerProcess::Stop(int signalNumber) {
  // Also keeps kill from getting -1, which would signal every process the user may signal.
  if (pid <= 0) return;
  kill(pid, signalNumber);
  int status = 0;
  waitpid(pid, &status, 0);
  pid = -1;
}

std::string AccountServerProcess::Log() const {
  std::ifstream in(folder + "/server.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
