/*
 * Draws four characters side by side into an offscreen picture and checks that something visible
 * appears where each should stand. The fixture opens a hidden window and starts the renderer on
 * it; the test poses the characters, adds a light and a camera, renders once and counts the pixels
 * that differ from the black background. It is skipped on machines without an OpenGL context.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "tests/weapons/MobsFixture.h"
#include "weapons/MobBanner.h"
#include "weapons/MobCape.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobZombie.h"

namespace {

constexpr int W = 640, H = 320;

class AvatarRendering : public MobsTest {
 protected:
  void SetUp() override {
    // The window is static and released from its smart pointer, so it is opened once and stays for
    // the life of the process, while the device is made anew for each test. A failed open is
    // remembered too.
    static engine::Window* window = engine::Window::Open("avatars", W, H, true).release();
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = engine::CreateGLDevice(*window);
    ASSERT_TRUE(device);
    engine::SceneRenderer::Init(device.get());
    engine::RenderSettings::Reset();
    MobsTest::SetUp();
  }
  void TearDown() override {
    // The renderer holds a raw pointer to the device, so it is shut down while the device member
    // is still alive.
    engine::SceneRenderer::Shutdown();
    MobsTest::TearDown();
  }
  std::unique_ptr<engine::GraphicsDevice> device;
};

// Looks at columns x0 up to but not including x1 over the full height. The second quarter of the
// 640 wide picture is passed as 160 and 320 and covers columns 160 to 319.
int CountNotBlack(const engine::Texture2D& picture, int x0, int x1) {
  int count = 0;
  for (int y = 0; y < H; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 c = picture.GetPixel(x, y);
      // The channels are added as int, so bright colours cannot wrap round to 0.
      if (c.r + c.g + c.b > 0) ++count;
    }
  return count;
}

}  // namespace

TEST_F(AvatarRendering, AvatarsWithSkinsCapeAndBannerAreDrawn) {
  engine::SceneObject* stage = engine::SceneObject::Create("Stage");
  auto place = [&](MobBase* mob, float x, float yaw) {
    mob->position({x, 0, 0});
    mob->euler({0, yaw, 0});
  };
  MobPlayer* boy = MobsManager::Get<MobPlayer>(&stage->transform());
  place(boy, -4.5f, 160);
  boy->motor->animSpeed = 0.2f;
  MobPlayer* girl = MobsManager::Get<MobPlayer>(&stage->transform());
  girl->skinTexture(MobSkinsManager::GetSkinFromLocal("Player", "AGirl")->skin);
  girl->SetEquipedCape("a1");
  girl->SetEquipedBanner("team");
  place(girl, -1.5f, 200);  // its back, with cape and banner, toward the camera
  MobZombie* zombie = MobsManager::Get<MobZombie>(&stage->transform());
  place(zombie, 1.5f, -30);
  MobBanner* flag = MobsManager::Get<MobBanner>(&stage->transform());
  flag->skinTexture(MobSkinsManager::GetSkinFromLocal("Banner", "enemy")->skin);
  place(flag, 4.5f, 20);
  boy->lookAtDirection(15, 190);
  // Eight steps of 0.05 s advance the animations by 0.4 s, so the characters are drawn in a pose
  // reached by the motor. The banner is not advanced.
  for (int i = 0; i < 8; ++i) {
    boy->motor->UpdateMotor(0.05f);
    girl->motor->UpdateMotor(0.05f);
    zombie->motor->UpdateMotor(0.05f);
  }

  engine::SceneObject* sun = engine::SceneObject::Create("Sun");
  sun->transform().SetForward({0.4f, -0.8f, -0.5f});
  sun->AddComponent<engine::Light>()->intensity = 0.8f;
  engine::SceneObject* eye = engine::SceneObject::Create("Eye");
  eye->transform().SetPosition({0, 1.4f, 5.2f});
  eye->transform().SetForward({0, -0.12f, -1});
  engine::Camera* camera = eye->AddComponent<engine::Camera>();
  camera->clearFlags = engine::ClearFlags::SolidColor;
  // The pixel count relies on this: any other background would make empty quarters count as drawn.
  camera->backgroundColor = {0, 0, 0, 1};

  const auto picture = engine::SceneRenderer::RenderToTexture(W, H);
  ASSERT_TRUE(picture.has_value());
  // Saved before the counts are checked, so the picture is there to look at when they fail.
  picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "avatars.png");
  // The camera looks along -z, so +x is on the left; each character stands in the middle of its quarter.
  for (int quarter = 0; quarter < 4; ++quarter)
    EXPECT_GT(CountNotBlack(*picture, quarter * W / 4, (quarter + 1) * W / 4), 400) << "quarter " << quarter;
}
