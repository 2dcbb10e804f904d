#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "tests/world/FakeBlocks.h"
#include "world/BlocksManager.h"
#include "world/Chunk.h"
#include "world/CubeBlock.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/MeshBuilder.h"
#include "world/WorldMapMeta.h"

// Variants whose face rectangle i of variant v is (v, i, 1, 1), so a texture coordinate tells what drew it.
inline std::vector<BlockMeta> TestVariants(BlockMaterial material = BlockMaterial::Diffuse, int count = 1) {
  std::vector<BlockMeta> out;
  for (int v = 0; v < count; ++v) {
    BlockMeta meta(static_cast<uint8_t>(v), "variant");
    for (int i = 0; i < 6; ++i)
      meta.faces[i] = engine::Rect(static_cast<float>(v), static_cast<float>(i), 1, 1);
    meta.material = material;
    out.push_back(meta);
  }
  return out;
}

// A cube of a family the link rules treat apart (plates, snow layers), or a plain one.
class FamilyCube : public CubeBlock {
 public:
  FamilyCube(uint8_t id_, BlockFamily family_, BlockMaterial material = BlockMaterial::Diffuse)
      : kind(family_) {
    id = id_;
    _blockMetas = TestVariants(material);
  }
  Block* InitBlock(const AtlasRectangles&) override { return this; }
  BlockFamily family() const override { return kind; }
  BlockFamily kind;
};

// A capsule standing with its feet at foot, of the given radius and height.
inline FakeCollider Capsule(glm::vec3 foot, float radius, float height) {
  FakeCollider c(foot);
  c.radius = radius;
  c.height = height;
  c.InitCapsule();
  return c;
}

// Ids as the catalogue gives them, and one map the shapes read their neighbours from.
class ShapeTest : public ::testing::Test {
 protected:
  static constexpr uint8_t STONE = 1, GLASS = 20, PLANT = 31, PLATE = 70, SNOW = 78;

  void Register(const Block& b) { BlocksManager::SetBlock(&b); }
  void SetUp() override {
    for (const Block* b : {static_cast<const Block*>(&stone), static_cast<const Block*>(&glass),
                           static_cast<const Block*>(&plate), static_cast<const Block*>(&snow),
                           static_cast<const Block*>(&plant)})
      BlocksManager::SetBlock(b);
    MapsManager::activated = &map;
  }
  void TearDown() override {
    BlocksManager::Reset();
    MapsManager::Reset();
  }

  void Put(Vector3i p, const Block& b, uint8_t data = 0) { map.SetBlock(p, DataBlock(b.id, data)); }

  // Builds the cell as the chunk build does.
  MeshBuilder BuildCell(Vector3i p) {
    MeshBuilder builder;
    BlockInstance instance{&map,
                           map.grid.Get(p.x >> 4, p.y >> 4, p.z >> 4),
                           WorldPosition::ToLocalPosition(p),
                           WorldPosition::ToLocalPosition(p).ToIndex(),
                           map.GetBlock(p),
                           false};
    instance.data.block()->Build(builder, instance);
    return builder;
  }
  // The smallest and largest vertex of a mesh, relative to the cell's minimum corner.
  static std::pair<glm::vec3, glm::vec3> Extent(const MeshBuilder& b, Vector3i p) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    const glm::vec3 origin = WorldPosition::ToLocalPosition(p);
    for (const glm::vec3& v : b.vertices) {
      lo = glm::min(lo, v - origin);
      hi = glm::max(hi, v - origin);
    }
    return {lo, hi};
  }
  // Does a thin upright capsule with its axis at (x, z) inside cell p touch the cell?
  bool Touches(const Block& b, Vector3i p, float x, float z, float radius = 0.02f) {
    const FakeCollider c = Capsule(glm::vec3(p) + glm::vec3(x, 0.2f, z), radius, 0.5f);
    return b.GetContactBlockCharacter(p, map.GetBlock(p), c).has_value();
  }

  WorldMapMeta meta{"test", {0, 0, 0}, {1023, 255, 1023}};
  MapData map{meta};
  FamilyCube stone{STONE, BlockFamily::Other};
  FamilyCube glass{GLASS, BlockFamily::Other, BlockMaterial::Alpha};
  FamilyCube plate{PLATE, BlockFamily::Plate};
  FamilyCube snow{SNOW, BlockFamily::SnowLayer};
  FakeBoxBlock plant{PLANT, glm::vec3(1.0f), false};
};
