#include <algorithm>
#include <cmath>
#include <set>

#include "ShapedWorld.h"
#include "authoring/MapBuilder.h"
#include "blocks/BlocksCatalogue.h"
#include "tests/world/FakeBlocks.h"

namespace {

class ShapedCatalogueTest : public ShapedWorld {
 protected:
  // Indices in range, one normal and one texture coordinate per vertex, unit normals, texture coordinates
  // inside the tiles of the variant drawn, topology runs covering exactly the vertices on cells of the
  // chunk, and a vertex colour for each from the light pass.
  static void ExpectWellFormed(const MeshBuilder& b, const std::vector<engine::Rect>& tiles,
                               const MapData& map, ChunkPosition chunk) {
    ASSERT_EQ(b.normals.size(), b.vertices.size());
    ASSERT_EQ(b.texCoords.size(), b.vertices.size());
    EXPECT_EQ(b.refusedFaces, 0);
    for (const auto& list : b.indices) {
      EXPECT_EQ(list.size() % 3, 0u);
      for (uint32_t i : list) ASSERT_LT(i, b.vertices.size());
    }
    for (const auto& n : b.normals) EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 1e-4f);
    for (const auto& uv : b.texCoords) {
      bool inside = false;
      for (const engine::Rect& r : tiles)
        inside |= r.width > 0 && uv.x >= r.xMin() - 1e-6f && uv.x <= r.xMax() + 1e-6f &&
                  uv.y >= r.yMin() - 1e-6f && uv.y <= r.yMax() + 1e-6f;
      EXPECT_TRUE(inside) << uv.x << " " << uv.y;
    }
    size_t covered = 0;
    for (const auto& run : b.topology) {
      covered += run.count;
      EXPECT_TRUE(run.pos.Check());
    }
    EXPECT_EQ(covered, b.vertices.size());
    // The vertex-light pass of map authoring colours every vertex, and the colours fit the mesh.
    const auto colors = MapBuilder::BuildChunkLight(map, chunk, b.topology, b.vertices);
    ASSERT_TRUE(colors.has_value());
    ASSERT_EQ(colors->size(), b.vertices.size());
    MeshBuilder lit = b;
    lit.colors = *colors;
    if (auto mesh = lit.ToMesh(nullptr)) {
      EXPECT_TRUE(lit.ApplyColors(*mesh));
    }
  }
};

}  // namespace

TEST_F(ShapedCatalogueTest, RowsAndTheirDeliberateChoices) {
  const auto rows = BlocksCatalogue::ShapedTypeRows();
  EXPECT_EQ(rows.size(), 75u);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].id, rows[i].id);
  int registered = 0;
  for (int id = 1; id < 256; ++id) registered += Type(static_cast<uint8_t>(id)) != nullptr ? 1 : 0;
  EXPECT_EQ(registered, 149);
  for (const BlockTypeRow& row : rows) EXPECT_NE(Type(row.id), nullptr) << row.className;
  // The rows keep their texture choices as they stand.
  const auto key = [](int id, int variant, size_t face) {
    return BlocksCatalogue::Row(id)->variants[variant].faces[face].key;
  };
  EXPECT_EQ(key(180, 0, 0), "sandstone_normal");
  EXPECT_EQ(key(175, 2, 0), "wheat_stage_5");
  EXPECT_EQ(key(31, 0, 0), "deadbush");
  EXPECT_EQ(key(160, 15, 1), "glass_pane_top_black");
  EXPECT_EQ(BlocksCatalogue::Row(8)->material, BlockMaterial::Portal);
  EXPECT_EQ(Type(166)->_blockMetas[0].name, "Sand");
  EXPECT_EQ(Type(171)->_blockMetas[5].name, "wool_colored_lime");
  EXPECT_EQ(Type(59)->_blockMetas[7].subId, 0);
  EXPECT_EQ(Type(59)->_blockMetas[7].name, "wheat_stage_7");
  EXPECT_EQ(Type(38)->_blockMetas.size(), 9u);
  EXPECT_EQ(Type(118)->_blockMetas[1].material, BlockMaterial::Water);
  EXPECT_EQ(Type(141)->_blockMetas[6].faces[0], Atlas().at("carrots_stage_2"));
  // Imported piston heads are always the normal head; plates and plants never weigh anything.
  EXPECT_EQ(Type(34)->CreateBlockData(15), DataBlock(34, 0));
  EXPECT_EQ(Type(171)->Solidness(), 0.0f);
  EXPECT_EQ(Type(83)->Solidness(), 0.0f);
  EXPECT_EQ(Type(44)->Solidness(), 100.0f);
}

TEST_F(ShapedCatalogueTest, EveryTypeAndVariantBuildsWellFormedMeshes) {
  for (int id = 1; id < 256; ++id) {
    const Block* type = Type(static_cast<uint8_t>(id));
    if (type == nullptr) continue;
    const BlockTypeRow& row = *BlocksCatalogue::Row(id);
    const int variants = std::max<int>(1, static_cast<int>(type->_blockMetas.size()));
    // Neighbours: stone, glass, water, this type above, an upper slab behind and air in front, at a chunk
    // corner and at the grid floor.
    const Vector3i places[] = {Vector3i(15, 16, 15), Vector3i(16, 0, 16)};
    map = std::make_unique<MapData>(meta);
    for (const Vector3i& at : places) {
      Set(at + Vector3i(1, 0, 0), STONE);
      Set(at + Vector3i(0, 0, 1), GLASS);
      Set(at + Vector3i(-1, 0, 0), 9);
      Set(at + Vector3i(0, 1, 0), static_cast<uint8_t>(id));
      Set(at + Vector3i(0, 0, -1), 44, 0, 1);
    }
    // Every variant and one category past them (drawn with variant 0), with direction and flag bits.
    for (int category = 0; category <= variants; ++category) {
      SCOPED_TRACE(std::string(row.className) + " category " + std::to_string(category));
      // The tiles of the variant drawn, and of the inner box of a cube with one.
      const BlockMeta& variant = type->_blockMetas[category < variants ? category : 0];
      std::vector<engine::Rect> tiles(variant.faces.begin(), variant.faces.end());
      if (dynamic_cast<const EmbedBlock*>(type) != nullptr)
        tiles.insert(tiles.end(), type->_blockMetas[1].faces.begin(), type->_blockMetas[1].faces.end());
      for (int data : {0, 13}) {
        for (const Vector3i& at : places) {
          DataBlock cell(static_cast<uint8_t>(id), static_cast<uint8_t>(data));
          cell.category(category);
          SetCell(at, cell);
          ExpectWellFormed(BuildCell(at), tiles, *map, WorldPosition::ToChunkPosition(at));
          MeshBuilder alone;
          type->Build(alone, *map, at, category);
          ExpectWellFormed(alone, tiles, *map, WorldPosition::ToChunkPosition(at));

          FakeCollider character(glm::vec3(at) + glm::vec3(0.5f, 0.2f, 0.5f));
          const auto contact = type->GetContactBlockCharacter(at, cell, character);
          if (contact) {
            EXPECT_TRUE(std::isfinite(contact->sqrDistance()));
          }
          const auto hit = type->GetIntersectionOfRay(
              *map, at, cell, engine::Ray(glm::vec3(at) + glm::vec3(0.5f, 3, 0.5f), {0, -1, 0}));
          if (hit) {
            EXPECT_GE(hit->position.y, static_cast<float>(at.y));
            EXPECT_LE(hit->position.y, static_cast<float>(at.y) + 1.0f);
          }
          glm::vec3 centre, half;
          type->GetBoundingFrame(at, centre, half);
          EXPECT_LE(glm::length(centre - glm::vec3(at) - glm::vec3(0.5f)), 0.5f);
        }
      }
    }
    // Import of every data value gives a cell of this type.
    for (int d = 0; d < 16; ++d) EXPECT_EQ(type->CreateBlockData(static_cast<uint8_t>(d)).blockId, id);
  }
}
