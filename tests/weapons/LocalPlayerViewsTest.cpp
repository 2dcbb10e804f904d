// The local player's three views drawn on the built-in hall, with a real avatar from the character pool
// seen through the interface the player chain uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "players/PlayerLookArround.h"
#include "tests/authoring/DrawnMapsFixture.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "world/Block.h"
#include "world/MapData.h"
#include "world/WireFrameDrawer.h"

namespace {

constexpr int W = 480, H = 320;

// A pooled box-model player as the player chain sees its avatar.
class MobAvatar : public IPlayerAvatar {
 public:
  explicit MobAvatar(MobPlayer* mob) : _mob(mob) {}

  bool avatarActive() const override { return _mob->active(); }
  bool TestIntersectedWithRay(const engine::Ray& ray) const override {
    return _mob->TestIntersectedWithRay(ray);
  }
  bool TestIntersectedWithSegments(const engine::Segment& s) const override {
    return _mob->TestIntersectedWithSegments(s);
  }
  bool FindIntersectedWithSegments(const engine::Segment& s, glm::vec3& hitPos, bool& isHead) const override {
    return _mob->FindIntersectedWithSegments(s, hitPos, isHead);
  }
  void SetEquipedWeapon(int weaponId) override { _mob->SetEquipedWeapon(weaponId); }
  void SetMotorFlags(bool isSneaking, bool isDashing) override {
    _mob->motor->isSneaking = isSneaking;
    _mob->motor->isDashing = isDashing;
  }
  bool isTowarding() const override { return _mob->motor->isTowarding; }
  float animationSpeed() const override { return _mob->motor->animSpeed; }
  void animationSpeed(float value) override { _mob->motor->animSpeed = value; }
  void UpdateMotor() override { _mob->motor->UpdateMotor(engine::Time::deltaTime()); }
  void SetWeaponPose(bool isAiming, int heldItemRight) override {
    _mob->motor->isAiming = isAiming;
    _mob->motor->heldItemRight = float(heldItemRight);
  }
  void LookAtDirection(const glm::vec2& head) override { _mob->lookAtDirection(head.x, head.y); }
  glm::vec3 avatarForward() const override { return _mob->forward(); }
  void avatarForward(const glm::vec3& value) override { _mob->forward(value); }
  glm::vec3 avatarRight() const override { return _mob->right(); }
  void FlashHit() override {}
  engine::Transform* avatarTransform() const override { return *_mob; }

 private:
  MobPlayer* _mob;
};

class LocalPlayerViews : public DrawnMapsFixture {
 protected:
  void SetUp() override {
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    DrawnMapsFixture::SetUp();
    engine::RenderSettings::Reset();
    InputsManager::Reset();
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    LocalPlayerHooks::Reset();
    persistent = engine::SceneObject::Create("Persistent");
    MobsManager::InitMobsManager(&persistent->transform());
  }
  void TearDown() override {
    LocalPlayerHooks::Reset();
    PlayerBase::takeAvatar = {};
    MapsManager::activated = nullptr;
    MobsManager::Reset();
    MobSkinsManager::Reset();
    InputsManager::Reset();
    DrawnMapsFixture::TearDown();
  }
  void Frame() {
    engine.Step(1.0f / 50.0f);
    player->UpdatePlayer();
    player->LateUpdatePlayer();
  }
  // The frame as the player's cameras draw it; false without a device that draws.
  bool Save(const std::string& file, engine::Color32* centre = nullptr) {
    const auto picture = engine::SceneRenderer::RenderToTexture(W, H);
    if (!picture) return false;
    std::filesystem::create_directories(std::filesystem::path(VE_BINARY_DIR) / "players");
    EXPECT_TRUE(picture->SavePNG(std::filesystem::path(VE_BINARY_DIR) / "players" / file));
    if (centre != nullptr) *centre = picture->GetPixel(W / 2, H / 2);
    outlinePixels = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const engine::Color32 c = picture->GetPixel(x, y);
        outlinePixels += c.r + c.g + c.b == 0;  // the outline is drawn in pure black
      }
    return true;
  }
  int outlinePixels = 0;

  engine::SceneObject* persistent = nullptr;
  LocalPlayer* player = nullptr;
  MobAvatar* avatar = nullptr;  // the player owns it
};

class ViewedPlayer : public LocalPlayer {};

}  // namespace

TEST_F(LocalPlayerViews, FirstPersonAndBothThirdPersonViewsInTheHall) {
  ASSERT_TRUE(StartRegistry());
  ASSERT_EQ(BuildThroughRegistry("Hall"), MapBuildResult::Built);
  MapData* map = MapsManager::GetGameMapData("Hall");
  MapsManager::ShowChunkRenderers(map);
  MapsManager::activated = map;
  // The scene's sun for the avatar's lit faces (the world effects make it in the game).
  auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
  sun->transform()->SetEulerAngles({50, 30, 0});
  sun->intensity = 0.8f;

  PlayerBase::takeAvatar = [this](PlayerBase&) -> std::unique_ptr<IPlayerAvatar> {
    auto made = std::make_unique<MobAvatar>(MobsManager::Get<MobPlayer>());
    avatar = made.get();
    return made;
  };
  player = engine::SceneObject::Create("LocalPlayer")->AddComponent<ViewedPlayer>();
  player->InitVEComponent();
  player->CleanVEComponent();
  ASSERT_NE(player->_mainMob, nullptr);
  EXPECT_EQ(avatar->avatarTransform()->parent(), player->_tpvContainer);
  player->nickName = "Local";
  player->OnLocalPlayerBecomeActivated();
  player->position(map->spawnPosition + glm::vec3(0.5f, 0.0f, 0.5f));
  player->_lastPosition = player->position();
  // Look along the hall toward the fountain, a little down so that the floor under the eyes is outlined.
  InputsManager::SetAxisValue("RotateY", -35.0f * 60.0f / (70.0f * 0.5f * 0.5f));
  Frame();
  InputsManager::SetAxisValue("RotateY", 0.0f);
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_TRUE(player->_isOnGround);
  EXPECT_EQ(WireFrameDrawer::gWireFrameDrawer->vertexes().size(), 8u);
  EXPECT_FALSE(player->_tpvContainer->sceneObject()->activeInHierarchy());  // the own avatar is hidden

  engine::Color32 firstCentre{}, backCentre{}, frontCentre{};
  if (!Save("local_first_person.png", &firstCentre)) GTEST_SKIP() << "no device that draws";
  EXPECT_GT(outlinePixels, 100);
  player->SwitchAngleOfView();
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(Save("local_from_back.png", &backCentre));
  EXPECT_GT(outlinePixels, 0);  // the outline ahead of the avatar, seen from farther away
  player->SwitchAngleOfView();
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(Save("local_from_front.png", &frontCentre));
  // Behind and in front of the head the avatar stands in the middle of the picture, not the floor.
  EXPECT_NE(backCentre, firstCentre);
  EXPECT_NE(frontCentre, firstCentre);
}
