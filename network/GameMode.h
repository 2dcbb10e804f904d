#pragma once

// The kind of match a room plays; one definition for the match rules and the rooms.
#include "players/GameMode.h"
