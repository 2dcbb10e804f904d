#pragma once

#include <cstdint>

// The play mode of a room, as its "GameMode" property carries it.
enum class GameMode : int32_t { Team = 0, Flag = 1, Knife = 2 };
