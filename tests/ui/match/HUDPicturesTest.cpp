// The head-up display drawn by the OpenGL device off screen over the built-in hall, on the 768-unit
// virtual screen of a 1024 x 768 display: the touch controls with the feed, the feed's history, the scope,
// and the damage feedback. The pictures are saved in the build folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "blocks/BlocksCatalogue.h"
#include "engine/core/Routine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"
#include "engine/tasks/Dispatcher.h"
#include "engine/ui/UIRenderer.h"
#include "frame/input/InputsManager.h"
#include "players/LocalPlayerHooks.h"
#include "tests/ui/match/HudFixture.h"
#include "ui/match/HUDCrosshair.h"
#include "ui/match/HUDDamage.h"
#include "ui/match/HUDIndicator.h"
#include "ui/match/HUDMessages.h"
#include "ui/match/MsgMediaSprite.h"
#include "ui/match/MsgMediaText.h"
#include "ui/match/MsgMediaTexture.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/MapData.h"
#include "world/MapsManager.h"
#include "world/RendererInstance.h"

using hudtest::HudFixture;

namespace {

constexpr int W = 1024, H = 768;

class HUDPictures : public HudFixture {
 protected:
  void SetUp() override {
    static engine::Window* window = engine::Window::Open("hud", 64, 64, true).release();  // for the process
    if (window == nullptr) GTEST_SKIP() << "no OpenGL context";
    device = engine::CreateGLDevice(*window);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3";
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    HudFixture::SetUp();
    engine::SceneRenderer::Init(device.get());
    ui = std::make_unique<engine::UIRenderer>(*device);
    overlay = engine::SceneRenderer::AddOverlay(
        [this](engine::GraphicsDevice&, int width, int height) { ui->Draw(width, height); });
    engine::RenderSettings::Reset();
    InputsManager::Reset();
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    LocalPlayerHooks::Reset();
    engine::Dispatcher::Start(2);
    auto* renderers = engine::SceneObject::Create("Renderers");
    ObjectsPool<RendererInstance>::instance().Create(&renderers->transform(), 256, 256);
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
  }
  void TearDown() override {
    if (!device) return;
    MapsManager::activated = nullptr;
    HudFixture::TearDown();
    MapsManager::Reset();
    engine::Dispatcher::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    BlocksManager::Reset();
    BlocksCatalogue::Reset();
    LocalPlayerHooks::Reset();
    InputsManager::Reset();
    engine::SceneRenderer::RemoveOverlay(overlay);
    ui.reset();
    engine::SceneRenderer::Shutdown();
  }

  // The built-in map shown and the local player standing on its spawn; false when it cannot be built.
  bool StandOn(const std::string& name) {
    bool ready = false;
    runner->StartRoutine([](engine::Transform* persistent, bool* done) -> engine::Routine {
      co_await MapsManager::InitMapsManager(persistent);
      *done = true;
    }(&engine::SceneObject::Create("MapsRoot")->transform(), &ready));
    for (int i = 0; i < 600 && !ready; ++i) Step(1.f / 60.f);
    if (!ready) return false;
    std::optional<MapBuildResult> built;
    runner->StartRoutine(MapsManager::BuildGameMap(name, nullptr, [&](MapBuildResult r) { built = r; }));
    for (int i = 0; i < 3000 && !built; ++i) Step(1.f / 60.f);
    if (built != MapBuildResult::Built) return false;
    MapData* map = MapsManager::GetGameMapData(name);
    MapsManager::ShowChunkRenderers(map);
    MapsManager::activated = map;
    auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->intensity = 0.8f;
    local = MakeLocalPlayer("Me");
    local->position(map->spawnPosition + glm::vec3(0.5f, 0.0f, 0.5f));
    local->_lastPosition = local->position();
    for (int i = 0; i < 10; ++i) Frame();
    return true;
  }
  void Frame() {
    Step(1.f / 30.f);
    local->UpdatePlayer();
    local->LateUpdatePlayer();
  }
  // The frame as the player's cameras and the interface draw it, saved in the build folder.
  void Shot(const std::string& name) {
    std::optional<engine::Texture2D> picture = engine::SceneRenderer::RenderToTexture(W, H);
    ASSERT_TRUE(picture);
    std::vector<engine::Color32> opaque(picture->pixels().begin(), picture->pixels().end());
    for (engine::Color32& pixel : opaque) pixel.a = 255;  // as the screen shows it
    picture->SetPixels(opaque);
    const std::filesystem::path file = std::filesystem::path(VE_BINARY_DIR) / name;
    EXPECT_TRUE(picture->SavePNG(file));
    std::printf("hud picture: %s\n", file.string().c_str());
    last = std::move(picture);
  }
  // The picture's colour at a point of the virtual screen.
  engine::Color32 At(glm::vec2 point) const {
    const glm::vec2 pixel = Pixel(point);
    return last->GetPixel(int(pixel.x), int(pixel.y));
  }

  std::unique_ptr<engine::GraphicsDevice> device;
  std::unique_ptr<engine::UIRenderer> ui;
  int overlay = -1;
  ProjectLocalPlayer* local = nullptr;
  std::optional<engine::Texture2D> last;
};

void FillFeed(HUDMessages* messages) {
  messages->AddSystemMessage("[FFFF55]Player <Alice> joined the game.[-]");
  messages->AddChatMessage("Bob [FF0000]the red", "anyone for [b]Dust[/b]? [-]");
  messages->AddMediaMessage(
      {std::make_shared<MsgMediaText>("[FF5555]Carol[-]"), std::make_shared<MsgMediaSprite>("HeadShot"),
       std::make_shared<MsgMediaText>("[55FFFF]Dave[-]")},
      MsgFilter::System);
  messages->AddChatMessage("Alice", "gg, ready when you are");
  messages->AddSystemMessage("[55FF55]Teammate[-] [55FF55]Erin[-] [FFFF55]takes the flag![-]");
}

TEST_F(HUDPictures, TheDisplayWithTheTouchControlsAndTheFeedInTheHall) {
  ASSERT_TRUE(StandOn("Hall"));
  ShowHud();
  FillFeed(HUDMessages::instance);
  WeaponCrosshair::category = CrosshairCategory::DynamicStyle1;
  WeaponCrosshair::spread = 24.f;
  Frame();
  Shot("hud_hall_controls_feed.png");
  // The header sits left of the corner the hall status leaves free.
  EXPECT_FLOAT_EQ(HUDMessages::instance->header()->transform()->localPosition().x, -300.f);
  // The feed's first row darkens the view under it; the picture is not blank.
  const engine::Color32 row = At({-300.f, 284.f - 23.f});
  EXPECT_GT(int(row.r) + row.g + row.b, 0);
}

// On a match map the control strip moves right, leaving only the header buttons' corner; a kill line
// carries the killing weapon's flat icon.
TEST_F(HUDPictures, TheDisplayDuringAMatch) {
  ASSERT_TRUE(StandOn("Dust"));
  ShowHud();
  EXPECT_FLOAT_EQ(HUDMessages::instance->header()->transform()->localPosition().x, -200.f);
  std::optional<engine::Texture2D> icon = engine::Texture2D::Load(std::filesystem::path(VE_TEST_DATA_DIR) /
                                                                  "Weapons" / "Icons" / "7004_flat.png");
  ASSERT_TRUE(icon);
  HUDMessages* messages = HUDMessages::instance;
  messages->AddSystemMessage("[FFFF55]Player <Alice> joined the game.[-]");
  messages->AddMediaMessage(
      {std::make_shared<MsgMediaText>("[FF5555]Carol[-]"),
       std::make_shared<MsgMediaTexture>(std::make_shared<engine::Texture2D>(*icon)),
       std::make_shared<MsgMediaSprite>("HeadShot"), std::make_shared<MsgMediaText>("[55FFFF]Dave[-]")},
      MsgFilter::System);
  messages->AddChatMessage("Dave", "nice shot");
  WeaponCrosshair::category = CrosshairCategory::Simple;
  Frame();
  Shot("hud_match_feed.png");
}

TEST_F(HUDPictures, TheFeedsHistoryPage) {
  ASSERT_TRUE(StandOn("Hall"));
  ShowHud();
  for (int i = 1; i <= 14; ++i)
    HUDMessages::instance->AddSystemMessage("[FFFF55]Line " + std::to_string(i) + " of the history[-]");
  FillFeed(HUDMessages::instance);
  HUDMessages::instance->OnButtonMore();
  Frame();
  Shot("hud_feed_history.png");
}

TEST_F(HUDPictures, TheScopeWithItsMasks) {
  ASSERT_TRUE(StandOn("Hall"));
  ShowHud();
  WeaponCrosshair::scopeSprite = "Scope";
  WeaponCrosshair::category = CrosshairCategory::None;
  Frame();
  Shot("hud_scope.png");
  // Black outside the scope's circle, the view inside it.
  const engine::Color32 corner = At({-VEConfiguration::ScreenWidthF() / 2.f + 40.f, 0.f});
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 10);
  const engine::Color32 inside = At({100.f, 100.f});
  EXPECT_GT(int(inside.r) + inside.g + inside.b, 30);
}

TEST_F(HUDPictures, DamageArrowsSplashAndKillIcons) {
  ASSERT_TRUE(StandOn("Hall"));
  ShowHud();
  const glm::vec3 at = local->position();
  HUDDamage::instance->ShowDamage(at + local->right() * 5.f, true, false);
  HUDDamage::instance->ShowDamage(at - local->forward() * 5.f, false, false);
  HUDIndicator::instance->ShowIndicators({"IconHeadShot", "IconRevenge"});
  WeaponCrosshair::category = CrosshairCategory::Reloading;
  WeaponCrosshair::reloadingProgress = 0.62f;
  for (int i = 0; i < 8; ++i) Frame();  // the icons grown, the splash half faded
  Shot("hud_damage_indicators.png");
}

}  // namespace
