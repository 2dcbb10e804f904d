/*
 * Loads stored column heights over the current ones; a record shorter than the map leaves the
 * remaining columns unchanged.
 */
#include "world/SunRayMap.h"

#include <algorithm>
#include <string>

#include "world/InvalidRecordError.h"

void SunRayMap::serialize(std::span<const uint8_t> stored) {
  if (stored.size() > static_cast<size_t>(SIZE)) {
    throw InvalidRecordError("sun ray record of " + std::to_string(stored.size()) + " bytes");
  }
  std::copy(stored.begin(), stored.end(), rays.begin());
}
