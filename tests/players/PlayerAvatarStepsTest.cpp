/*
 * Runs a player through frames and hits with a fake avatar hooked into it. The fake counts looks,
 * motor updates and flashes and stores its forward vector, so a test reads the player's effect on
 * its body from those values. The fixture hooks the avatar in after the base has created the
 * player.
 */
#include "tests/players/PlayerChainFixture.h"

namespace {

class FakeAvatar : public IPlayerAvatar {
 public:
  glm::vec3 fwd{0, 0, 1};
  float speed = 0.0f;
  int looks = 0, motorUpdates = 0, flashes = 0;
  bool avatarActive() const override { return true; }
  bool TestIntersectedWithRay(const engine::Ray&) const override { return false; }
  bool TestIntersectedWithSegments(const engine::Segment&) const override { return false; }
  bool FindIntersectedWithSegments(const engine::Segment&, glm::vec3&, bool&) const override { return false; }
  void SetEquipedWeapon(int) override {}
  void SetMotorFlags(bool, bool) override {}
  bool isTowarding() const override { return true; }
  float animationSpeed() const override { return speed; }
  void animationSpeed(float value) override { speed = value; }
  void UpdateMotor() override { ++motorUpdates; }
  void SetWeaponPose(bool, int) override {}
  void LookAtDirection(const glm::vec2&) override { ++looks; }
  glm::vec3 avatarForward() const override { return fwd; }
  void avatarForward(const glm::vec3& value) override { fwd = value; }
  glm::vec3 avatarRight() const override { return {1, 0, 0}; }
  void FlashHit() override { ++flashes; }
};

class PlayerAvatarStepsTest : public PlayerChainTest {
 protected:
  void SetUp() override {
    PlayerChainTest::SetUp();
    player->_mainMob = &avatar;
  }
  // The avatar belongs to this derived fixture and is destroyed before the base's engine, so the
  // player must drop its pointer first.
  void TearDown() override { player->_mainMob = nullptr; }
  FakeAvatar avatar;
};

TEST_F(PlayerAvatarStepsTest, TheDeadKeepTheirPoseUpdatesButNoLook) {
  player->_velocity = 2.0f;
  Frame({0, 0, 0}, true);
  EXPECT_GT(avatar.looks, 0);
  EXPECT_EQ(avatar.motorUpdates, 1);
  player->isDead(true);
  const int looks = avatar.looks;
  Frame({0, 0, 0}, true);
  EXPECT_EQ(avatar.looks, looks);
  EXPECT_EQ(avatar.motorUpdates, 2);
}

TEST_F(PlayerAvatarStepsTest, AHitLeansTheBodyTowardTheAttacker) {
  struct Case {
    glm::vec3 hitDir;
    bool leansForward;
  };
  // A hit direction against the forward vector lowers forward.y, and one along it raises forward.y
  // by the same amount.
  const Case cases[] = {{{0, 0, -1}, true}, {{0, 0, 1}, false}};
  for (const Case& c : cases) {
    // Each hit changes the forward vector, so it is set back before the next one.
    avatar.fwd = {0, 0, 1};
    player->OnReceiveAttack(nullptr, false, 10.0f, {0, 1, 0}, c.hitDir);
    EXPECT_NEAR(avatar.fwd.y, c.leansForward ? -0.2079f : 0.2079f, 1e-3f);
  }
  player->isDead(true);
  avatar.fwd = {0, 0, 1};
  player->OnReceiveAttack(nullptr, false, 10.0f, {0, 1, 0}, {0, 0, -1});
  EXPECT_EQ(avatar.fwd, glm::vec3(0, 0, 1));
  // Two hits alive and one dead make three flashes: a dead body still flashes but no longer leans.
  EXPECT_EQ(avatar.flashes, 3);
}

}  // namespace
