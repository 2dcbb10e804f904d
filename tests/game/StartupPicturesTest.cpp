#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "tests/game/GameFixture.h"
#include "ui/panels/PanelProgress.h"

namespace {

constexpr int W = 640, H = 360;

// How much neighbouring pixels differ, on average: a blurred picture has far less of it.
double Detail(const engine::Texture2D& picture) {
  double sum = 0.0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 1; x < picture.width(); ++x) {
      const engine::Color32 a = picture.GetPixel(x, y), b = picture.GetPixel(x - 1, y);
      sum += std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b));
    }
  return sum / double(picture.width() * picture.height());
}

}  // namespace

// The start-up drawn by the OpenGL device off screen: the loading screen, then the lobby with and
// without its blur. The pictures are saved in the build folder.
class StartupPictures : public GameTest {
 protected:
  void SetUp() override {
    static engine::Window* window =
        engine::Window::Open("startup", 64, 64, true).release();  // for the process
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = engine::CreateGLDevice(*window);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3";
    GameTest::SetUp();
  }
  std::optional<engine::Texture2D> Shot(const char* name) {
    std::optional<engine::Texture2D> picture = engine::SceneRenderer::RenderToTexture(W, H);
    if (!picture) return std::nullopt;
    std::vector<engine::Color32> opaque(picture->pixels().begin(), picture->pixels().end());
    for (engine::Color32& pixel : opaque) pixel.a = 255;  // as the screen shows it
    picture->SetPixels(opaque);
    const std::filesystem::path file = std::filesystem::path(VE_BINARY_DIR) / name;
    EXPECT_TRUE(picture->SavePNG(file));
    std::printf("startup picture: %s\n", file.string().c_str());
    return picture;
  }
};

TEST_F(StartupPictures, LoadingScreenThenTheLobbyBlurredAndSharp) {
  engine::Screen::SetSize(W, H);
  Install();
  ASSERT_TRUE(RunUntil([] {
    PanelProgress* progress = PanelsManager::GetUIPanel<PanelProgress>();
    return progress && progress->progress() >= 0.15f;
  }));
  std::optional<engine::Texture2D> loading = Shot("startup_progress.png");
  ASSERT_TRUE(loading);

  ASSERT_TRUE(RunUntil([] { return BaseLobby::current() != nullptr; }));
  RunSeconds(0.6f);
  std::optional<engine::Texture2D> blurred = Shot("startup_lobby_blur.png");
  EXPECT_EQ(device->LastFrameStats().blurs, 1);
  BaseLobby::blurEffectEnabled(false);
  std::optional<engine::Texture2D> sharp = Shot("startup_lobby_sharp.png");
  ASSERT_TRUE(blurred && sharp);
  EXPECT_EQ(device->LastFrameStats().blurs, 0);
  EXPECT_GT(Detail(*sharp), 2.0 * Detail(*blurred)) << "the blur smooths the picture";
  // The same view: the average colour barely moves.
  auto mean = [](const engine::Texture2D& p) {
    double sum = 0.0;
    for (const engine::Color32& c : p.pixels()) sum += c.r + c.g + c.b;
    return sum / double(p.pixels().size());
  };
  EXPECT_NEAR(mean(*sharp), mean(*blurred), 0.1 * mean(*sharp));
}
