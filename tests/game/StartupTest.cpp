/*
 * Runs the game's start-up on the test fixture and checks what it leaves behind, from the first
 * loading step to a player moving in a map. The first test calls Install and steps the start-up
 * itself, so it can sample the progress screen on the way; the other two call StartUp and begin
 * from the finished lobby. Results are read from state shared by the whole program: the panels,
 * the maps, the renderer pool and the current lobby. Since scene objects are replaced while maps
 * and pools stay, the checks compare addresses and sizes taken before and after a step.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "engine/ui/Tween.h"
#include "frame/VEConfiguration.h"
#include "game/ProjectLobby.h"
#include "tests/game/GameFixture.h"
#include "ui/match/PanelHUD.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelProgress.h"
#include "world/MapData.h"

namespace {

// Scans only the direct children of the persistent root and returns the first with that name. A
// missing root and a missing child both give null.
engine::Transform* PersistentChild(const char* name) {
  engine::SceneObject* root = BaseSplash::persistentRoot();
  if (root == nullptr) return nullptr;
  for (int i = 0; i < root->transform().childCount(); ++i)
    if (root->transform().GetChild(i)->sceneObject()->name() == name) return root->transform().GetChild(i);
  return nullptr;
}

}  // namespace

TEST_F(GameTest, StartUpShowsItsProgressInOrderAndFillsThePoolsFirst) {
  engine::Transform* simpleBullets = nullptr;
  engine::Transform* projectiles = nullptr;
  size_t renderersWhenBulletsFilled = 0;
  BaseSplash::fillBulletPools = [&](engine::Transform* simple, engine::Transform* projectile) {
    simpleBullets = simple;
    projectiles = projectile;
    // The size is read at the moment of the call, so the later check compares the pool as it was
    // when the bullets were filled, not after the maps were built.
    renderersWhenBulletsFilled = ObjectsPool<RendererInstance>::instance().cache().size();
  };
  Install();
  std::vector<float> shown;
  float alphaAtFirstStep = -1.f;
  // The condition doubles as a sampler: each poll notes the progress if it differs from the last
  // noted value, and the wait ends once a lobby exists.
  ASSERT_TRUE(RunUntil([&] {
    if (PanelProgress* progress = PanelsManager::GetUIPanel<PanelProgress>();
        progress && progress->isShown()) {
      if (shown.empty() || shown.back() != progress->progress()) {
        // Overwritten as long as the last noted value is 0, so it ends as the alpha at the first
        // step above 0. With 0, 0.1, 0.15 it is taken at 0 and at 0.1, then kept.
        if (shown.empty() || shown.back() == 0.f) alphaAtFirstStep = progress->alpha();
        shown.push_back(progress->progress());
      }
    }
    return BaseLobby::current() != nullptr;
  }));
  // 0 while the screen fades in, then the three steps, then the two map builds.
  shown.erase(std::remove(shown.begin(), shown.end(), 0.f), shown.end());
  // Fatal on failure, because the next lines index the first three entries.
  ASSERT_GE(shown.size(), 5u);
  EXPECT_FLOAT_EQ(shown[0], 0.1f);
  EXPECT_FLOAT_EQ(shown[1], 0.15f);
  EXPECT_FLOAT_EQ(shown[2], 0.2f);
  EXPECT_FLOAT_EQ(alphaAtFirstStep, 1.f) << "the services start once the loading screen is fully in";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_FLOAT_EQ(shown.back(), 1.f);
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](float p) { return std::abs(p - 0.6f) < 1e-5f; }))
      << "the lobby's build ends at 0.6";
  for (float p : shown) EXPECT_TRUE(p <= 0.2f || (p >= 0.2f && p <= 1.f));

  // The pools and their containers under the persistent root, before any map took renderers.
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Lobby");
  // Two null pointers would compare equal in the next check, so the child's existence is
  // established first.
  ASSERT_NE(PersistentChild("Renderers"), nullptr);
  EXPECT_EQ(ObjectsPool<RendererInstance>::instance().container, PersistentChild("Renderers"));
  EXPECT_EQ(renderersWhenBulletsFilled, size_t(BaseSplash::RENDERERS_POOL));
  EXPECT_EQ(ObjectsPool<RendererInstance>::instance().deltaSize(), BaseSplash::RENDERERS_STEP);
  EXPECT_EQ(simpleBullets, PersistentChild("SimpleBullets"));
  EXPECT_EQ(projectiles, PersistentChild("ProjectileBullets"));
  // Both maps stay built; no other is.
  EXPECT_NE(MapsManager::GetGameMapData(MapsManager::LOBBY_MAP), nullptr);
  EXPECT_NE(MapsManager::GetGameMapData(MapsManager::HALL_MAP), nullptr);
  EXPECT_EQ(MapsManager::GetGameMapData("Dust"), nullptr);
}

TEST_F(GameTest, RealStartUpLeavesNoHookUnsetAndDrivesAPlayerPlacedInAMap) {
  StartUp();
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // names of the unset hooks.
  EXPECT_EQ(GameComposition::UnsetHooks(), std::vector<std::string>{});

  bool entered = false;
  BaseLobby::current()->StartRoutine(GameStartup::DoEnterMap("Dust", &entered));
  ASSERT_TRUE(RunUntil([&] { return entered; }, 30 * 60));
  PlayerProject* local = PlayersManager::localPlayer;
  ASSERT_NE(local, nullptr);
  EXPECT_TRUE(local->active());
  EXPECT_EQ(MapsManager::activated, MapsManager::GetGameMapData("Dust"));
  EXPECT_EQ(engine::Camera::main(), local->sceneObject()->GetComponentInChildren<engine::Camera>());

  // The shared steps run in every frame: moved between frames, the box (update) and the last position
  // (late update) follow at once.
  for (int i = 0; i < 10; ++i) {
    local->position(local->position() + glm::vec3(0.25f, 0.f, 0.f));
    Frame();
    // Read after the frame, so that whatever the frame itself does to the position is part of the
    // expected values.
    const glm::vec3 at = local->position();
    ASSERT_FLOAT_EQ(local->boundingBox.min.x, at.x - 0.5f) << "frame " << i;
    ASSERT_FLOAT_EQ(local->boundingBox.max.y, at.y + 1.8f) << "frame " << i;
    ASSERT_EQ(local->_lastPosition, at) << "frame " << i;
  }

  // A fall that began before a placement never hurts after it.
  int hurt = 0;
  local->onFallWithDamage = [&](float) { ++hurt; };
  // The state of a fall from 40 units up is written by hand. Placing the player where it already
  // stands changes no position, so only the placement's effect on the fall state can keep the
  // landing set afterwards from counting as that drop.
  local->_isOnGround = false;
  local->_isFalling = true;
  local->_highestHeight = local->position().y + 40.f;
  local->PlaceAt(local->position());
  local->_isOnGround = true;
  Frame();
  EXPECT_EQ(hurt, 0);
}

TEST_F(GameTest, EnteringTheLobbyAgainBuildsNothingAndMakesANewCameraLightAndDrift) {
  StartUp();
  BaseLobby* first = BaseLobby::current();
  engine::Camera* firstCamera = first->c;
  // Held by value, because it is asked again after the scene load has replaced the lobby it came
  // from.
  const engine::Tween firstDrift = static_cast<ProjectLobby*>(first)->drift();
  EXPECT_TRUE(firstDrift.IsRunning());
  MapData* lobbyMap = MapsManager::GetGameMapData(MapsManager::LOBBY_MAP);
  const size_t renderers = ObjectsPool<RendererInstance>::instance().cache().size();

  // The camera's pose, light and drift: there in 5 s and back in 10 s.
  auto check = [](BaseLobby* lobby) {
    EXPECT_FLOAT_EQ(lobby->c->fieldOfView, ProjectLobby::FIELD_OF_VIEW);
    EXPECT_FLOAT_EQ(lobby->c->depth, -2.f);
    const glm::vec3 euler = lobby->ct->eulerAngles();
    // Euler angles may come back as 356 instead of -4; the remainder by 360 folds both to -4.
    EXPECT_NEAR(std::remainder(euler.x, 360.f), -4.f, 1e-3f);
    // A fatal assertion in here leaves only the lambda, and the test itself goes on.
    ASSERT_EQ(lobby->ct->childCount(), 1);
    auto* light = lobby->ct->GetChild(0)->sceneObject()->GetComponent<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(lobby->ct->GetChild(0)->sceneObject()->name(), "Light");
    EXPECT_FLOAT_EQ(light->intensity, ProjectLobby::LIGHT_INTENSITY);
    // The mask has a single bit set, so the light is limited to that one layer.
    EXPECT_EQ(light->cullingMask, 1u << VEConfiguration::LayerSkyBox);
    EXPECT_NE(lobby->ct->sceneObject()->GetComponent<engine::LensFlareLayer>(), nullptr);
    ASSERT_NE(lobby->_blurEffect, nullptr);
    EXPECT_FALSE(lobby->_blurEffect->enabled()) << "the lobby screen turns the blur off";
  };
  check(first);

  ASSERT_NE(PanelsManager::GetUIPanel("PanelLobby"), nullptr) << "the start-up registers the lobby screen";
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelLobby")->isShown());
  engine::SceneManager::LoadScene("Lobby");
  Frame();
  Frame();
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelLobby")->isShown()) << "the lobby screen, by name";
  BaseLobby* second = BaseLobby::current();
  ASSERT_NE(second, nullptr);
  // From here on the first lobby and its camera serve only as addresses to compare with and are
  // not dereferenced.
  EXPECT_NE(second, first);
  EXPECT_NE(second->c, firstCamera);
  EXPECT_FALSE(firstDrift.IsRunning()) << "the old drift ended with its camera";
  EXPECT_TRUE(static_cast<ProjectLobby*>(second)->drift().IsRunning());
  check(second);
  EXPECT_EQ(MapsManager::GetGameMapData(MapsManager::LOBBY_MAP), lobbyMap);
  EXPECT_EQ(MapsManager::activated, lobbyMap);
  EXPECT_EQ(ObjectsPool<RendererInstance>::instance().cache().size(), renderers) << "nothing was built";

  // One drift time takes x from its start to 0.5 further, the next brings it back. The 0.02 leaves
  // room for a drift that did not begin exactly here, while z, which should not move, gets a much
  // tighter bound.
  const float startX = ProjectLobby::CAMERA_POSITION.x;
  RunSeconds(ProjectLobby::DRIFT_TIME);
  EXPECT_NEAR(second->ct->position().x, startX + 0.5f, 0.02f);
  RunSeconds(ProjectLobby::DRIFT_TIME);
  EXPECT_NEAR(second->ct->position().x, startX, 0.02f);
  EXPECT_NEAR(second->ct->position().z, ProjectLobby::CAMERA_POSITION.z, 1e-4f);
}
