#pragma once

// Where a player stands in the match.
enum class PlayerStatus { Invalid = 0, Idle = 1, Counting = 2, Playing = 3 };
