/*
 * Checks the box-model avatar without drawing it: which body parts show for a skin, where the hit
 * boxes lie, how the motor poses the limbs, and how cape, banner and look direction are applied.
 * Most tests take an avatar from the pool, change its inputs, run the motor once and read the
 * resulting transforms or hit results. The motor update matters, since poses and hit boxes are
 * refreshed there and not when a position or flag is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/weapons/MobsFixture.h"
#include "weapons/MobBanner.h"
#include "weapons/MobCape.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobZombie.h"

namespace {

class Avatar : public MobsTest {
 protected:
  // The single motor step leaves the avatar posed with current hit boxes. Tests that need the
  // untouched pose take it from the manager directly.
  MobPlayer* Take() {
    MobPlayer* player = MobsManager::Get<MobPlayer>(&persistent->transform());
    player->motor->UpdateMotor(0.02f);
    return player;
  }
};

}  // namespace

TEST_F(Avatar, SkinSizeChoosesThePartSet) {
  struct Case {
    int width, height;
    bool square;
  };
  MobPlayer* player = Take();
  // The doubled sizes show that the proportions decide and not the pixel count: 128x64 uses the
  // same set as 64x32.
  for (const Case c : {Case{64, 64, true}, Case{64, 32, false}, Case{128, 128, true}, Case{128, 64, false}}) {
    player->skinTexture(MobSkin::CreateBlankTexture(c.width, c.height));
    for (MobRenderer* part : player->squareSet())
      EXPECT_EQ(part->isVisible(), c.square) << c.width << "x" << c.height;
    for (MobRenderer* part : player->smallSet())
      EXPECT_EQ(part->isVisible(), !c.square) << c.width << "x" << c.height;
  }
  player->skinTexture(nullptr);
  EXPECT_TRUE(player->bipedHead->isVisible()) << "no image shows the 64x32 set";
  EXPECT_FALSE(player->bipedHead64->isVisible());
}

TEST_F(Avatar, FirstHitBoxInListOrderDecidesNotTheNearest) {
  // The avatar stands at the origin facing +z: head y 1.5..2, body y 0.75..1.5, right arm x 0.25..0.5.
  struct Case {
    const char* what;
    glm::vec3 start, end;
    bool hit, headShot;
    glm::vec3 point;
  };
  // In the first case the segment starts inside the body, yet the head's lower face at y 1.5 is
  // reported, as the head comes before the body in the list. In the third it enters the right arm
  // at x 0.5 first, but the answer is the body's face at x 0.25.
  const Case cases[] = {
      {"up through body, then head", {0, 0.9f, 0}, {0, 3, 0}, true, true, {0, 1.5f, 0}},
      {"down through head, then body", {0, 3, 0}, {0, 0.9f, 0}, true, true, {0, 2, 0}},
      {"across right arm, then body", {2, 1.1f, 0}, {-2, 1.1f, 0}, true, false, {0.25f, 1.1f, 0}},
      {"right arm only", {0.3f, 1.1f, -2}, {0.3f, 1.1f, 2}, true, false, {0.3f, 1.1f, -0.125f}},
      {"over the head", {-2, 2.3f, 0}, {2, 2.3f, 0}, false, false, {0, 0, 0}},
  };
  MobPlayer* player = Take();
  for (const Case& c : cases) {
    // Both outputs start with wrong values, so the miss case passes only if the call itself resets
    // them to zero and false.
    glm::vec3 point(9.f);
    bool headShot = true;
    EXPECT_EQ(player->FindIntersectedWithSegments({c.start, c.end}, point, headShot), c.hit) << c.what;
    EXPECT_EQ(player->TestIntersectedWithSegments({c.start, c.end}), c.hit) << c.what;
    EXPECT_EQ(headShot, c.headShot) << c.what;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(point[axis], c.point[axis], 0.04f) << c.what << " axis " << axis;
  }
  EXPECT_TRUE(player->TestIntersectedWithRay(engine::Ray({0, 1.7f, -5}, {0, 0, 1})));
}

TEST_F(Avatar, ArmHitBoxOffsetIsMeasuredInWorldTermsAndAppliedAlongTheArm) {
  // Unposed: the right arm's pivot is at x = 5/16 (the root is turned), its box 1/16 further out, but the
  // offset taken along the world axes lands the hit box 1/16 on the body side of the pivot.
  MobPlayer* player = MobsManager::Get<MobPlayer>(&persistent->transform());
  // Refreshes the boxes without the motor, which would pose the arms and move the values checked
  // below.
  player->UpdateCollisionBoxes();
  auto* rightArm = player->_collisionBoxes[2];
  auto* leftArm = player->_collisionBoxes[3];
  EXPECT_NEAR(rightArm->container->position().x, 0.3125f, 1e-5f);
  // In numbers: 5/16 - 1/16 = 0.25, where an offset following the turned arm would give 0.375.
  EXPECT_NEAR(rightArm->box.center.x, 0.25f, 1e-5f);
  EXPECT_NEAR(leftArm->box.center.x, -0.25f, 1e-5f);
  EXPECT_NEAR(rightArm->box.halfExtents.x, 0.125f, 1e-5f);
  EXPECT_NEAR(player->_collisionBoxes[0]->box.center.y, 1.75f, 1e-5f)
      << "the head is centred on its pivot in x";
}

TEST_F(Avatar, HitBoxesFollowTheAvatarWhenItMovesAndTurns) {
  MobPlayer* player = Take();
  player->position({10, 0, 0});
  player->euler({0, 90, 0});
  // Moving and turning alone would leave the hit boxes at the origin; this step carries them
  // along.
  player->motor->UpdateMotor(0.02f);
  glm::vec3 point;
  bool headShot = false;
  // This segment starts where the head was before the move, so a hit would mean that stale boxes
  // were used.
  EXPECT_FALSE(player->FindIntersectedWithSegments({{0, 1.7f, 0}, {0, 1.7f, 5}}, point, headShot));
  EXPECT_TRUE(player->FindIntersectedWithSegments({{10, 1.7f, -3}, {10, 1.7f, 3}}, point, headShot));
  EXPECT_TRUE(headShot);
  // The head is 0.5 wide and centred on z 0, so a segment coming from z -3 enters it at -0.25.
  EXPECT_NEAR(point.z, -0.25f, 1e-3f);
}

// Sneaking lowers the root by 0.19, from 1.5 to 1.31. The two part sets are posed differently: the
// head pivot moves to 1 in the small set and stays at 0 in the square one.
TEST_F(Avatar, SneakingLowersTheRootAndTheSmallSetHeadOnly) {
  MobPlayer* player = Take();
  EXPECT_NEAR(player->_root->localPosition().y, 1.5f, 1e-6f);
  player->motor->isSneaking = true;
  player->motor->UpdateMotor(0.02f);
  EXPECT_NEAR(player->_root->localPosition().y, 1.31f, 1e-6f);
  EXPECT_FLOAT_EQ(player->bipedHead->rotationPointY(), 1.f);
  EXPECT_FLOAT_EQ(player->bipedHead64->rotationPointY(), 0.f);
  EXPECT_FLOAT_EQ(player->bipedRightLeg->rotationPointY(), 9.f);
}

TEST_F(Avatar, NoSwingPutsTheArmPivotsBackAtTheShoulders) {
  MobPlayer* player = Take();
  EXPECT_EQ(player->motor->onGround, 0.f);
  EXPECT_FLOAT_EQ(player->bipedBody->rotateAngleY(), 0.f);
  // Pivots are in skin pixels, 16 to a unit, so 5 is the 0.3125 seen in world terms in the arm hit
  // box test.
  EXPECT_FLOAT_EQ(player->bipedRightArm->rotationPointX(), -5.f);
  EXPECT_FLOAT_EQ(player->bipedLeftArm->rotationPointX(), 5.f);
  EXPECT_FLOAT_EQ(player->bipedRightArm->rotationPointZ(), 0.f);
  // The square set and the weapon mount copy the right arm.
  EXPECT_EQ(player->bipedRightArm2->container->localPosition(),
            player->bipedRightArm->container->localPosition());
  EXPECT_EQ(player->_weaponsDummy->localRotation(), player->bipedRightArm->container->localRotation());
}

TEST_F(Avatar, CapeAndBannerShowOnlyWithANameAndFallBackToTheDefaultSkin) {
  MobPlayer* player = Take();
  EXPECT_FALSE(player->_mobCape->bipedCloak->isVisible()) << "a reset hides the cape";
  EXPECT_FALSE(player->_mobBanner->bannerSlate->isVisible());

  player->SetEquipedCape("a2");
  EXPECT_TRUE(player->_mobCape->bipedCloak->isVisible());
  const auto a2 = MobSkinsManager::GetSkinFromLocal("Cape", "a2");
  // Must hold before the skin is dereferenced below.
  ASSERT_TRUE(a2);
  EXPECT_EQ(player->_mobCape->skinTexture(), a2->skin);
  player->SetEquipedCape("");
  EXPECT_FALSE(player->_mobCape->bipedCloak->isVisible());
  EXPECT_EQ(player->_mobCape->skinTexture(), a2->skin) << "an empty name leaves the image";
  // Unlike the empty name, which only hides the cape, an unknown name does replace the image.
  player->SetEquipedCape("no such cape");
  EXPECT_EQ(player->_mobCape->skinTexture(), MobSkinsManager::GetDefaultSkin("Cape")->skin);

  player->SetEquipedBanner("enemy");
  EXPECT_TRUE(player->_mobBanner->bannerTop->isVisible());
  EXPECT_EQ(player->_mobBanner->skinTexture(), MobSkinsManager::GetSkinFromLocal("Banner", "enemy")->skin);
}

// The look yaw of 90 is absolute and is not added to the avatar's own 40. The face then points
// along +x with cos 20 = 0.94 of its length, so the container's forward has x -0.94; adding the
// yaws to 130 would give about -0.72.
TEST_F(Avatar, HeadsFollowTheLookInWorldTermsAndResetClearsThem) {
  MobPlayer* player = Take();
  player->euler({0, 40, 0});
  player->lookAtDirection(20, 90);
  const glm::vec3 forward = player->bipedHead64->container->forward();
  // The head's boxes face the root's -z, so the face looks along the head container's back.
  EXPECT_NEAR(forward.x, -std::cos(glm::radians(20.f)), 1e-4f);
  MobsManager::Release(player);
  // The avatar goes back to its pool and is not destroyed, so its head can still be read after the
  // release.
  EXPECT_EQ(player->bipedHead->container->localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(Avatar, ZombieReachesForwardAndAimingRaisesThePlayersArmsWithTheLook) {
  auto* zombie = MobsManager::Get<MobZombie>(&persistent->transform());
  zombie->motor->UpdateMotor(0.02f);
  // Straight forward, plus the idle sway of at most 0.05.
  EXPECT_NEAR(zombie->bipedRightArm->rotateAngleX(), -1.5707964f, 0.051f);
  EXPECT_NEAR(zombie->bipedLeftArm->rotateAngleX(), -1.5707964f, 0.051f);
  EXPECT_NEAR(zombie->bipedRightArm->rotateAngleY(), -0.1f, 1e-6f);

  MobPlayer* player = Take();
  player->motor->isAiming = true;
  // Set before the motor runs, because the aiming pose takes its pitch from the look.
  player->lookAtDirection(30, 0);
  player->motor->UpdateMotor(0.02f);
  // A pitch of 30 degrees leaves 90 - 30 = 60, so the arm angle is about -1.047; the tolerance
  // leaves room for the idle sway.
  EXPECT_NEAR(player->bipedRightArm->rotateAngleX(), -(1.5707964f - 30 * 0.017453292f), 0.101f);
  EXPECT_FLOAT_EQ(player->bipedLeftArm->rotateAngleY(), 0.5f);
}
