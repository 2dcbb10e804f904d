/*
 * Draws the weapons listed in ALL off screen, first in the local player's hands and then on an
 * avatar and as icons, and pastes the pictures into two PNG sheets, one row per weapon. The
 * assertions are coarse: a capture exists, enough pixels differ from the background, an icon has a
 * sensible size. The sheets are for looking at. Both tests need an OpenGL window and are skipped
 * without one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

// The window, the captures and the sheet cells share this size, so a tile fits its cell without
// scaling.
constexpr int TW = 240, TH = 160;  // one tile

// The weapon fixture with an OpenGL context, a sun, and sheets of tiles written to the build folder.
class WeaponRendering : public WeaponTest {
 protected:
  void SetUp() override {
    // The static pointer is released from its owner, so one window serves all tests of the
    // process. A failed open leaves it null, and later tests then skip too.
    static engine::Window* window = engine::Window::Open("weapons", TW, TH, true).release();
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = engine::CreateGLDevice(*window);
    ASSERT_TRUE(device);
    engine::SceneRenderer::Init(device.get());
    engine::RenderSettings::Reset();
    WeaponTest::SetUp();
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->transform().SetForward({0.4f, -0.8f, 0.5f});
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
  }
  void TearDown() override {
    // GoogleTest runs TearDown after a skipped SetUp as well, when device is still null and the
    // renderer was not started. Shutdown comes first because the device itself lives until the
    // fixture is destroyed.
    if (device) engine::SceneRenderer::Shutdown();
    WeaponTest::TearDown();
  }

  // All tiles of a sheet must have the same size, since the offsets come from the tile being
  // pasted. With 11 rows of height 160, row 0 starts at y = 10 * 160 = 1600 and row 10 at y = 0.
  static void Paste(engine::Texture2D& sheet, const engine::Texture2D& tile, int col, int row, int rows) {
    // Rows count from the bottom in pictures: the first row goes on top.
    const int y0 = (rows - 1 - row) * tile.height();
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x)
        sheet.SetPixel(col * tile.width() + x, y0 + y, tile.GetPixel(x, y));
  }
  // Any difference in red, green or blue counts, however small; alpha is ignored.
  static int Drawn(const engine::Texture2D& tile, engine::Color32 background) {
    int count = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) {
        const engine::Color32 c = tile.GetPixel(x, y);
        count += (c.r != background.r || c.g != background.g || c.b != background.b) ? 1 : 0;
      }
    return count;
  }

  std::unique_ptr<engine::GraphicsDevice> device;
};

// The bare hands, 5000, keep their row in the sheets although the tests expect nothing drawn for
// them.
const int ALL[] = {5000, 6001, 6002, 7001, 7002, 7003, 7004, 8001, 8002, 9000, 9001};

}  // namespace

TEST_F(WeaponRendering, FirstPersonIdleAndFiring) {
  player->_sc->backgroundColor = {0.45f, 0.6f, 0.8f, 1};
  player->_sc->clearFlags = engine::ClearFlags::SolidColor;
  const int count = static_cast<int>(std::size(ALL));
  engine::Texture2D sheet(TW * 2, TH * count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(ALL[i]);
    Equip(ALL[i]);
    const auto idle = engine::SceneRenderer::RenderToTexture(TW, TH);
    ASSERT_TRUE(idle.has_value());
    Press("AttackButton");
    if (ALL[i] == KNIFE || ALL[i] == HANDS || ALL[i] == GRENADE) Frames(6);  // mid-swing or mid-throw
    const auto firing = engine::SceneRenderer::RenderToTexture(TW, TH);
    ASSERT_TRUE(firing.has_value());
    // Sampled from the picture, just below the top edge, rather than taken from backgroundColor,
    // so a colour conversion during rendering cannot upset the exact comparison in Drawn. The idle
    // weapon must not reach this pixel.
    const engine::Color32 sky = idle->GetPixel(TW / 2, TH - 2);
    if (ALL[i] != HANDS) {
      EXPECT_GT(Drawn(*idle, sky), 300) << "the weapon shows";
    }
    Paste(sheet, *idle, 0, i, count);
    Paste(sheet, *firing, 1, i, count);
    // Gives the shot, swing or throw time to end before the next weapon is equipped.
    Frames(40);
  }
  sheet.SavePNG(std::filesystem::path(VE_BINARY_DIR) / "weapons_fpv.png");
}

TEST_F(WeaponRendering, ThirdPersonOnAnAvatarAndIconSheet) {
  player->active(false);  // only the test cameras draw
  engine::SceneObject* eye = engine::SceneObject::Create("Eye");
  eye->transform().SetPosition({0, 0, 0});
  engine::Camera* camera = eye->AddComponent<engine::Camera>();
  camera->clearFlags = engine::ClearFlags::SolidColor;
  camera->backgroundColor = {0.45f, 0.6f, 0.8f, 1};
  camera->nearClipPlane = 0.05f;
  const int count = static_cast<int>(std::size(ALL));
  engine::Texture2D sheet(TW * 2, TH * count);
  engine::SceneObject* stage = engine::SceneObject::Create("Stage");
  MobPlayer* avatar = MobsManager::Get<MobPlayer>(&stage->transform());
  avatar->position({0, -1.2f, 3.2f});
  avatar->euler({0, 115, 0});  // from its left side, so that the weapon shows its length
  engine::SceneObject* iconHolder = engine::SceneObject::Create("IconContainer");
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(ALL[i]);
    stage->SetActive(true);
    avatar->SetEquipedWeapon(ALL[i]);
    const WeaponMeta& meta = *WeaponsManager::Get(ALL[i]);
    avatar->motor->heldItemRight = meta.category == WeaponCategory::Blank ? 0.0f : 1.0f;
    // Four steps, 0.2 s in all, let the motor apply the pose before the capture.
    for (int f = 0; f < 4; ++f) avatar->motor->UpdateMotor(0.05f);
    const auto onAvatar = engine::SceneRenderer::RenderToTexture(TW, TH);
    ASSERT_TRUE(onAvatar.has_value());
    Paste(sheet, *onAvatar, 0, i, count);
    // The avatar gives up its weapon and the stage is switched off, so the icon capture does not
    // show them. The top of the loop switches the stage on again.
    avatar->SetEquipedWeapon(0);
    stage->SetActive(false);
    auto icon = WeaponsManager::CaptureIcon(&iconHolder->transform(), ALL[i], 0, 90, 0, camera, TW, TH);
    if (ALL[i] == HANDS) {
      EXPECT_EQ(icon, nullptr) << "nothing to draw";
      continue;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_LE(icon->width(), TW);
    EXPECT_GT(icon->width() * icon->height(), 200);
    // Centred in its tile over a checker, so that the alpha shows.
    engine::Texture2D tile(TW, TH);
    for (int y = 0; y < TH; ++y)
      for (int x = 0; x < TW; ++x) {
        const uint8_t g = ((x / 8 + y / 8) % 2) ? 200 : 150;
        engine::Color32 c{g, g, g, 255};
        // A 100 pixel wide icon in the 240 pixel tile starts at x = (240 - 100) / 2 = 70. Left of
        // that ix is negative, and the checker stays as it is.
        const int ix = x - (TW - icon->width()) / 2, iy = y - (TH - icon->height()) / 2;
        if (ix >= 0 && iy >= 0 && ix < icon->width() && iy < icon->height()) {
          const engine::Color32 p = icon->GetPixel(ix, iy);
          // Blends by the icon's alpha: 255 gives a, 0 gives b, and a = 255 over b = 150 at alpha
          // 128 gives (32640 + 19050) / 255 = 202. The operands are promoted to int, so the
          // products do not overflow.
          auto mix = [&](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>((a * p.a + b * (255 - p.a)) / 255);
          };
          c = {mix(p.r, g), mix(p.g, g), mix(p.b, g), 255};
        }
        tile.SetPixel(x, y, c);
      }
    Paste(sheet, tile, 1, i, count);
    EXPECT_EQ(iconHolder->transform().childCount(), 0) << "the capture gives the weapon back";
  }
  sheet.SavePNG(std::filesystem::path(VE_BINARY_DIR) / "weapons_tpv_and_icons.png");
}
