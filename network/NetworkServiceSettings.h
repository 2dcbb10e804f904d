#pragma once

#include <cstdint>
#include <set>
#include <string>

// The rooms service's client setup: where its region directory is and which regions are offered
// (region code texts, "eu", "us", ...).
struct NetworkServiceSettings {
  std::string directoryHost = "127.0.0.1";
  uint16_t directoryTcpPort = 5055;
  uint16_t directoryUdpPort = 5055;
  std::set<std::string> enabledRegions = {"eu", "us", "asia", "jp", "au", "usw", "sa", "cae", "kr", "in"};
};
