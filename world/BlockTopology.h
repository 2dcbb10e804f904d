#pragma once

#include <cstdint>

#include "world/BlockTopologyType.h"
#include "world/LocalPosition.h"

// One run of consecutive mesh vertices that belongs to one cell.
struct BlockTopology {
  uint16_t count = 4;
  LocalPosition pos;
  bool isOnBlockFace = true;
  BlockTopologyType type = BlockTopologyType::Vertex;

  constexpr BlockTopology() = default;
  constexpr BlockTopology(LocalPosition pos_, BlockTopologyType type_) : pos(pos_), type(type_) {}
  // count is an int so that (pos, type, 4) and (pos, type, true) pick different overloads.
  constexpr BlockTopology(LocalPosition pos_, BlockTopologyType type_, int count_)
      : count(static_cast<uint16_t>(count_)), pos(pos_), type(type_) {}
  constexpr BlockTopology(LocalPosition pos_, BlockTopologyType type_, bool isOnBlockFace_)
      : pos(pos_), isOnBlockFace(isOnBlockFace_), type(type_) {}
  constexpr BlockTopology(LocalPosition pos_, BlockTopologyType type_, int count_, bool isOnBlockFace_)
      : count(static_cast<uint16_t>(count_)), pos(pos_), isOnBlockFace(isOnBlockFace_), type(type_) {}

  constexpr bool operator==(const BlockTopology&) const = default;
};
