#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "authoring/MapMaker.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/FileBytes.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "tests/TempDir.h"
#include "tests/authoring/DrawnMapsFixture.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace {

const char* SCRIPT = R"(
map Sample 0 0 0 47 31 47
terrain 0 0 47 47 base 8 amplitude 3 scale 12 seed 3 top grass under dirt depth 3 bottom stone
fill 14 9 14 24 9 24 cobble_stone
walls 14 10 14 24 13 24 wood_plank:1
fill 12 14 12 26 14 26 wood_plank
clear 18 10 14 19 11 14
set 19 10 19 glowstone
light 40 12 40 15
spawn 20 10 10
)";

class MapMakerTest : public DrawnMapsFixture {
 protected:
  void SetUp() override {
    // The block art comes from the build's data folder; the maps go to a folder of the test's own.
    for (const char* folder : {"BlockAtlas", "BlockIcons"})
      std::filesystem::create_directory_symlink(std::filesystem::path(VE_TEST_DATA_DIR) / folder,
                                                data.path() / folder);
    setenv("VE_DATA_DIR", data.path().c_str(), 1);
    DrawnMapsFixture::SetUp();
  }
  void TearDown() override {
    DrawnMapsFixture::TearDown();
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
  }

  TempDir data;
};

}  // namespace

TEST_F(MapMakerTest, BuildsAScriptedMapThatTheRegistryLoadsAndShows) {
  MapMaker::Options options;
  options.dataDir = data.path();
  const MapMaker::Result made = MapMaker::Build(SCRIPT, options);
  ASSERT_TRUE(made.ok) << made.error;
  EXPECT_GT(made.blocks, 20000u);
  EXPECT_GT(made.chunksWithMeshes, 0u);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "GameMaps/Sample/Icon.jpg"));

  // Same input, same bytes: the container and the icon, though the second build runs later on the clock.
  const auto bytes = [&](const char* file) {
    return engine::FileBytes::Read(data.path() / "GameMaps/Sample" / file, 64u << 20)
        .value_or(std::vector<uint8_t>{});
  };
  const auto container = bytes("Assets.assetbundle"), icon = bytes("Icon.jpg");
  options.verify = false;
  ASSERT_TRUE(MapMaker::Build(SCRIPT, options).ok);
  EXPECT_FALSE(container.empty());
  EXPECT_TRUE(bytes("Assets.assetbundle") == container);
  EXPECT_TRUE(bytes("Icon.jpg") == icon);

  // Through the registry, as the game reads it.
  ASSERT_TRUE(StartRegistry());
  ASSERT_TRUE(MapsManager::RegisterMapMeta(std::make_unique<WorldMapMeta>("Sample", 0, 0, 0, 47, 31, 47)));
  ASSERT_EQ(BuildThroughRegistry("Sample"), MapBuildResult::Built);
  MapData* map = MapsManager::GetGameMapData("Sample");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetBlock(map->GetBlockPos(Vector3i{19, 10, 19})).blockId,
            BlocksManager::GetBlock(89) ? 89 : 0);
  MapsManager::ShowChunkRenderers(map);

  auto* eye = engine::SceneObject::Create("Eye");
  eye->transform().SetPosition(glm::vec3(map->GetBlockPos(glm::vec3(19.5f, 12.f, 3.f))));
  eye->transform().SetForward(glm::vec3(0, -0.35f, 1));
  eye->AddComponent<engine::Camera>();
  engine.Step(1.f / 60.f);
  const auto picture = engine::SceneRenderer::RenderToTexture(320, 240);
  if (!picture) GTEST_SKIP() << "no OpenGL here to draw the map";
  picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "authoring-sample-map.png");
  int ground = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 320; ++x) {
      const engine::Color32 c = picture->GetPixel(x, y);
      ground += c.g > c.b;  // grass, not sky
    }
  EXPECT_GT(ground, 320 * 120 / 3) << "the lower half shows the map's ground";
}

TEST(MapMakerNames, EveryRegisteredTypeHasOneScriptName) {
  BlocksCatalogue::RegisterTypes();
  const auto& names = MapMaker::BlockNames();
  EXPECT_EQ(names.size(), 149u);
  const std::pair<const char*, int> expected[] = {
      {"stone", 1},           {"tnt", 46},        {"jack_o_lanterns", 91},
      {"oak_wood_stair", 53}, {"still_water", 9}, {"glowstone", 89}};
  for (const auto& [name, id] : expected) {
    ASSERT_TRUE(names.count(name)) << name;
    EXPECT_EQ(names.at(name), id) << name;
  }
  BlocksCatalogue::Reset();
}
