/*
 * Checks how a player takes a pooled character as its avatar and drives it. SetUp fills the static
 * hooks of PlayerBase before it creates a player, because AvatarPlayer takes its avatar inside
 * InitVEComponent. The tests act on the player and read the effect on the character's motor or
 * skin colour, stepping the engine where time has to pass.
 */
#include <glm/geometric.hpp>
#include <vector>

#include "players/PlayerProject.h"
#include "tests/weapons/MobsFixture.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobPlayerAvatar.h"

namespace {

class AvatarPlayer : public PlayerProject {
 public:
  void InitVEComponent() override {
    PlayerProject::InitVEComponent();
    TakeAvatar();
  }
  void OnPlayerUpdated() override { PlayerProject::OnPlayerUpdated(); }
};

class MobPlayerAvatarTest : public MobsTest {
 protected:
  void SetUp() override {
    MobsTest::SetUp();
    PlayerBase::takeAvatar = [](PlayerBase& p) { return MobPlayerAvatar::Take(p); };
    PlayerBase::spawnBlood = [this](const glm::vec3& at, const glm::vec3& dir) {
      blood.push_back({at, dir});
    };
    player = engine::SceneObject::Create("P")->AddComponent<AvatarPlayer>();
    player->InitVEComponent();
    player->CleanVEComponent();
  }
  void TearDown() override {
    // The hooks are static and the blood one captures this fixture, so they must be emptied before
    // the fixture is destroyed.
    PlayerBase::takeAvatar = {};
    PlayerBase::spawnBlood = {};
    MobsTest::TearDown();
  }
  // The unchecked downcast holds because the takeAvatar hook set in SetUp returns what
  // MobPlayerAvatar::Take gives.
  MobPlayer* mob() const { return static_cast<MobPlayerAvatar*>(player->_mainMob)->mob(); }

  AvatarPlayer* player = nullptr;
  std::vector<std::pair<glm::vec3, glm::vec3>> blood;
};

TEST_F(MobPlayerAvatarTest, APlayerGetsItsOwnPooledCharacterUnderIt) {
  ASSERT_NE(player->_mainMob, nullptr);
  EXPECT_EQ(mob()->transform()->parent(), player->transform());
  EXPECT_TRUE(player->_mainMob->avatarActive());
  auto* other = engine::SceneObject::Create("Q")->AddComponent<AvatarPlayer>();
  other->InitVEComponent();
  EXPECT_NE(static_cast<MobPlayerAvatar*>(other->_mainMob)->mob(), mob());
  // The chain's pose reaches the motor.
  player->_isSneaking = true;
  player->_velocity = 2.f;
  engine.Step(0.02f);
  player->UpdatePlayer();
  EXPECT_TRUE(mob()->motor->isSneaking);
  EXPECT_FLOAT_EQ(mob()->motor->animSpeed, 0.055f);
}

TEST_F(MobPlayerAvatarTest, AHitFlashesTheSkinRedAndBackAndSpillsBlood) {
  player->OnReceiveAttack(nullptr, false, 10.f, {1, 2, 3}, {0, 0, 1});
  ASSERT_EQ(blood.size(), 1u);
  EXPECT_EQ(blood[0].first, glm::vec3(1, 2, 3));
  EXPECT_EQ(blood[0].second, glm::vec3(0, 0, 1));
  EXPECT_EQ(mob()->skinColor(), glm::vec4(1.f));
  // Red stays at 1 while green falls, so the lowest green seen tells how red the skin became.
  // Fifteen steps of 0.02 s cover 0.3 s, enough for the whole flash.
  float reddest = 1.f;
  for (int i = 0; i < 15; ++i) {
    engine.Step(0.02f);
    reddest = std::min(reddest, mob()->skinColor().g);
    EXPECT_FLOAT_EQ(mob()->skinColor().r, 1.f);
  }
  EXPECT_LT(reddest, 0.2f) << "it went red";
  EXPECT_EQ(mob()->skinColor(), glm::vec4(1.f)) << "and ended white";
  // A second hit mid-flash starts again from white.
  player->OnReceiveAttack(nullptr, false, 10.f, {}, {0, 0, 1});
  // One step puts the second hit inside the first flash. No step follows that hit, so the white
  // read below was set by the hit itself.
  engine.Step(0.02f);
  player->OnReceiveAttack(nullptr, false, 10.f, {}, {0, 0, 1});
  EXPECT_EQ(mob()->skinColor(), glm::vec4(1.f));
}

}  // namespace
