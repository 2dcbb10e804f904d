/*
 * Turns the low three bits of imported data into a direction on a fresh cell: 12 & 7 is 4, so
 * RIGHT.
 */
#include "world/DirCubeBlock.h"

DataBlock DirCubeBlock::CreateBlockData(uint8_t data) const {
  DataBlock cell(id, 0);
  switch (data & 7) {
    case 3:
      cell.direction(BlockDirection::BACKWARD);
      break;
    case 4:
      cell.direction(BlockDirection::RIGHT);
      break;
    case 5:
      cell.direction(BlockDirection::LEFT);
      break;
    default:
      cell.direction(BlockDirection::FORWARD);
  }
  return cell;
}
