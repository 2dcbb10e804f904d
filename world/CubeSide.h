#pragma once

#include <cstdint>

// The face order of every six-face table.
enum class CubeSide : uint8_t { Front = 0, Back = 1, Right = 2, Left = 3, Top = 4, Bottom = 5 };
