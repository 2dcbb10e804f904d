#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISprite.h"
#include "players/PlayerHud.h"
#include "tests/game/GameFixture.h"
#include "ui/match/HUDGame.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPreview.h"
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
  std::optional<engine::Texture2D> Shot(const char* name, int width = W, int height = H) {
    std::optional<engine::Texture2D> picture = engine::SceneRenderer::RenderToTexture(width, height);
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
  // The lobby screen turns the blur off; the screens opened from it turn it on.
  BaseLobby::blurEffectEnabled(true);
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

// A proxy on a built-in map, seen from the local player: its avatar, and its name tag measured with the
// real font over its head.
TEST_F(StartupPictures, AProxyWithItsNameTagOnAMap) {
  engine::Screen::SetSize(W, H);
  StartUp();
  bool entered = false;
  BaseLobby::current()->StartRoutine(GameStartup::DoEnterMap("Dust", &entered));
  ASSERT_TRUE(RunUntil([&] { return entered; }, 30 * 60));
  PlayerProject* local = PlayersManager::localPlayer;

  NetworkPlayerData data;
  data.nickName = "Bob [FF0000]the red";
  PlayersManager::OnPlayerConnected("p2", data);
  ASSERT_EQ(PlayersManager::remotePlayers.size(), 1u);
  PlayerProject* proxy = PlayersManager::remotePlayers[0].second;
  ASSERT_NE(proxy->_mainMob, nullptr) << "the proxy took its avatar";
  proxy->PlaceAt(local->position() + local->forward() * 4.f);
  proxy->forward(-local->forward());
  proxy->_headDirection = glm::vec2(0.f, 180.f);  // looking back at the local player
  RunSeconds(0.2f);

  PlayerHud* tag = proxy->_hud;
  ASSERT_TRUE(tag->group()->sceneObject()->activeInHierarchy()) << "the tag is on the screen";
  const float printed = engine::LayoutText(*PanelResources::fontDynamicRegular(), tag->_label.text,
                                           [] {
                                             engine::TextStyle style;
                                             style.fontSize = PlayerHud::FONT_SIZE;
                                             style.markup = true;
                                             return style;
                                           }())
                            .size.x;
  EXPECT_FLOAT_EQ(tag->_label.size.x, std::min(printed, PlayerHud::MAX_LABEL_WIDTH));
  EXPECT_EQ(tag->backgroundSprite()->width(), int(std::lround(tag->_label.size.x)) + 20);
  EXPECT_GT(tag->group()->localPosition().y, 0.f) << "above the middle of the view";
  Shot("startup_proxy_name_tag.png");
}

// The first frames of the lobby's 3D view, without the interface (the start-up's white cover is the
// interface's): nothing is drawn before the camera and the materials are ready, so no frame is the map
// plain white or the map clipped into part of the screen.
TEST_F(StartupPictures, TheLobbysFirstFramesHaveNoWhiteFlash) {
  engine::Screen::SetSize(W, H);
  engine::SceneRenderer::RemoveOverlay(overlay);
  overlay = -1;
  Install();
  // Up to the step in which the lobby scene loads; its first frame is the first one checked.
  bool loaded = false;
  for (int i = 0; i < 30 * 120 && !loaded; ++i) {
    engine::Dispatcher::Pump();
    engine_->Step(FRAME);
    loaded = engine::SceneManager::activeSceneName() == "Lobby";
    if (!loaded) engine::SceneRenderer::RenderFrame(W, H);
  }
  ASSERT_TRUE(loaded);
  const std::filesystem::path dir = std::filesystem::path(VE_BINARY_DIR) / "lobby_first_frames";
  std::filesystem::create_directories(dir);
  std::optional<glm::dvec3> previousMean;
  int drawn = 0;
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    if (frame > 0) {
      engine::Dispatcher::Pump();
      engine_->Step(FRAME);
    }
    std::optional<engine::Texture2D> picture = engine::SceneRenderer::RenderToTexture(W, H);
    ASSERT_TRUE(picture);
    std::vector<engine::Color32> opaque(picture->pixels().begin(), picture->pixels().end());
    int white = 0, black = 0;
    glm::dvec3 mean(0.0);
    for (engine::Color32& c : opaque) {
      white += c.r > 245 && c.g > 245 && c.b > 245;
      black += c.r + c.g + c.b < 8;
      mean += glm::dvec3(c.r, c.g, c.b) / double(W * H);
      c.a = 255;
    }
    picture->SetPixels(opaque);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%02d.png", frame);
    picture->SavePNG(dir / name);
    EXPECT_LT(white, W * H / 20) << "a white frame";
    // Before the lobby camera exists nothing is drawn at all; once it does it clears to the sky, so black
    // is what was left undrawn (a view clipped to a rectangle).
    if (black == W * H) {
      EXPECT_EQ(drawn, 0) << "nothing drawn after the view was";
      continue;
    }
    ++drawn;
    EXPECT_LT(black, W * H / 50) << "part of the view left undrawn";
    // The drift moves the view a little per frame; a flash or a jump changes the whole picture.
    if (previousMean) {
      EXPECT_LT(glm::length(mean - *previousMean), 12.0) << "a sudden change of the whole view";
    }
    previousMean = mean;
  }
  EXPECT_GE(drawn, 38) << "the view is drawn from the lobby's second frame on";
}

// Every front-end screen of the real start-up over the lobby scene: the lobby map and sky behind the
// screens (not black), and the avatar previews drawn in their cameras. While the lobby screen shows, the
// local player stands just below the preview's camera.
TEST_F(StartupPictures, EveryFrontEndScreenOverTheLobbyScene) {
  engine::Screen::SetSize(W, H);
  StartUp();
  PanelLobby* lobby = PanelsManager::GetUIPanel<PanelLobby>();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(lobby->sceneObject()->activeInHierarchy());
  ASSERT_NE(lobby->preview()->cameraTransform, nullptr);
  RunSeconds(0.2f);
  const glm::vec3 below = lobby->preview()->cameraTransform->position() -
                          glm::vec3(0.f, PanelLobby::LOCAL_PLAYER_BELOW_CAMERA, 0.f);
  EXPECT_LT(glm::distance(PlayersManager::localPlayer->position(), below), 1e-3f);

  for (const char* name : {"PanelLobby", "PanelEULA", "PanelServers", "PanelRooms", "PanelCreate",
                           "PanelProfile", "PanelSettings", "PanelControls", "PanelTexturePacks",
                           "PanelSignIn", "PanelSignUp", "PanelPrivacyPolicy", "PanelFilter"}) {
    SCOPED_TRACE(name);
    PanelsManager::HideAllUIPanels();
    ASSERT_NE(PanelsManager::ShowUIPanel(name), nullptr);
    RunSeconds(0.5f);
    std::optional<engine::Texture2D> picture = Shot((std::string("lobby_screen_") + name + ".png").c_str());
    ASSERT_TRUE(picture);
    // The lobby's own colours show through somewhere: no screen is drawn over a black world.
    int lit = 0;
    for (const engine::Color32& c : picture->pixels()) lit += (c.r + c.g + c.b) > 90;
    EXPECT_GT(lit, int(picture->pixels().size() / 10)) << "the lobby scene shows behind the screen";
  }
}

// The real head-up display of the start-up over a built-in map in each mode, with its touch controls:
// the match status outside the hall, the weapon shortcuts except in knife mode.
TEST_F(StartupPictures, TheHeadUpDisplayInEachModeOverAMap) {
  engine::Screen::SetSize(1024, 768);
  StartUp();
  bool entered = false;
  BaseLobby::current()->StartRoutine(GameStartup::DoEnterMap("Dust", &entered));
  ASSERT_TRUE(RunUntil([&] { return entered; }, 30 * 60));
  PlayerProject* local = PlayersManager::localPlayer;
  local->teamId(1);
  local->status = PlayerStatus::Playing;
  const struct {
    GameMode mode;
    const char* file;
    bool shortcuts;
  } cases[] = {{GameMode::Team, "hud_mode_team.png", true},
               {GameMode::Flag, "hud_mode_flag.png", true},
               {GameMode::Knife, "hud_mode_knife.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    NetworkRoomData room;
    room.id = "r1";
    room.name = "Pictures";
    room.map = "Dust";
    room.mode = c.mode;
    NetworkRoom::room = room;
    PanelsManager::HideAllUIPanels();
    ASSERT_NE(PanelsManager::ShowUIPanel("PanelHUD"), nullptr);
    RunSeconds(0.5f);
    ASSERT_NE(HUDGame::instance, nullptr);
    ASSERT_NE(HUDShortcuts::instance, nullptr);
    EXPECT_TRUE(HUDGame::instance->isVisible()) << "the match status shows off the hall";
    EXPECT_EQ(HUDShortcuts::instance->isVisible(), c.shortcuts);
    ASSERT_TRUE(Shot(c.file, 1024, 768));
  }
  NetworkRoom::room.reset();
}
