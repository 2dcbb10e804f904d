/*
 * Translates an imported 4-bit value into a cell by the rule its block type names. Apply masks the
 * value, starts from a cell with zero data and lets one switch case set the fields; the helpers
 * and tables above it hold the mappings that are not plain bit fields.
 */
#include "blocks/ImportRules.h"

#include <algorithm>

namespace {

// Bit 3 is ignored: 11 & 7 is 3, so 11 gives backward just as 3 does.
BlockDirection Facing(int d) {
  switch (d & 7) {
    case 3:
      return BlockDirection::BACKWARD;
    case 4:
      return BlockDirection::RIGHT;
    case 5:
      return BlockDirection::LEFT;
    default:
      return BlockDirection::FORWARD;
  }
}

BlockDirection Dispenser(int d) {
  switch (d & 7) {
    case 2:
      return BlockDirection::BACKWARD;
    case 3:
      return BlockDirection::FORWARD;
    case 4:
      return BlockDirection::LEFT;
    default:
      return BlockDirection::RIGHT;
  }
}

// Indexed with d & 3, so both tables need exactly four entries in this order.
constexpr BlockDirection PUMPKIN[4] = {BlockDirection::BACKWARD, BlockDirection::RIGHT,
                                       BlockDirection::FORWARD, BlockDirection::LEFT};
constexpr BlockDirection STAIR[4] = {BlockDirection::LEFT, BlockDirection::RIGHT, BlockDirection::BACKWARD,
                                     BlockDirection::FORWARD};

int ButtonCategory(int d) {
  switch (d & 7) {
    case 3:
      return 1;
    case 2:
      return 2;
    case 1:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

DataBlock ImportRules::Apply(ImportRule rule, uint8_t id, uint8_t data) {
  // Keeps d within 0 to 15, so d >> 3 below is 0 or 1.
  const int d = data & 0x0F;
  DataBlock cell(id, 0);
  // A rule that matches no case leaves the plain cell.
  switch (rule) {
    case ImportRule::Plain:
      break;
    case ImportRule::Category:
      cell.category(d);
      break;
    case ImportRule::Category7:
      cell.category(d & 7);
      break;
    case ImportRule::Category3:
      cell.category(d & 3);
      break;
    case ImportRule::Log:
      // For d = 9, binary 1001, the category is 1 and the axis 2.
      cell.category(d & 3);
      cell.towBitsData((d >> 2) & 3);
      break;
    case ImportRule::Quartz:
      if (d <= 1) {
        cell.category(d);
      } else {
        cell.category(2);
        // For d = 4 the low bits get 2. From d = 6 on, d - 2 no longer fits two bits and the
        // setter reduces it, so 6 gives 0.
        cell.towBitsData(d - 2);
      }
      break;
    case ImportRule::Facing:
      cell.direction(Facing(d));
      break;
    case ImportRule::Dispenser:
      cell.direction(Dispenser(d));
      break;
    case ImportRule::Pumpkin:
      cell.direction(PUMPKIN[d & 3]);
      break;
    case ImportRule::Stair:
      // For d = 6, blockData1 is 1 and STAIR[2] gives backward.
      cell.blockData1(d >> 2);
      cell.direction(STAIR[d & 3]);
      break;
    case ImportRule::Slab:
    case ImportRule::Piston:
      // For d = 11, the category is 3 and blockData1 is 1.
      cell.category(d & 7);
      cell.blockData1(d >> 3);
      break;
    case ImportRule::Trapdoor:
      // For d = 13, binary 1101, the category is 1 and both flags are 1.
      cell.category(d & 3);
      cell.blockData1((d >> 2) & 1);
      cell.blockData2((d >> 3) & 1);
      break;
    case ImportRule::WallSide:
      // Side codes 2..5 are the four sides; the others would wrap to categories no wall object has, so
      // they are held to the nearest side.
      cell.category(std::clamp((d & 7) - 2, 0, 3));
      break;
    case ImportRule::Button:
      cell.category(ButtonCategory(d));
      break;
  }
  return cell;
}
