#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/mesh/Color32.h"

namespace engine {

// The byte layout of a packed asset container (docs/asset-container.md). Everything is little-endian;
// arrays are stored exactly as a mesh holds them in memory, so reading is a copy, not a parse.
namespace AssetContainerFormat {

inline constexpr uint8_t MAGIC[4] = {'V', 'E', 'A', 'C'};
inline constexpr uint32_t VERSION = 1;
inline constexpr uint32_t NO_ENTRY = 0xFFFFFFFFu;
inline constexpr uint64_t ALIGNMENT = 16;  // of every entry's data and of every array in a mesh

inline constexpr size_t HEADER_SIZE = 64;
inline constexpr size_t ENTRY_SIZE = 32;
inline constexpr size_t MESH_HEADER_SIZE = 16;

// Limits a reader holds a file to, so a damaged one cannot make it allocate without bound.
inline constexpr uint32_t MAX_ENTRIES = 1u << 20;
inline constexpr uint32_t MAX_NAME_BYTES = 1024;
inline constexpr uint32_t MAX_SUB_MESHES = 1024;

enum class Kind : uint32_t { Raw = 1, Mesh = 2 };

// Mesh attribute flags: which optional per-vertex arrays follow the positions.
inline constexpr uint32_t HAS_NORMALS = 1, HAS_UV = 2, HAS_COLORS = 4;
inline constexpr uint32_t KNOWN_ATTRIBUTES = HAS_NORMALS | HAS_UV | HAS_COLORS;

constexpr uint64_t Align(uint64_t n) {
  return (n + ALIGNMENT - 1) & ~(ALIGNMENT - 1);
}

static_assert(std::endian::native == std::endian::little, "the container is read by copying arrays");
static_assert(sizeof(glm::vec3) == 12 && sizeof(glm::vec2) == 8 && sizeof(Color32) == 4);

}  // namespace AssetContainerFormat

}  // namespace engine
