#pragma once

#include <cstdint>
#include <string>

// A block as a map script names it: "name[:variant][@direction][+upside]", where name is a catalogue
// name or a numeric id, and direction one of north, east, south, west (forward, right, back, left).
struct BlockSpec {
  std::string name;  // "air" for nothing
  int variant = 0;
  int direction = 0;  // 0 forward (+z, north), 1 right (+x, east), 2 back (-z, south), 3 left (-x, west)
  bool upside = false;
  int raw = -1;  // the whole data byte of an imported cell, which then stands for the fields above

  bool operator==(const BlockSpec&) const = default;
  // Distinct for distinct blocks: for looking blocks up in tables.
  std::string Key() const {
    return name + '\0' + std::to_string(variant) + ',' + std::to_string(direction) + ',' +
           (upside ? '1' : '0') + ',' + std::to_string(raw);
  }

  bool isAir() const { return name == "air"; }
  // Empty on success, otherwise what is wrong with the text.
  static std::string Parse(const std::string& text, BlockSpec& spec);
};
