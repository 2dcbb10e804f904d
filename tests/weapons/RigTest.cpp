/*
 * Checks the character rig on a bare probe: box meshes and their texture regions, the conversion
 * of angles and pivots, and the motor's easing, swing and death. MakeProbe builds a character
 * whose overrides merely count calls, so a test can set motor fields, run UpdateMotor by hand and
 * compare the numbers without any real pose in the way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/weapons/MobsFixture.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobZombie.h"

namespace {

// A bare character with one part per test, so the rig is seen without any pose.
class MobProbe : public MobBaseMoveable {
 public:
  MobRenderer* part = nullptr;
  int poses = 0, boxUpdates = 0;
  void setRotationAngles(float, float, float, float, float, float) override { ++poses; }
  void UpdateCollisionBoxes() override { ++boxUpdates; }

 protected:
  void DoCreateMobRenderers() override { part = NewPart(0, 0); }
};

class Rig : public MobsTest {
 protected:
  // Set in the constructor because SetUp reads the flag. The tests build their own probe and need
  // no pools.
  Rig() { initPools = false; }
  MobProbe* MakeProbe() {
    auto* probe = TransformEx::CreateChild<MobProbe>(&persistent->transform(), "Probe");
    probe->meta = &meta;
    probe->InitVEComponent();
    return probe;
  }
  MobMeta meta{"Probe", &MobMeta::Make<MobProbe>, 64, 64};
};

}  // namespace

TEST_F(Rig, InflatedBoxGrowsButKeepsTheTextureRegionsOfTheBareBox) {
  MobProbe* probe = MakeProbe();
  RendererInstance* bare = probe->part->addBox(-4, -8, -4, 8, 8, 8, 0.0f);
  RendererInstance* inflated = probe->part->addBox(-4, -8, -4, 8, 8, 8, 0.5f);
  const auto& v = inflated->mesh()->vertices;
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // In model units the box spans y from -8 to 0. The mesh turns that over to 0..8, and 0.5 more on
  // each side gives -0.5..8.5.
  EXPECT_EQ(lo, glm::vec3(-4.5f, -0.5f, -4.5f));
  EXPECT_EQ(hi, glm::vec3(4.5f, 8.5f, 4.5f));
  EXPECT_EQ(bare->mesh()->uv, inflated->mesh()->uv);
  // The front face (+z, built first) takes columns 24..32 and rows 8..16 of the 64 x 64 skin.
  const auto& uv = bare->mesh()->uv;
  // The braced list makes minmax return a pair of values; given two temporaries directly it would
  // return dangling references.
  auto [uMin, uMax] = std::minmax({uv[0].x, uv[1].x, uv[2].x, uv[3].x});
  auto [vMin, vMax] = std::minmax({uv[0].y, uv[1].y, uv[2].y, uv[3].y});
  EXPECT_FLOAT_EQ(uMin, 24.f / 64.f);
  EXPECT_FLOAT_EQ(uMax, 32.f / 64.f);
  // Texture v counts from the bottom while skin rows count from the top, so rows 8..16 become
  // 0.75..0.875.
  EXPECT_FLOAT_EQ(vMin, 1.f - 16.f / 64.f);
  EXPECT_FLOAT_EQ(vMax, 1.f - 8.f / 64.f);
}

TEST_F(Rig, AnglesAndPivotsFlipTheAxesThatModelUnitsTurnUpsideDown) {
  MobProbe* probe = MakeProbe();
  MobRenderer& part = *probe->part;
  part.rotateAngleX(0.5f);
  // Angles go in as radians and are kept in degrees: 0.5 becomes 28.64789, negated about x but not
  // about y.
  EXPECT_NEAR(part._rotateAngleDeg.x, -28.64789f, 1e-4f);
  part.rotateAngleX(0.0f);
  part.rotateAngleY(0.5f);
  EXPECT_NEAR(part._rotateAngleDeg.y, 28.64789f, 1e-4f);
  EXPECT_NEAR(part.container->localEuler().y, 28.64789f, 1e-3f);
  part.setRotationPoint(0, 12, 0);
  EXPECT_FLOAT_EQ(part.container->localPosition().y, -12.f);
  EXPECT_FLOAT_EQ(part.rotationPointY(), 12.f);
  // The root is turned half round and scaled down: 12 model units are 0.75 world units.
  EXPECT_NEAR(part.container->position().y, -0.75f, 1e-5f);
}

TEST_F(Rig, WalkAmountEasesAtPointTwoPerSecondAndLimbAmountSettles) {
  MobProbe* probe = MakeProbe();
  MobMotor& motor = *probe->motor;
  motor.animSpeed = 0.055f;
  motor.UpdateMotor(0.1f);
  // One update of 0.1 s at 0.2 per second moves the amount by 0.02. The third update would reach
  // 0.06, so it stops at the target 0.055 instead.
  EXPECT_NEAR(motor._curAnimSpeed, 0.02f, 1e-6f);
  for (int i = 0; i < 10; ++i) motor.UpdateMotor(0.1f);
  EXPECT_FLOAT_EQ(motor._curAnimSpeed, 0.055f);
  EXPECT_NEAR(motor._fieldR, 0.22f, 1e-6f);
  motor.animSpeed = 0.5f;
  for (int i = 0; i < 40; ++i) motor.UpdateMotor(0.1f);
  // At 0.055 the limb amount settled at 0.22, four times as much; at 0.5 it stops at 1, not 2.
  EXPECT_FLOAT_EQ(motor._fieldR, 1.0f);
  motor.animSpeed = 0.0f;
  for (int i = 0; i < 40; ++i) motor.UpdateMotor(0.1f);
  EXPECT_FLOAT_EQ(motor._curAnimSpeed, 0.0f);
}

TEST_F(Rig, AttackRestartsTheSwingOnlyInItsLastStep) {
  MobProbe* probe = MakeProbe();
  MobMotor& motor = *probe->motor;
  for (int step = 0; step < 20; ++step) {
    // Clearing the flag lets the next attack start a fresh swing, whatever the previous round left
    // running.
    motor._isSwinging = false;
    motor.isAttacking(true);  // starts a swing at -1
    // From -1, step + 1 updates bring the counter to step; for step 0 that is a single update.
    for (int i = 0; i <= step; ++i) motor.UpdateMotor(0.02f);
    ASSERT_EQ(motor._swingProgressInt, step);
    motor.isAttacking(true);
    EXPECT_EQ(motor._swingProgressInt, step == 19 ? -1 : step) << "at step " << step;
  }
  // A swing left alone shows its 20 steps, whatever the frame time, and ends on the next update.
  motor._isSwinging = false;
  motor.isAttacking(true);
  for (int i = 0; i < 20; ++i) motor.UpdateMotor(0.5f);
  // Twenty updates take the counter from -1 to 19, and 19 / 20 is 0.95.
  EXPECT_FLOAT_EQ(motor.swingProgress, 0.95f);
  motor.UpdateMotor(0.5f);
  EXPECT_FALSE(motor._isSwinging);
  EXPECT_EQ(motor.swingProgress, 0.f);
}

TEST_F(Rig, DeadCharacterKeepsItsPoseButRefreshesItsHitBoxes) {
  MobProbe* probe = MakeProbe();
  probe->motor->UpdateMotor(0.02f);
  probe->motor->isDead = true;
  probe->motor->UpdateMotor(0.02f);
  probe->motor->UpdateMotor(0.02f);
  // The pose count comes from the one update before death, while the boxes were refreshed in all
  // three.
  EXPECT_EQ(probe->poses, 1);
  EXPECT_EQ(probe->boxUpdates, 3);
}
