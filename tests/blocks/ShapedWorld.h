#pragma once

#include <memory>
#include <vector>

#include "CatalogueFixture.h"
#include "world/BlocksManager.h"
#include "world/Chunk.h"
#include "world/EmbedBlock.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/MeshBuilder.h"

// A map over the block registry as start-up leaves it (every catalogue type made, over the block atlas).
class ShapedWorld : public CatalogueFixture {
 protected:
  static constexpr uint8_t STONE = 1, GLASS = 20;
  static constexpr int FRONT = 1, BACK = 2, RIGHT = 4, LEFT = 8, TOP = 16, BOTTOM = 32, ALL = 63;

  static const AtlasRectangles& Atlas() { return BlocksManager::rectangles(); }

  void TearDown() override { MapsManager::Reset(); }

  void Set(Vector3i p, uint8_t id, int category = 0, int upper = 0) {
    DataBlock cell(id, 0);
    cell.category(category);
    cell.blockData1(upper);
    map->SetBlock(p, cell);
  }
  void SetCell(Vector3i p, DataBlock cell) { map->SetBlock(p, cell); }

  // Builds the cell at a grid position as the chunk build does.
  void BuildCell(Vector3i p, MeshBuilder& b) const {
    const Chunk* chunk = map->grid.Get(p.x >> 4, p.y >> 4, p.z >> 4);
    const LocalPosition local = WorldPosition::ToLocalPosition(p);
    BlockInstance instance{map.get(), chunk, local, local.ToIndex(), map->GetBlock(p), false};
    instance.data.block()->Build(b, instance);
  }
  MeshBuilder BuildCell(Vector3i p) const {
    MeshBuilder b;
    BuildCell(p, b);
    return b;
  }
  // The cube sides drawn, as a mask over the face runs.
  static int Sides(const MeshBuilder& b) {
    int mask = 0;
    for (const auto& t : b.topology)
      if (t.type != BlockTopologyType::Vertex) mask |= 1 << static_cast<int>(t.type);
    return mask;
  }
  static int Runs(const MeshBuilder& b, BlockTopologyType type) {
    int n = 0;
    for (const auto& t : b.topology) n += t.type == type ? 1 : 0;
    return n;
  }
  static const Block* Type(uint8_t id) { return BlocksManager::GetBlock(id); }

  WorldMapMeta meta{"Shapes", {0, 0, 0}, {255, 255, 255}};
  std::unique_ptr<MapData> map = std::make_unique<MapData>(meta);
};
