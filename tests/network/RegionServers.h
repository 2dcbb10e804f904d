#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "network/NetworksManager.h"
#include "tests/services/rooms/RoomsServerProcess.h"

// A real rooms server for "eu" and a real region directory that names it and a region where nothing
// listens ("us"); the network manager's settings point at the directory.
struct RegionServers {
  // False when either server could not start.
  bool Start() {
    // Every device of a test comes from loopback, some tests with dozens of rooms.
    server = std::make_unique<RoomsServerProcess>(
        std::vector<std::string>{"--region", "eu", "--max-per-address", "200"});
    if (!server->IsRunning()) return false;
    const std::string path = "/tmp/network-regions-" + std::to_string(getpid());
    {
      std::ofstream out(path);
      out << "eu 127.0.0.1 " << server->tcpPort << " " << server->udpPort << "\nus 127.0.0.1 1 1\n";
    }
    directory =
        std::make_unique<RoomsServerProcess>(std::vector<std::string>{"--directory", "--regions", path});
    std::remove(path.c_str());
    if (!directory->IsRunning()) return false;
    NetworksManager::settings.directoryTcpPort = directory->tcpPort;
    NetworksManager::settings.directoryUdpPort = directory->udpPort;
    return true;
  }

  std::unique_ptr<RoomsServerProcess> server;
  std::unique_ptr<RoomsServerProcess> directory;
};
