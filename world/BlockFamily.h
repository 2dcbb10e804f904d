#pragma once

#include <cstdint>

// The block families the voxel queries treat apart from plain shapes.
enum class BlockFamily : uint8_t { Other = 0, Fluid = 1, Sign = 2, Barrier = 3 };
