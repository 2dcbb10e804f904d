/*
 * Fires weapons through the shared weapon fixture and checks what a shot leaves behind: muzzle
 * flashes, pooled shells and casings, recoil and crosshair spread. Each test equips a weapon,
 * steps frames with the attack button set through InputsManager, and then reads the state of the
 * controller, the player and the effect managers directly. The counting helpers go through the
 * manager singletons, so they need the fixture's SetUp to have run. Press steps one frame itself,
 * so the first frame of an effect has already passed when it returns.
 */
#include <gtest/gtest.h>

#include "players/PlayerLookArround.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

// Looks at direct children only; an active object deeper in the tree is not counted.
int ActiveChildren(engine::Transform* t) {
  int n = 0;
  for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->sceneObject()->activeSelf() ? 1 : 0;
  return n;
}

size_t Flashes() {
  size_t n = 0;
  for (const MuzzleMeta& m : MuzzlesManager::_instance->muzzleMetas)
    for (const auto& list : m._instances) n += list.size();
  return n;
}

size_t Shells() {
  size_t n = 0;
  for (const ShellMeta& m : CasingsManager::_instance->shellMetas) n += m._instances.size();
  return n;
}

}  // namespace

TEST_F(WeaponTest, AFlashShowsForTwoFramesAndReleasingFreesOnlyFlashes) {
  Equip(PISTOL);
  engine::Transform* gun = controller->bulletsSpawn;
  ASSERT_NE(gun, nullptr);
  engine::Transform* own = TransformEx::CreateChild(gun, "Sight glint");  // a child that is no flash
  // Taken after the glint is added, so the glint belongs to the baseline and losing it would give
  // before - 1.
  const int before = gun->childCount();
  Press("AttackButton");
  EXPECT_EQ(gun->childCount(), before + 1) << "the flash hangs under the gun point";
  // Shot after this frame's step, as the harness runs the weapon: shown in this frame and the next.
  Frame();
  EXPECT_EQ(gun->childCount(), before + 1) << "still shown in the second frame";
  Frame();
  EXPECT_EQ(gun->childCount(), before) << "gone after two frames";
  // Two flashes under the gun point and the gun point's own child: cleaning frees the flashes only.
  MuzzlesManager::SpawnMuzzle(MuzzleCategory::Pistols, gun);
  MuzzlesManager::SpawnMuzzle(MuzzleCategory::Pistols, gun);
  controller->CleanVEComponent();
  EXPECT_EQ(gun->childCount(), before);
  // The count alone could not tell a kept glint from a kept flash, so the glint's parent is
  // checked as well.
  EXPECT_EQ(own->parent(), gun);
  // A family without variants, found first for its category, picks nothing.
  auto& metas = MuzzlesManager::_instance->muzzleMetas;
  metas.insert(metas.begin(), MuzzleMeta{MuzzleCategory::Heavies, 6, 2, {}, nullptr, {}});
  EXPECT_EQ(MuzzlesManager::SpawnMuzzle(MuzzleCategory::Heavies, gun), nullptr);
}

// The pools are measured after 150 frames of fire and again after 600. A pool that made a new
// object per shot instead of reusing a finished one would be larger at the second reading.
TEST_F(WeaponTest, LongFireLeavesEveryPoolAtItsSteadySize) {
  Equip(SMG);
  size_t simple = 0, flashes = 0, shells = 0, casings = 0;
  for (int second = 0; second < 12; ++second) {
    WeaponsLoadout::slot().clipsLeft = 99;  // never runs dry: reloads come and go
    InputsManager::SetButtonValue("AttackButton", true);
    Frames(50);
    if (second == 2) {
      simple = ObjectsPool<BulletSimple>::instance().cache().size();
      flashes = Flashes();
      shells = Shells();
      casings = CasingsManager::_instance->simpleCasingMeta._instances.size();
    }
  }
  InputsManager::SetButtonValue("AttackButton", false);
  EXPECT_EQ(ObjectsPool<BulletSimple>::instance().cache().size(), simple);
  EXPECT_EQ(Flashes(), flashes);
  EXPECT_EQ(Shells(), shells);
  EXPECT_EQ(CasingsManager::_instance->simpleCasingMeta._instances.size(), casings);
  // With the button up, these frames let bullets, casings and flashes run out, so the checks below
  // see idle pools.
  Frames(60);
  EXPECT_EQ(Busy<BulletSimple>(), 0);
  for (const SimpleCasing* c : CasingsManager::_instance->simpleCasingMeta._instances)
    EXPECT_FALSE(c->active());
  EXPECT_EQ(ActiveChildren(controller->bulletsSpawn), 0);
  // Every shell model is back in its family, switched off under the manager.
  for (const ShellMeta& m : CasingsManager::_instance->shellMetas)
    for (engine::Transform* s : m._instances) {
      EXPECT_FALSE(s->sceneObject()->activeSelf());
      EXPECT_EQ(s->parent(), CasingsManager::_instance->transform());
    }
}

TEST_F(WeaponTest, KicksMoveTheLookOrTheRecoilNode) {
  struct Case {
    const char* what;
    KickBackMode mode;
    float kbtime;
  };
  const Case cases[] = {
      {"look offsets", KickBackMode::KB_Auto, 0.1f},
      {"instant tilt", KickBackMode::KB_Semi, 0.1f},
      {"eased tilt", KickBackMode::KB_ADW, 0.1f},
      {"eased tilt of no duration", KickBackMode::KB_ADW, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cast edits the manager's own record in place. Values set by one case are still there in
    // the next, so each case sets all the kick fields it depends on, and does so before Equip.
    auto& kb = const_cast<WeaponMeta*>(WeaponsManager::Get(PISTOL))->kickbackSettings;
    kb.kickBackMode = c.mode;
    kb.kbtime = c.kbtime;
    kb.kickBackAmountY = kb.kickAmount = kb.kbamount = 3.0f;
    Equip(PISTOL);
    // Equip has just run 30 frames, so the node and the look offset are cleared after it; what is
    // measured below then comes from the single shot.
    player->kbTransform->SetLocalRotation(glm::quat(1, 0, 0, 0));
    player->_lookPitch->offsetY = 0;
    Press("AttackButton");
    if (c.mode == KickBackMode::KB_Auto) {
      EXPECT_GT(player->_lookPitch->kickTime, 0.0f);
      EXPECT_GE(player->_lookPitch->offsetY, 0.0f);
    } else {
      const glm::vec3 e = player->kbTransform->localEulerAngles();
      // An angle given in 0..360 shows a 3 degree upward tilt as 357; 357 - 360 = -3 can be
      // compared with the limit.
      const float pitch = e.x > 180 ? e.x - 360 : e.x;
      EXPECT_LT(pitch, -0.5f) << "the recoil node tips up";
      // Minus infinity would pass the comparison above, and a tilt divided by a zero kbtime could
      // produce it.
      EXPECT_TRUE(std::isfinite(pitch));
    }
    EXPECT_FLOAT_EQ(player->kbReturnSpeed, kb.returnSpeed);
    Frames(40);
  }
}

TEST_F(WeaponTest, DynamicSpreadGrowsWithShotsAndRecoversToItsFloor) {
  Equip(RIFLE);
  const AccuracySettings& acc = Record(RIFLE).accuracySettings;
  // The rest relies on the rifle having a dynamic crosshair, so a changed catalogue stops the test
  // here.
  ASSERT_EQ(acc.category, CrosshairCategory::DynamicStyle1);
  Frame();
  EXPECT_FLOAT_EQ(controller->_spreadCalced, acc.baseSpread) << "below the floor is raised to it";
  InputsManager::SetButtonValue("AttackButton", true);
  Frames(10);
  InputsManager::SetButtonValue("AttackButton", false);
  EXPECT_GT(controller->_spreadCalced, acc.baseSpread);
  // The bound leaves room for one shot's increase on top of the hip maximum.
  EXPECT_LE(controller->_spreadCalced, acc.hipMaxSpread + acc.spreadIncrease);
  Frames(300);
  // The tolerance is one frame of recovery, spreadDecrease * DT, plus a little for rounding.
  EXPECT_NEAR(controller->_spreadCalced, acc.baseSpread, acc.spreadDecrease * DT + 1e-4f);
  EXPECT_NEAR(WeaponCrosshair::spread, controller->_spreadCalced * acc.sizeMultiplier,
              acc.spreadDecrease * DT + 1e-3f);
}
