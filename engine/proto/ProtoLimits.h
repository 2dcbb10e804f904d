#pragma once

#include <cstddef>

namespace engine {

// Bounds a ProtoReader enforces on its input, so hostile bytes cannot make a decoder allocate or
// recurse without limit. Counts of repeated fields are bounded by each codec per field.
struct ProtoLimits {
  // Inputs longer than this are refused before any byte is read (at most 2 GiB - 1).
  size_t maxTotalBytes = 64u << 20;
  // The largest length-delimited value (text, bytes, inner record) and the largest joined byte array.
  size_t maxFieldLength = 16u << 20;
  // Inner records and skipped groups nested deeper than this are refused.
  int maxDepth = 16;
  // Refuse NaN and infinite floats (peer input: they would poison positions and health).
  bool refuseNonFinite = true;
};

}  // namespace engine
