/*
 * Starts a program with its stdout on a pipe, reads that pipe line by line, and ends and reaps the
 * process. Spawn fills in pid and out, which the other methods share; reaping sets both back to
 * -1, so a later Kill or Wait does nothing. Wait sends no signal during its first two seconds, so
 * a caller wanting a prompt stop calls Kill first.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

extern char** environ;

ChildProcess ChildProcess::Spawn(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment, const std::string& stderrPath) {
  ChildProcess child;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  if (!stderrPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // Pointers are taken only once argStrings is complete, since growing it could move the strings
  // and leave argv dangling.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, ReadLine would never see the end of output after the
  // child exits.
  close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

std::string ChildProcess::ReadLine(int timeoutMs) {
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{out, POLLIN, 0};
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
    // At least 1 ms, because a negative timeout would make poll wait forever.
    if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
    char c;
    // Reading single bytes leaves whatever follows the newline in the pipe for the next call; an
    // unfinished line is dropped.
    if (read(out, &c, 1) != 1) return {};
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

void ChildProcess::Kill(int signal) {
  // kill with -1 would signal every process the caller may signal.
  if (pid > 0) kill(pid, signal);
}

void ChildProcess::Wait() {
  if (pid <= 0) return;
  // Bounded: a child that ignores SIGTERM for two seconds gets SIGKILL.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  if (out >= 0) close(out);
  out = -1;
}

int ChildProcess::Exit(int timeoutMs) {
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      if (out >= 0) close(out);
      out = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Wait adds its own grace period: Exit(500) can take about 2.5 seconds, and gives -1 even if the
  // child ends during the extra two.
  Wait();
  return -1;
}
