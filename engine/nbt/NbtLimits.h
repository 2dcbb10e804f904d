#pragma once

#include <cstddef>

namespace engine {

// Bounds on what one parse may take in. Defaults fit a chunk column many times over.
struct NbtLimits {
  size_t maxInflatedBytes = 16u << 20;
  // Nesting of lists and compounds below the root.
  int maxDepth = 64;
  // Tags of any kind, the root and every list item included.
  size_t maxTags = 1u << 17;
};

}  // namespace engine
