#pragma once

#include <cstdint>

// A block's rotation about the vertical axis, in clockwise order.
enum class BlockDirection : uint8_t { FORWARD = 0, RIGHT = 1, BACKWARD = 2, LEFT = 3 };
