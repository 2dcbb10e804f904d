#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "world/ChunkRenderer.h"
#include "world/MapData.h"
#include "world/MapEntityChest.h"
#include "world/MapEntityEnderChest.h"
#include "world/MapEntityPainting.h"
#include "world/MapEntitySign.h"
#include "world/MapPacker.h"
#include "world/MapSerializer.h"
#include "world/MapsManager.h"

// Deterministic maps for the map format tests and benchmarks: cells, sun rays, light, entities and
// prebuilt chunk meshes, written through the map writer and the packer.
namespace generated {

struct Options {
  int chunks = 8;
  int meshEvery = 1;  // every n-th chunk has a drawable (0: none)
  int litEvery = 2;   // every n-th chunk has sun and glow light arrays
  int quadsPerMesh = 16;
  bool entities = true;
};

// Unique grid slots, spread over x, y and z.
inline ChunkPosition PositionOf(int k) {
  return ChunkPosition(k % 32 + 1, (k / 32) % 4, k / 128 + 1);
}

// Three material slots (Diffuse, Alpha, Water); a quad per step with light colours.
inline std::shared_ptr<engine::Mesh> ChunkMesh(int seed, int quads) {
  auto mesh = std::make_shared<engine::Mesh>();
  std::vector<std::vector<uint32_t>> slots(3);
  for (int q = 0; q < quads; ++q) {
    const auto base = static_cast<uint32_t>(mesh->vertices.size());
    const float x = static_cast<float>((q + seed) % 16), y = static_cast<float>(q % 7),
                z = static_cast<float>(q / 16);
    for (glm::vec3 corner :
         {glm::vec3(0, 0, 0), glm::vec3(0, 1, 0), glm::vec3(1, 1, 0), glm::vec3(1, 0, 0)}) {
      mesh->vertices.push_back(glm::vec3(x, y, z) + corner);
      mesh->normals.emplace_back(0, 0, -1);
      mesh->uv.emplace_back(corner.x * 0.0625f, corner.y * 0.0625f);
      mesh->colors.push_back(
          {static_cast<uint8_t>(17 * (q % 16)), static_cast<uint8_t>(17 * (seed % 16)), 0, 255});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) slots[static_cast<size_t>(q % 3)].push_back(base + i);
  }
  mesh->subMeshCount(3);
  for (int s = 0; s < 3; ++s) mesh->SetTriangles(std::move(slots[static_cast<size_t>(s)]), s);
  return mesh;
}

// Needs a renderer pool (for the drawables) and MapsManager's block materials.
inline std::unique_ptr<MapData> Generate(const WorldMapMeta& meta, const Options& options) {
  auto map = std::make_unique<MapData>(meta);
  map->spawnPosition = glm::vec3(20.5f, 12.0f, -3.25f);
  for (int i = 0; i < SunRayMap::SIZE; i += 97)
    map->sunLightmap.raymap.rays[static_cast<size_t>(i)] = uint8_t(i % 251);
  for (int k = 0; k < options.chunks; ++k) {
    const ChunkPosition position = PositionOf(k);
    Chunk* chunk = map->grid.GetChunkInstance(position);
    for (int i = 0; i < Chunk::ARRAY_SIZE; i += 3)
      chunk->blocks[i] = DataBlock(uint8_t(1 + (i + k) % 200), uint8_t(i % 256));
    if (options.litEvery > 0 && k % options.litEvery == 0) {
      for (int i = 0; i < Chunk::ARRAY_SIZE; i += 5) {
        map->sunLightmap.lightmap.SetLight((i + k) % 16, position.ToIndex(), i);
        map->glowLightmap.lightmap.SetLight((i * 3 + k) % 16, position.ToIndex(), i);
      }
    }
    if (options.meshEvery > 0 && k % options.meshEvery == 0) {
      auto* renderer = new ChunkRenderer(position, ChunkMesh(k, options.quadsPerMesh));
      renderer->meshMaterials({0, 1, 2}, MapsManager::blockMaterials());
      chunk->chunkRenderer = renderer;
    }
  }
  if (options.entities) {
    map->AddMapEntity(std::make_unique<MapEntityChest>(Vector3i(1, 2, 3), 2));
    map->AddMapEntity(std::make_unique<MapEntityChest>(Vector3i(-4, 5, 6), 0));
    map->AddMapEntity(std::make_unique<MapEntityEnderChest>(Vector3i(7, 8, 9), 3));
    map->AddMapEntity(std::make_unique<MapEntitySign>(Vector3i(10, 11, 12), 1, "first line\nsecond"));
    map->AddMapEntity(
        std::make_unique<MapEntityPainting>(Vector3i(13, 14, 15), 2, glm::vec3(13.5f, 14, 15.06f), "Kebab"));
  }
  return map;
}

// Writes the map with the writer under scratch and packs it into the container file.
inline bool WriteContainer(const MapData& map, const std::filesystem::path& scratch,
                           const std::filesystem::path& container) {
  std::filesystem::create_directories(scratch);
  return MapSerializer::Serialize(scratch, map).ok &&
         MapPacker::Pack(scratch / MapSerializer::OUTPUT_FOLDER, container).ok;
}

}  // namespace generated
