/*
 * Numbers the entity kinds; MapData keys its entity lists by these values.
 */
#pragma once

#include <cstdint>

enum class MapEntityType : int32_t { Chest = 0, EnderChest = 1, Sign = 2, Painting = 3 };
