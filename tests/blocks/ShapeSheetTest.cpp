#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <glm/geometric.hpp>

#include "blocks/BarBlock.h"
#include "blocks/FenceBlock.h"
#include "blocks/PaneBlock.h"
#include "blocks/StairBlock.h"
#include "blocks/TrapdoorBlock.h"
#include "blocks/WallBlock.h"
#include "engine/render/Texture2D.h"
#include "tests/blocks/ShapeFixtures.h"

// Draws small scenes of every shape family, as their chunk meshes come out, into a contact sheet
// ("block_shapes_sheet.png" in the build folder) for a person to look at: stair rings, fence and wall
// runs with junctions, pane and bar runs beside a lone cross, and trapdoors in all six places. A flat
// shaded isometric view on the CPU, so it needs no graphics device.

namespace {

constexpr int TILE = 256, COLUMNS = 3, ROWS = 2;

class Sheet {
 public:
  Sheet()
      : image(TILE * COLUMNS, TILE * ROWS, {235, 235, 240, 255}),
        depth(image.width() * image.height(), -1e9f) {}

  // Draws the triangles of a mesh into tile (column, row), the scene centred on `centre`, each material
  // slot in its own colour.
  void Draw(const MeshBuilder& mesh, int column, int row, glm::vec3 centre) {
    static const glm::vec3 RIGHT = glm::normalize(glm::vec3(1, 0, -1)),
                           UP = glm::normalize(glm::vec3(-1, 2, -1)),
                           TOWARD = glm::normalize(glm::vec3(1, 1, 1)),
                           LIGHT = glm::normalize(glm::vec3(0.4f, 1, 0.7f));
    static const glm::vec3 COLOURS[] = {{0.72f, 0.52f, 0.32f}, {0.45f, 0.7f, 0.9f}, {0.3f, 0.4f, 0.9f},
                                        {0.6f, 0.85f, 0.6f},   {0.9f, 0.5f, 0.2f},  {0.7f, 0.3f, 0.8f}};
    const float scale = 34.0f;
    const glm::vec2 origin(column * TILE + TILE / 2.0f, row * TILE + TILE / 2.0f);
    for (int slot = 0; slot < BLOCK_MATERIAL_COUNT; ++slot) {
      const auto& tris = mesh.indices[slot];
      for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        glm::vec3 s[3];
        for (int k = 0; k < 3; ++k) {
          const glm::vec3 p = mesh.vertices[tris[t + k]] - centre;
          s[k] = {origin.x + glm::dot(p, RIGHT) * scale, origin.y + glm::dot(p, UP) * scale,
                  glm::dot(p, TOWARD)};
        }
        const glm::vec3 n = mesh.normals[tris[t]];
        const float shade = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, LIGHT));
        const glm::vec3 c = COLOURS[slot] * shade * 255.0f;
        Fill(s, {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255});
      }
    }
  }

  // Pixels of a tile that show something.
  int Covered(int column, int row) const {
    int n = 0;
    for (int y = row * TILE; y < (row + 1) * TILE; ++y)
      for (int x = column * TILE; x < (column + 1) * TILE; ++x) n += depth[y * image.width() + x] > -1e9f;
    return n;
  }

  engine::Texture2D image;

 private:
  void Fill(const glm::vec3 (&s)[3], engine::Color32 colour) {
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    if (std::abs(area) < 1e-6f) return;  // edge-on: thin faces are drawn by their neighbours
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 =
        std::min(image.width() - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 =
        std::min(image.height() - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[1].y - py) * (s[2].x - px)) / area;
        const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[2].y - py) * (s[0].x - px)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
        float& d = depth[y * image.width() + x];
        if (z <= d) continue;
        d = z;
        image.SetPixel(x, y, colour);
      }
  }
  std::vector<float> depth;
};

}  // namespace

class ShapeSheetTest : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    for (const Block* b : std::initializer_list<const Block*>{&stair, &fence, &wall, &pane, &bars, &trapdoor})
      Register(*b);
  }
  // Builds every cell of the chunk at chunk x `cx` into one mesh.
  MeshBuilder BuildChunk(int cx) {
    MeshBuilder b;
    const Chunk* chunk = map.grid.Get(cx, 0, 0);
    for (int i = 0; chunk && i < Chunk::ARRAY_SIZE; ++i) {
      const DataBlock cell = chunk->blocks[i];
      if (cell.block() == nullptr) continue;
      BlockInstance instance{&map, chunk, {i & 15, (i >> 4) & 15, i >> 8}, i, cell, false};
      cell.block()->Build(b, instance);
    }
    return b;
  }
  static uint8_t Stair(BlockDirection d, bool upsideDown = false) {
    DataBlock c(0, 0);
    c.direction(d);
    c.blockData1(upsideDown ? 1 : 0);
    return c.blockData;
  }

  StairBlock stair{53, TestVariants()};
  FenceBlock fence{85, TestVariants()};
  WallBlock wall{139, TestVariants(BlockMaterial::Water)};
  PaneBlock pane{102, TestVariants(BlockMaterial::Alpha)};
  BarBlock bars{101, TestVariants(BlockMaterial::Unlit)};
  TrapdoorBlock trapdoor{96, TestVariants(BlockMaterial::Fire)};
};

TEST_F(ShapeSheetTest, DrawsEveryFamilyIntoAContactSheet) {
  using D = BlockDirection;
  // Chunk 0: a ring of stairs facing outward, whose corners take the outer-corner shape, and an
  // upside-down row.
  for (int i = 0; i < 4; ++i) {
    Put({2 + i, 0, 2}, stair, Stair(D::BACKWARD));
    Put({2 + i, 0, 5}, stair, Stair(D::FORWARD));
    Put({2, 0, 2 + i}, stair, Stair(D::LEFT));
    Put({5, 0, 2 + i}, stair, Stair(D::RIGHT));
    Put({2 + i, 1, 0}, stair, Stair(D::FORWARD, true));
  }
  // Chunk 1: fences with an L and a T on a stone floor strip.
  for (int i = 0; i < 5; ++i) Put({16 + 1 + i, 0, 2}, fence);
  for (int i = 0; i < 4; ++i) Put({16 + 1, 0, 3 + i}, fence);
  Put({16 + 4, 0, 3}, fence);
  Put({16 + 6, 0, 2}, stone);
  // Chunk 2: walls: a straight run (no posts), a corner and a lone post.
  for (int i = 0; i < 5; ++i) Put({32 + 1 + i, 0, 2}, wall);
  for (int i = 0; i < 3; ++i) Put({32 + 5, 0, 3 + i}, wall);
  Put({32 + 2, 0, 5}, wall);
  // Chunk 3: a pane run between stones, a pane corner and a lone pane (a full cross).
  Put({48 + 1, 0, 2}, stone);
  for (int i = 0; i < 3; ++i) Put({48 + 2 + i, 0, 2}, pane);
  Put({48 + 5, 0, 2}, stone);
  Put({48 + 2, 0, 3}, pane);
  Put({48 + 2, 0, 4}, pane);
  Put({48 + 5, 0, 5}, pane);
  // Chunk 4: the same with bars.
  Put({64 + 1, 0, 2}, stone);
  for (int i = 0; i < 3; ++i) Put({64 + 2 + i, 0, 2}, bars);
  Put({64 + 2, 0, 3}, bars);
  Put({64 + 2, 0, 4}, bars);
  Put({64 + 5, 0, 5}, bars);
  // Chunk 5: trapdoors on the floor, under the ceiling and upright against each side.
  const uint8_t places[] = {0, 8, 4, 5, 6, 7};
  for (int i = 0; i < 6; ++i)
    Put({80 + 1 + (i % 3) * 2, 0, 2 + (i / 3) * 2}, trapdoor, trapdoor.CreateBlockData(places[i]).blockData);

  Sheet sheet;
  // The picture's row 0 is its bottom row: the first scenes go in the top row.
  for (int k = 0; k < COLUMNS * ROWS; ++k)
    sheet.Draw(BuildChunk(k), k % COLUMNS, ROWS - 1 - k / COLUMNS, {3.5f, 0.5f, 3.5f});
  const std::filesystem::path file = std::filesystem::path(VE_BINARY_DIR) / "block_shapes_sheet.png";
  ASSERT_TRUE(sheet.image.SavePNG(file));
  EXPECT_TRUE(std::filesystem::exists(file));
  for (int k = 0; k < COLUMNS * ROWS; ++k)
    EXPECT_GT(sheet.Covered(k % COLUMNS, k / COLUMNS), 2000) << "tile " << k;
}
