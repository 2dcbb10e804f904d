#pragma once

// The kind of match a room plays.
enum class GameMode : int { Team = 0, Flag = 1, Knife = 2 };
