#pragma once

#include <cstdint>

// The material a block variant is drawn with; also its slot in the mesh builder and in the registry's
// material list.
enum class BlockMaterial : uint8_t { Diffuse = 0, Alpha = 1, Water = 2, Unlit = 3, Fire = 4, Portal = 5 };

inline constexpr int BLOCK_MATERIAL_COUNT = 6;
