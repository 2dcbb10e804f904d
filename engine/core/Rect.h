#pragma once

// The rectangle type lives with the geometry; this header stays for the code that found it here.
#include "engine/geometry/Rect.h"
