#pragma once

#include <cstdint>

// The block families that code outside their own shape treats apart: the voxel queries (fluids, signs,
// the barrier) and the link rules of the connected shapes (plates and snow layers, which are cubes by
// class but thin on the floor, so fences, walls, panes and bars decide apart whether to reach them).
enum class BlockFamily : uint8_t { Other = 0, Fluid = 1, Sign = 2, Barrier = 3, Plate = 4, SnowLayer = 5 };
