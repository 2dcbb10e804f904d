#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "CatalogueIds.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "world/Block.h"
#include "world/MapData.h"
#include "world/MeshBuilder.h"
#include "world/WorldMapMeta.h"

// The software GL driver keeps one allocation per sampled texture format until it is unloaded, which a
// program that never closes its context does not do; it is the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n";
}

namespace {

constexpr int CELL = 72;      // pixels per cube
constexpr int COLUMNS = 16;   // cubes per row
constexpr int PANEL_GAP = 8;  // pixels between the two packs

// One variant of a type, built alone with every face at full light.
struct CubeMesh {
  int id = 0;
  int category = 0;
  engine::GpuHandle handle = 0;
  std::vector<std::shared_ptr<engine::Material>> materials;
};

class ContactSheetTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    // One context for the whole program, never closed (closing unloads the driver, whose allocations then
    // look like leaks).
    static engine::Window* window = engine::Window::Open("sheet", 64, 64, true).release();
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = engine::CreateGLDevice(*window);
    ASSERT_TRUE(device);
  }

  std::vector<CubeMesh> BuildCubes() {
    std::vector<CubeMesh> cubes;
    const WorldMapMeta meta{"Sheet", {0, 0, 0}, {15, 15, 15}};
    MapData map(meta);
    for (int id = 1; id < 256; ++id) {
      const Block* block = BlocksManager::GetBlock(id);
      if (block == nullptr) continue;
      for (int category = 0; category < static_cast<int>(block->_blockMetas.size()); ++category) {
        MeshBuilder builder;
        block->Build(builder, map, {0, 0, 0}, category);
        builder.colors.assign(builder.vertices.size(), MeshBuilder::LightColor(15, 15));
        auto mesh = builder.ToMesh(nullptr);
        if (!mesh) continue;
        builder.ApplyColors(*mesh);
        std::vector<std::span<const uint32_t>> subMeshes;
        for (int s = 0; s < mesh->subMeshCount(); ++s) subMeshes.emplace_back(mesh->GetTriangles(s));
        const engine::MeshView view{mesh->vertices, mesh->normals, mesh->uv, mesh->colors, subMeshes};
        cubes.push_back(
            {id, category, device->CreateMesh(view), builder.GetMaterials(BlocksManager::materials)});
      }
    }
    return cubes;
  }

  // Draws every cube, one per cell, with the pack's picture.
  void DrawPanel(const std::vector<CubeMesh>& cubes, engine::GpuHandle texture, int top) {
    for (size_t i = 0; i < cubes.size(); ++i) {
      const int column = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
      engine::ViewSetup view;
      // From the back (-z) side, where a cube facing FORWARD shows its front picture.
      const glm::vec3 centre(0.5f), eye = centre + glm::vec3(1.35f, 1.2f, -1.75f);
      view.view = glm::lookAtLH(eye, centre, glm::vec3(0, 1, 0));
      view.projection = glm::perspectiveLH_NO(glm::radians(38.f), 1.f, 0.1f, 20.f);
      view.viewport = {column * CELL, top - (row + 1) * CELL, CELL, CELL};
      view.clearColor =
          (row + column) % 2 ? glm::vec4(0.32f, 0.36f, 0.42f, 1) : glm::vec4(0.28f, 0.32f, 0.38f, 1);
      view.ambient = glm::vec3(1.0f);
      std::vector<engine::DrawItem> items;
      for (size_t s = 0; s < cubes[i].materials.size(); ++s) {
        engine::DrawItem item;
        item.mesh = cubes[i].handle;
        item.subMesh = static_cast<uint32_t>(s);
        item.shader = cubes[i].materials[s]->shader;
        item.renderQueue = cubes[i].materials[s]->renderQueue;
        item.texture = texture;
        items.push_back(item);
      }
      device->DrawView(view, items, {});
    }
  }

  std::unique_ptr<engine::GraphicsDevice> device;
};

// The mean colour of a cell's middle, where the cube is.
glm::vec3 CellMean(const engine::Texture2D& sheet, int x0, int y0) {
  glm::vec3 sum(0.f);
  int n = 0;
  for (int y = y0 + CELL / 3; y < y0 + 2 * CELL / 3; ++y)
    for (int x = x0 + CELL / 3; x < x0 + 2 * CELL / 3; ++x, ++n) {
      const engine::Color32 c = sheet.GetPixel(x, y);
      sum += glm::vec3(c.r, c.g, c.b);
    }
  return sum / float(n);
}

}  // namespace

TEST_F(ContactSheetTest, EveryTypeAndVariantDrawnWithTwoPacks) {
  const std::vector<CubeMesh> cubes = BuildCubes();
  ASSERT_GT(cubes.size(), 149u);
  const int rows = (static_cast<int>(cubes.size()) + COLUMNS - 1) / COLUMNS;
  const int panel = rows * CELL;
  const int width = COLUMNS * CELL, height = 2 * panel + PANEL_GAP;

  const BlocksTexturePack* packs[2] = {BlocksManager::GetUsedTexturePack(), nullptr};
  for (const auto& pack : BlocksManager::tps)
    if (pack->name == "Bold Outline") packs[1] = pack.get();
  ASSERT_NE(packs[0], nullptr);
  ASSERT_NE(packs[1], nullptr);

  device->BeginFrame(width, height);
  engine::ViewSetup clear;
  clear.viewport = {0, 0, width, height};
  clear.clearColor = {0.1f, 0.1f, 0.1f, 1};
  device->DrawView(clear, {}, {});
  const engine::GpuHandle textures[2] = {device->CreateTexture(*packs[0]->texture),
                                         device->CreateTexture(*packs[1]->texture)};
  DrawPanel(cubes, textures[0], height);
  DrawPanel(cubes, textures[1], panel);
  std::optional<engine::Texture2D> sheet = device->ReadPixels();
  device->EndFrame();
  ASSERT_TRUE(sheet.has_value());

  const std::string path = std::string(VE_BINARY_DIR) + "/CubeContactSheet.png";
  EXPECT_TRUE(sheet->SavePNG(path)) << path;

  // Every cube covers the middle of its cell, and the two packs draw them differently. The shaped types
  // (thin, hollow or invisible ones among them) are there for the eye.
  int differing = 0, cubeCount = 0;
  for (size_t i = 0; i < cubes.size(); ++i) {
    if (!CUBE_TYPES.contains(cubes[i].id)) continue;
    ++cubeCount;
    const int x0 = static_cast<int>(i) % COLUMNS * CELL, row = static_cast<int>(i) / COLUMNS;
    const glm::vec3 first = CellMean(*sheet, x0, height - (row + 1) * CELL);
    const glm::vec3 second = CellMean(*sheet, x0, panel - (row + 1) * CELL);
    const glm::vec3 background(0.30f * 255, 0.34f * 255, 0.40f * 255);
    EXPECT_GT(glm::length(first - background), 4.f)
        << "id " << cubes[i].id << " variant " << cubes[i].category;
    if (glm::length(first - second) > 4.f) ++differing;
  }
  EXPECT_GT(differing, cubeCount / 2);
  for (const CubeMesh& cube : cubes) device->DestroyMesh(cube.handle);
  for (engine::GpuHandle texture : textures) device->DestroyTexture(texture);
}
