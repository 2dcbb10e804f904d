#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Runs a program with arguments and environment additions; its stdout is readable through `out`.
struct ChildProcess {
  pid_t pid = -1;
  int out = -1;
  static ChildProcess Spawn(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment, const std::string& stderrPath = {});
  // One line of its stdout, waiting at most `timeoutMs`; empty on time-out or end.
  std::string ReadLine(int timeoutMs);
  void Kill(int signal);
  void Wait();
  // Waits for the child to end by itself and gives its exit status; -1 when it had to be killed.
  int Exit(int timeoutMs);
};
