#pragma once

#include <cstdint>

// The channel of a feed line, and the channel a view shows.
enum class MsgFilter : int32_t {
  All = 0,      // every line, as a view; a line made on it goes only into the all-lines queue
  Players = 1,  // chat lines of players
  System = 2,   // joins, leaves, deaths, kills, flags, countdowns
};
