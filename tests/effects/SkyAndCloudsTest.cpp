/*
 * Checks the drifting cloud layer, the sky box fallback, and the global lights with the sun's lens
 * flare. The fixture builds the clouds under the scene root, and the tests then read the managers'
 * static state, which a later call in the same test may overwrite. Cloud positions and wrap
 * distances are derived from the map bounds, so SetWorldDimensions has to run before they are
 * checked. The flare test needs the shared resources in place before the lights are created,
 * because the main light takes its flare from them.
 */
#include <cmath>

#include "effects/CloudsUpdater.h"
#include "engine/render/LensFlare.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "engine/storage/Paths.h"
#include "frame/VEConfiguration.h"
#include "frame/resources/VESharedResources.h"
#include "tests/effects/EffectsFixture.h"
#include "world/MapData.h"

namespace {

class SkyAndClouds : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    CloudsManager::InitCloudsManager(root());
  }
  // The tiles are stored row by row: i steps along z and j along x, so Tile(0, 3) is clouds[3] and
  // Tile(3, 0) is clouds[12].
  glm::vec3 Tile(int i, int j) const {
    return CloudsManager::_updater->clouds[size_t(j + 4 * i)]->position();
  }
};

TEST_F(SkyAndClouds, TilesComeFromTheSixteenMeshesAndLieFlatOnTheSkyLayer) {
  ASSERT_EQ(CloudsManager::_updater->clouds.size(), 16u);
  EXPECT_FLOAT_EQ(CloudsManager::_sizeX, 64.f);
  EXPECT_FLOAT_EQ(CloudsManager::_sizeZ, 64.f);
  const RendererInstance* last = CloudsManager::_updater->clouds.back();
  EXPECT_EQ(last->sceneObject()->name(), "Clouds_15");
  EXPECT_EQ(last->layer(), VEConfiguration::LayerSkyBox);
  // Laid flat: the mesh's +y now points along world +z or -z.
  EXPECT_NEAR(std::abs(last->up().z), 1.f, 1e-5f);
  EXPECT_EQ(WorldEffects::clouds != nullptr, true);
}

TEST_F(SkyAndClouds, PlacementCentresTheLayerOverTheBoundsAndDriftWrapsEachTile) {
  struct Case {
    Vector3i min, max;
    float startX, startZ, height;
  };
  // The start is the centre minus 96, which is one and a half tiles of 64, so four tiles straddle
  // the centre. In the first case x is 100 / 2 - 96 = -46, z is 60 / 2 - 96 = -66, and the height
  // is the top of the bounds plus 125, so 165. In the last case -5 / 2 gives -2, where rounding
  // down would give -3.
  const Case cases[] = {
      {{0, 0, 0}, {100, 40, 60}, -46.f, -66.f, 165.f},
      {{0, 0, 0}, {5, 0, 5}, 2.f - 96.f, 2.f - 96.f, 125.f},       // odd sums truncate: centre (2, 0, 2)
      {{-5, 0, -5}, {0, 10, 0}, -2.f - 96.f, -2.f - 96.f, 135.f},  // toward zero, not down
  };
  for (const Case& c : cases) {
    CloudsManager::SetWorldDimensions(c.min, c.max);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const glm::vec3 p = Tile(i, j);
        EXPECT_FLOAT_EQ(p.x, c.startX + 64.f * float(j));
        EXPECT_FLOAT_EQ(p.y, c.height);
        EXPECT_FLOAT_EQ(p.z, c.startZ + 64.f * float(i));
      }
    // A tile wraps one full row past the first tile's start, at -46 + 256 = 210 in the first case,
    // and goes back by the same 256, so the spacing stays even.
    EXPECT_FLOAT_EQ(CloudsManager::_updater->wrapDistanceX, c.startX + 256.f);
    EXPECT_FLOAT_EQ(CloudsManager::_updater->wrapRebackDistance, 256.f);
  }

  CloudsManager::SetWorldDimensions({0, 0, 0}, {100, 40, 60});
  CloudsUpdater& updater = *CloudsManager::_updater;
  EXPECT_GE(updater.cloudsMoveSpeed, 2.f);
  EXPECT_LE(updater.cloudsMoveSpeed, 2.8f);
  // The tile is put just short of the limit of 210, so that one small step carries it across.
  updater.clouds[3]->position({209.9f, 165.f, -66.f});
  updater.cloudsMoveSpeed = 2.f;
  updater.Drift(0.1f);  // 0.2 units
  EXPECT_NEAR(updater.clouds[3]->position().x, -45.9f, 1e-4f) << "210.1 jumps back by 256";
  EXPECT_NEAR(updater.clouds[0]->position().x, -45.8f, 1e-4f);
  EXPECT_FLOAT_EQ(updater.clouds[0]->position().z, -66.f) << "nothing moves along z";

  // A new placement restores the layout and draws a new speed.
  CloudsManager::SetWorldDimensions({0, 0, 0}, {100, 40, 60});
  EXPECT_FLOAT_EQ(Tile(0, 3).x, 146.f);
  EXPECT_NE(updater.cloudsMoveSpeed, 2.f);
}

TEST_F(SkyAndClouds, SkyBoxFallsBackToTheCleanSkyAndTheLightsHaveTheirLayers) {
  SkyBoxesManager::InitSkyBoxesManager();
  // Blackening the top colour first means the blue found below can only come from the sky that was
  // shown instead.
  engine::RenderSettings::skyTop = {0, 0, 0, 1};
  SkyBoxesManager::ShowSkyBox("NoSuchSky");
  EXPECT_EQ(SkyBoxesManager::shown, "CleanSky");
  EXPECT_GT(engine::RenderSettings::skyTop.b, 0.5f) << "the clean sky's gradient is in the scene";
  const auto parsed = SkyBoxMaterial::Parse("x", "skyTop\t0.1 0.2 0.3\n");
  EXPECT_FALSE(parsed.has_value()) << "a sky without its horizon is refused";

  VELights::CreateGlobalLights(root());
  ASSERT_NE(VELights::mainLight, nullptr);
  EXPECT_FLOAT_EQ(VELights::mainLight->intensity, 0.6f);
  // Each mask has one bit per layer. The main light covers layers 14 and 10, the weapon light only
  // 13, so the two share no layer.
  EXPECT_EQ(VELights::mainLight->cullingMask, (1u << 14) | (1u << 10));
  EXPECT_FLOAT_EQ(VELights::fpvWeaponLight->intensity, 0.5f);
  EXPECT_EQ(VELights::fpvWeaponLight->cullingMask, 1u << 13);
  EXPECT_EQ(VELights::mainLight->sceneObject()->name(), "MainLight");
}

}  // namespace

TEST_F(SkyAndClouds, TheSunCarriesTheSharedFlareWhichTheShownMapsBlocksHide) {
  engine::SceneObject::Create("Shared", root())
      ->AddComponent<VESharedResources>(VESharedResources::LoadFields(engine::Paths::DataDir()));
  ASSERT_TRUE(VESharedResources::sunLensFlare());
  VELights::CreateGlobalLights(root());
  EXPECT_EQ(VELights::mainLight->flare, VESharedResources::sunLensFlare());
  EXPECT_FALSE(VELights::fpvWeaponLight->flare) << "only the sun has a flare";
  ASSERT_TRUE(engine::LensFlareLayer::blocked) << "the flares ask the block world";

  EffectsTestCube cube(7);
  // The cube carries the number 7 that the map's DataBlock(7, 0) refers to.
  BlocksManager::SetBlock(&cube);
  WorldMapMeta meta("Test", 0, 3, 0, 63, 60, 63);
  MapData map(meta);
  map.SetBlock(5, 10, 5, DataBlock(7, 0));
  struct Case {
    const char* name;
    bool shown;
    glm::vec3 from, toward;
    bool blocked;
  };
  // The block fills the cell from (5, 10, 5) to (6, 11, 6). Looking up from y = 4 at x = 5.5 meets
  // it after 6 units, x = 8.5 passes beside it, and from y = 12 it lies behind the start.
  const Case cases[] = {
      {"a block overhead", true, {5.5f, 4.f, 5.5f}, {0, 1, 0}, true},
      {"open sky beside it", true, {8.5f, 4.f, 5.5f}, {0, 1, 0}, false},
      {"the block behind the eye", true, {5.5f, 12.f, 5.5f}, {0, 1, 0}, false},
      {"no map shown", false, {5.5f, 4.f, 5.5f}, {0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    // The flare check looks up the shown map at each call, so it need not be installed again. The
    // case without a map comes last and leaves the pointer null before the local map is destroyed.
    MapsManager::activated = c.shown ? &map : nullptr;
    EXPECT_EQ(engine::LensFlareLayer::blocked(c.from, c.toward), c.blocked) << c.name;
  }
  VESharedResources::Reset();
}
