#pragma once

#include <string>
#include <utility>

#include "world/Vector3i.h"

// The description of one map: its name and its bounds in map coordinates.
class WorldMapMeta {
 public:
  WorldMapMeta() = default;
  WorldMapMeta(std::string name_, Vector3i minBlock_, Vector3i maxBlock_)
      : name(std::move(name_)), minBlock(minBlock_), maxBlock(maxBlock_) {}
  virtual ~WorldMapMeta() = default;

  std::string name;
  std::string description;
  Vector3i minBlock;
  Vector3i maxBlock;
};
