#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A skin sent to peers: its name and PNG image.
struct NetworkSkin {
  std::optional<std::string> name;
  std::optional<std::vector<uint8_t>> data;

  bool operator==(const NetworkSkin&) const = default;
};
