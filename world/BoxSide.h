#pragma once

#include <cstdint>

// A face of a model box, in the order of CubeSide.
enum class BoxSide : uint8_t { Front = 0, Back = 1, Right = 2, Left = 3, Top = 4, Bottom = 5 };
