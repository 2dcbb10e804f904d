#pragma once

#include <string>
#include <unordered_map>

#include "engine/geometry/Rect.h"

// Texture rectangles of the block atlas by sprite name, handed to every block type's InitBlock.
using AtlasRectangles = std::unordered_map<std::string, engine::Rect>;
