#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Small helpers shared by the rooms server's load benchmarks.
namespace load_tools {

// The p-th quantile of `v` (reordered), or -1 for none.
inline double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return -1;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// Lets this process hold as many files as its hard limit allows (thousands of client sockets).
inline void RaiseFileLimit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

// "10,50,200" as numbers.
inline std::vector<int> ParseList(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::stoi(item));
  return out;
}

// Runs this process (and the threads it makes later) on the cores of a list such as "0-3,8".
inline bool PinSelf(const std::string& list) {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    const size_t dash = item.find('-');
    const int low = std::stoi(item.substr(0, dash));
    const int high = dash == std::string::npos ? low : std::stoi(item.substr(dash + 1));
    for (int c = low; c <= high; ++c) CPU_SET(c, &set);
  }
  return sched_setaffinity(0, sizeof set, &set) == 0;
}

// The value of `arg` when it is the option "NAME=value".
inline std::optional<std::string> OptionValue(const std::string& arg, const char* name) {
  const std::string prefix = std::string(name) + "=";
  if (arg.rfind(prefix, 0) != 0) return std::nullopt;
  return arg.substr(prefix.size());
}

// Where a load benchmark puts the server and its own client threads, from the options --server-cpus=LIST
// (the server runs under taskset -c LIST), --client-cpus=LIST (this process's cores, which the client
// threads inherit), --server-threads=N (the server's --threads) and --client-threads=N.
struct Placement {
  std::string serverCpus;  // empty: anywhere
  std::string clientCpus;
  int serverThreads = 1;
  int clientThreads = 4;

  // Takes `arg` if it is one of the options above.
  bool Take(const std::string& arg) {
    if (auto v = OptionValue(arg, "--server-cpus")) {
      serverCpus = *v;
    } else if (auto v = OptionValue(arg, "--client-cpus")) {
      clientCpus = *v;
    } else if (auto v = OptionValue(arg, "--server-threads")) {
      serverThreads = std::max(1, std::stoi(*v));
    } else if (auto v = OptionValue(arg, "--client-threads")) {
      clientThreads = std::max(1, std::stoi(*v));
    } else {
      return false;
    }
    return true;
  }
  // Pins this process to the client cores, if any were given; false, with a message, when it cannot.
  bool PinClients() const {
    if (clientCpus.empty() || PinSelf(clientCpus)) return true;
    std::fprintf(stderr, "cannot pin to cores %s\n", clientCpus.c_str());
    return false;
  }
};

// Runs the registered benchmarks with the arguments no option of ours took (the program's name first).
inline int RunBenchmarks(std::vector<char*> rest) {
  int count = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  benchmark::Initialize(&count, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace load_tools
