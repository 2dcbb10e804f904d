// Feeds arbitrary bytes to the map decoder. Data that is taken must come back unchanged through a
// re-encoding; anything else must be refused without a fault.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "world/VoxelDataSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const VoxelDataSerializer serializer;
  const std::optional<WorldData> world = serializer.Decode<WorldData>(std::span<const uint8_t>(data, size));
  if (!world) return 0;
  const std::optional<WorldData> again = serializer.Decode<WorldData>(serializer.Encode(*world));
  if (!again || !(*again == *world)) std::abort();
  return 0;
}
