/*
 * Instantiates the WorldData codec once, matching the header's extern template declarations.
 */
#include "world/VoxelDataSerializer.h"

template std::vector<uint8_t> VoxelDataSerializer::Encode<WorldData>(const WorldData&) const;
template std::optional<WorldData> VoxelDataSerializer::Decode<WorldData>(std::span<const uint8_t>) const;
