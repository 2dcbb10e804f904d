#pragma once

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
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

}  // namespace load_tools
