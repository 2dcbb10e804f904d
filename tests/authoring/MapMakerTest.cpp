/*
 * Builds maps from script text with MapMaker, loads them back through MapsManager and checks
 * cells, files and a rendered picture. Both map tests follow one path: Build writes into a
 * temporary data folder that VE_DATA_DIR also names, RegisterMapMeta announces the map under the
 * script's name and bounds, BuildThroughRegistry reads it, and its chunk renderers are shown
 * before the camera draws. The second map test first writes its own world as region files for the
 * script to import. The last test uses neither folder nor registry and checks the table of script
 * block names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "authoring/MapMaker.h"
#include "authoring/anvil/RegionWriter.h"
#include "blocks/BlocksCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nbt/NbtTag.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/storage/FileBytes.h"
#include "engine/tasks/Dispatcher.h"
#include "frame/ObjectsPool.h"
#include "tests/TempDir.h"
#include "tests/authoring/DrawnMapsFixture.h"
#include "tests/authoring/anvil/AnvilFixture.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

namespace {

// The order of the lines matters: clear follows walls because it cuts a doorway, x 18 to 19 and y
// 10 to 11, out of the wall at z = 14. The glowstone at 19 10 19 stands inside the hut and is the
// cell the test reads back.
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
    // Set before the base SetUp, so whatever reads the variable from there on finds the test's
    // folder. The final 1 replaces a value that is already set.
    setenv("VE_DATA_DIR", data.path().c_str(), 1);
    DrawnMapsFixture::SetUp();
  }
  void TearDown() override {
    DrawnMapsFixture::TearDown();
    // The variable belongs to the whole process, so it is pointed back at the build's data folder
    // for the tests that follow, after the base TearDown has finished with this one.
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
  }

  // GoogleTest makes a new fixture object for each test, so this member exists before SetUp and
  // outlives TearDown.
  TempDir data;
};

}  // namespace

TEST_F(MapMakerTest, BuildsAScriptedMapThatTheRegistryLoadsAndShows) {
  MapMaker::Options options;
  options.dataDir = data.path();
  const MapMaker::Result made = MapMaker::Build(SCRIPT, options);
  ASSERT_TRUE(made.ok) << made.error;
  // The box has 48 * 48 = 2304 columns, so this asks for nearly 9 blocks a column on average, in
  // line with terrain of base 8.
  EXPECT_GT(made.blocks, 20000u);
  EXPECT_GT(made.chunksWithMeshes, 0u);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "GameMaps/Sample/Icon.jpg"));

  // Same input, same bytes: the container and the icon, though the second build runs later on the clock.
  const auto bytes = [&](const char* file) {
    // A file that cannot be read becomes an empty vector, and two empty vectors compare equal; the
    // check that the container is not empty keeps that from passing as a match.
    return engine::FileBytes::Read(data.path() / "GameMaps/Sample" / file, 64u << 20)
        .value_or(std::vector<uint8_t>{});
  };
  // Read before the second build, which writes to the same paths.
  const auto container = bytes("Assets.assetbundle"), icon = bytes("Icon.jpg");
  // With verification off for the second build, the comparison also shows that this option leaves
  // the bytes unchanged.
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
  // GetBlockPos turns the script's coordinates into the map's own. 89 is glowstone; when no block
  // type 89 is registered, the cell is expected to read 0.
  EXPECT_EQ(map->GetBlock(map->GetBlockPos(Vector3i{19, 10, 19})).blockId,
            BlocksManager::GetBlock(89) ? 89 : 0);
  MapsManager::ShowChunkRenderers(map);

  auto* eye = engine::SceneObject::Create("Eye");
  // The hut covers x 14 to 25, so 19.5 is its middle. Looking down 0.35 per cell from height 12,
  // the centre of the view meets ground at height 8 after about 11 cells, near z = 14, where the
  // hut begins.
  eye->transform().SetPosition(glm::vec3(map->GetBlockPos(glm::vec3(19.5f, 12.f, 3.f))));
  eye->transform().SetForward(glm::vec3(0, -0.35f, 1));
  eye->AddComponent<engine::Camera>();
  engine.Step(1.f / 60.f);
  const auto picture = engine::SceneRenderer::RenderToTexture(320, 240);
  // Skipping leaves the test here; a failure recorded by an earlier check still counts.
  if (!picture) GTEST_SKIP() << "no OpenGL here to draw the map";
  // Saved before the pixels are counted, so the picture is there to look at when the count fails.
  picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "authoring-sample-map.png");
  int ground = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 320; ++x) {
      const engine::Color32 c = picture->GetPixel(x, y);
      ground += c.g > c.b;  // grass, not sky
    }
  // More than 12800 of the 38400 pixels must be greener than blue; the rest leaves room for the
  // hut and for greys, where the two are equal.
  EXPECT_GT(ground, 320 * 120 / 3) << "the lower half shows the map's ground";
}

namespace {

// A small world in the source format: rolling grass over dirt and stone, a pond, a tree, a chest, a
// painting and a few cells of an id without an import rule (26), as column (cx, cz) of the world.
engine::NbtTag WorldColumn(int cx, int cz) {
  std::vector<SectionCells> sections;
  for (int y = 0; y < 3; ++y) sections.push_back(SectionCells{.y = y});
  std::vector<int32_t> heights(256);
  // Takes x and z within the column and y within the world, below 48: y = 20 goes to section 1,
  // cell 4.
  auto set = [&](int x, int y, int z, int id, int d, int sky) {
    sections[size_t(y >> 4)].Set(x, y & 15, z, id, d, 0, sky);
  };
  engine::NbtTag entities = engine::NbtTag::List(engine::NbtTagType::Compound);
  for (int x = 0; x < 16; ++x)
    for (int z = 0; z < 16; ++z) {
      const int bx = cx * 16 + x, bz = cz * 16 + z;
      // Computed from world coordinates, so the hills run on across column borders. The waves add
      // at most 5 either way, which keeps the ground between 7 and 17.
      const int ground = 12 + int(std::lround(3.0 * std::sin(bx / 7.0) + 2.0 * std::cos(bz / 5.0)));
      // A disc around (8, 16), on the border of columns cz 0 and 1: (12, 16) gives 16 and is
      // water, (12, 18) gives 20 and is not.
      const bool pond = (bx - 8) * (bx - 8) + (bz - 16) * (bz - 16) < 20;
      for (int y = 0; y <= ground; ++y)
        set(x, y, z, y == ground ? (pond ? 9 : 2) : (ground - y <= 2 ? 3 : 1), 0, 0);
      for (int y = ground + 1; y < 48; ++y) set(x, y, z, 0, 0, 15);
      // Rows run along x, so x = 3, z = 2 is entry 35. The value is the first cell above the
      // ground.
      heights[size_t(x + z * 16)] = ground + 1;
    }
  if (cx == -1 && cz == 0) {  // a tree at (-8, z 8), a chest and a cell of id 26 beside it
    // The same formula at the tree's world position, x = -8 and z = 8, gives 9, so the trunk fills
    // y 10 to 14. The crown fills y 13 to 15 and leaves out the trunk's cell except in its top
    // layer.
    const int ground = 12 + int(std::lround(3.0 * std::sin(-8 / 7.0) + 2.0 * std::cos(8 / 5.0)));
    for (int y = ground + 1; y <= ground + 5; ++y) set(8, y, 8, 17, 0, 0);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dz = -2; dz <= 2; ++dz)
        for (int y = ground + 4; y <= ground + 6; ++y)
          if (dx != 0 || dz != 0 || y == ground + 6) set(8 + dx, y, 8 + dz, 18, 0, 0);
    set(10, ground + 1, 8, 54, 2, 15);
    set(6, ground + 1, 8, 26, 0, 15);
    engine::NbtTag pos = engine::NbtTag::List(engine::NbtTagType::Double);
    // The position lies in the tile named below: -5.5, 11.5 and 8.9 round down to -6, 11 and 8,
    // the cell above the chest.
    pos.Add(engine::NbtTag::Double(-5.5))
        .Add(engine::NbtTag::Double(ground + 2.5))
        .Add(engine::NbtTag::Double(8.9));
    engine::NbtTag painting = engine::NbtTag::Compound();
    painting.Add("id", engine::NbtTag::String("Painting"))
        .Add("TileX", engine::NbtTag::Int(-6))
        .Add("TileY", engine::NbtTag::Int(ground + 2))
        .Add("TileZ", engine::NbtTag::Int(8))
        .Add("Facing", engine::NbtTag::Byte(0))
        .Add("Pos", std::move(pos))
        .Add("Motive", engine::NbtTag::String("Kebab"));
    entities.Add(std::move(painting));
  }
  // The chest exists just as a cell of id 54 with data 2; the list passed before the entities
  // stays empty.
  return Column(sections, heights, engine::NbtTag::List(engine::NbtTagType::Compound), std::move(entities));
}

void WriteWorld(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (int rx : {-1, 0}) {
    RegionWriter writer;
    // Region -1 holds columns -32 to -1, so columns -2 and -1 land in its slots 30 and 31. Four
    // columns along x by two along z make the 8 that the import summary reports.
    for (int cx = rx * 32; cx < rx * 32 + 32; ++cx)
      if (cx >= -2 && cx <= 1)
        for (int cz = 0; cz < 2; ++cz) writer.SetColumn(cx - rx * 32, cz, WorldColumn(cx, cz));
    const auto bytes = writer.Build();
    std::ofstream out(folder / ("r." + std::to_string(rx) + ".0.mca"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
}

}  // namespace

// The world crosses a region border; the script imports it, then builds a hut on it.
TEST_F(MapMakerTest, ImportsAWorldEditsItAndTheRegistryLoadsAndShowsIt) {
  WriteWorld(data.path() / "saves/Hills/region");
  const std::string script = R"(
map Hills -24 0 0 23 40 31
import anvil saves/Hills/region
fill 10 16 10 16 16 16 cobble_stone
walls 10 17 10 16 19 16 wood_plank
clear 13 17 10 13 18 10
set 13 17 13 glowstone
spawn 0 24 20
)";
  MapMaker::Options options;
  options.dataDir = data.path();
  options.scriptDir = data.path();
  std::vector<float> imported;
  options.onProgress = [&](const std::string& step, float value) {
    if (step == "import") imported.push_back(value);
  };
  const MapMaker::Result made = MapMaker::Build(script, options);
  ASSERT_TRUE(made.ok) << made.error;
  // Must stop the test when empty, since back() on an empty vector is undefined.
  ASSERT_FALSE(imported.empty());
  EXPECT_EQ(imported.back(), 1.f);
  std::string summary;
  for (const std::string& line : made.importSummary) summary += line + "\n";
  EXPECT_NE(summary.find("2 region files, 8 columns read, 0 skipped"), std::string::npos) << summary;
  EXPECT_NE(summary.find(" grass (2)"), std::string::npos) << summary;
  EXPECT_NE(summary.find(" wood (17)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("ids without an import rule, left as air: 26 (1 cells)"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("entities: 1 chests, 1 paintings"), std::string::npos) << summary;

  ASSERT_TRUE(StartRegistry());
  ASSERT_TRUE(MapsManager::RegisterMapMeta(std::make_unique<WorldMapMeta>("Hills", -24, 0, 0, 23, 40, 31)));
  ASSERT_EQ(BuildThroughRegistry("Hills"), MapBuildResult::Built);
  MapData* map = MapsManager::GetGameMapData("Hills");
  ASSERT_NE(map, nullptr);
  auto at = [&](int x, int y, int z) { return map->GetBlock(map->GetBlockPos(Vector3i{x, y, z})); };
  EXPECT_EQ(at(13, 17, 13).blockId, 89) << "the script's edit";
  EXPECT_EQ(at(10, 16, 10).blockId, 4);
  EXPECT_EQ(at(-8, 0, 8).blockId, 1) << "imported stone under the tree";
  EXPECT_EQ(at(-22, 0, 30).blockId, 1) << "imported from the other region file";
  // Column -2 spans x -32 to -17, so the source has stone at -25, one cell outside the bounds; 24
  // is the same case on the other side.
  EXPECT_EQ(at(-25, 0, 8).blockId, 0) << "the sections' cells outside the script's bounds are not kept";
  EXPECT_EQ(at(24, 0, 8).blockId, 0);
  EXPECT_EQ(map->mapEntities[MapEntityType::Chest].size(), 1u);
  EXPECT_EQ(map->mapEntities[MapEntityType::Painting].size(), 1u);
  MapsManager::ShowChunkRenderers(map);

  auto* eye = engine::SceneObject::Create("Eye");
  // The eye stands outside the map, 14 cells before its z = 0 side. The centre of the view meets
  // ground at height 12 near z = 35, just past the far edge, so the lower half looks at nearer
  // ground.
  eye->transform().SetPosition(glm::vec3(map->GetBlockPos(glm::vec3(0.f, 34.f, -14.f))));
  eye->transform().SetForward(glm::vec3(0, -0.45f, 1));
  eye->AddComponent<engine::Camera>();
  engine.Step(1.f / 60.f);
  const auto picture = engine::SceneRenderer::RenderToTexture(320, 240);
  if (!picture) GTEST_SKIP() << "no OpenGL here to draw the map";
  picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "authoring-imported-map.png");
  int ground = 0;
  for (int y = 0; y < 120; ++y)  // rows from the bottom
    for (int x = 0; x < 320; ++x) {
      const engine::Color32 c = picture->GetPixel(x, y);
      ground += c.g > c.b;
    }
  EXPECT_GT(ground, 320 * 120 / 3) << "the lower half shows the imported ground";
}

TEST(MapMakerNames, EveryRegisteredTypeHasOneScriptName) {
  BlocksCatalogue::RegisterTypes();
  const auto& names = MapMaker::BlockNames();
  // Changes whenever a named block type is added or removed, and has to be updated with it.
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
