/*
 * Plays the weapon controllers through button presses and frames, then reads what came out: the
 * player's queued network actions, hits recorded by targets, dust, sounds, ammunition in the
 * loadout slot and the crosshair. Several tests run a table of cases in one world, so queues are
 * cleared and targets retired between cases. Many waits are worked out from the weapon's own
 * record, with a few frames to spare. One test instead hands received shots to a proxy's
 * WeaponControllerTpv.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/MeshRenderer.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/WeaponControllerTpv.h"

TEST_F(WeaponTest, EachShotHitsWhatItShouldAndQueuesItsAction) {
  enum class Action { Normal, Pellets, Projectile };
  struct Case {
    const char* what;
    int weapon;
    bool target;
    glm::vec3 targetFeet;
    Action action;
    bool expectHead;
  };
  // The shot flies level along +z, so the height of the target's feet decides what is struck. Feet
  // at 1 put the head in the line of fire; feet at 1.6 lift the target until the body is there.
  const Case cases[] = {
      {"pistol at the wall", PISTOL, false, {}, Action::Normal, false},
      {"pistol at a head", PISTOL, true, {10, 1, 20}, Action::Normal, true},
      {"pistol at a body", PISTOL, true, {10, 1.6f, 20}, Action::Normal, false},
      {"shotgun pellets at close range", SHOTGUN, true, {10, 1.6f, 13}, Action::Pellets, false},
      {"rocket at an enemy by the wall", LAUNCHER, true, {10.6f, 1, 28.5f}, Action::Projectile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dust.clear();
    player->_networkMsgActions.clear();
    TargetPlayer* enemy = c.target ? AddPlayer("enemy", 2, c.targetFeet) : nullptr;
    Equip(c.weapon);
    const WeaponMeta& meta = Record(c.weapon);
    // Read after Equip, so that the count belongs to the weapon about to fire.
    const int before = WeaponsLoadout::slot().bulletsLeft;
    const glm::vec3 eye = Eye();
    Press("AttackButton");
    EXPECT_EQ(WeaponsLoadout::slot().bulletsLeft, before - 1) << "one bullet a shot, whatever the pellets";
    // Forty frames are 0.8 s, time for the bullet or rocket to reach its target before anything is
    // compared.
    Frames(40);
    switch (c.action) {
      case Action::Normal: {
        const auto shots = Actions<NetworkMsgActionFireNormal>();
        ASSERT_EQ(shots.size(), 1u);
        // The ray starts on the camera's near plane.
        EXPECT_NEAR(glm::distance(glm::vec3(shots[0].posX, shots[0].posY, shots[0].posZ), eye), 0.0f, 0.05f);
        EXPECT_GT(shots[0].dirZ, 0.99f);
        break;
      }
      case Action::Pellets: {
        const auto shots = Actions<NetworkMsgActionFirePellets>();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].pellets.size(), static_cast<size_t>(meta.shootSettings.pellets));
        EXPECT_TRUE(Actions<NetworkMsgActionFireNormal>().empty()) << "pellets are not queued on their own";
        break;
      }
      case Action::Projectile: {
        const auto shots = Actions<NetworkMsgActionFireProjectile>();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].category, static_cast<int>(ShellCategory::RPGProjectile));
        break;
      }
    }
    if (enemy == nullptr) {
      ASSERT_EQ(dust.size(), 1u) << "the wall cell's dust";
      EXPECT_NEAR(dust[0].at.z, WALL_Z, 1e-3f);
    } else {
      ASSERT_FALSE(enemy->hits.empty());
      EXPECT_EQ(enemy->hits[0].isHead, c.expectHead);
      EXPECT_EQ(enemy->hits[0].sender, player);
      if (c.action == Action::Projectile) {
        // For a blast the direction is not a unit vector: its length is the distance used for the
        // falloff. With a range of 4, the least allowed, a hit at distance 1 takes three quarters
        // of the damage.
        const float d = glm::length(enemy->hits.back().direction);
        const float range = std::max(meta.shootSettings.damageRange, 4.0f);
        EXPECT_NEAR(enemy->hits.back().damage, meta.shootSettings.damage * (1 - d / range), 1e-3f)
            << "blast by distance";
      } else {
        for (const auto& hit : enemy->hits) EXPECT_FLOAT_EQ(hit.damage, meta.shootSettings.damage);
      }
      if (c.action == Action::Pellets) {
        EXPECT_GT(enemy->hits.size(), 1u) << "several pellets reach it";
      }
      // The target is taken off the list and switched off, or it could stop the next case's shot.
      PlayersManager::remotePlayers.clear();
      enemy->active(false);
    }
    // Once a shot has landed, its bullet must be back in the pool; one still busy would carry over
    // into the next case.
    EXPECT_EQ(Busy<BulletSimple>(), 0);
    EXPECT_EQ(Busy<BulletProjectile>(), 0);
  }
}

TEST_F(WeaponTest, KnifeHitsWithinReachAndHandsNever) {
  struct Case {
    const char* what;
    int weapon;
    float distance;
    bool hits;
  };
  const Case cases[] = {
      {"knife within reach", KNIFE, 2.0f, true},
      {"knife beyond reach", KNIFE, 5.0f, false},
      {"hands within reach", HANDS, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->_networkMsgActions.clear();
    // The player stands at z = 10, so the case's distance is added to that.
    TargetPlayer* enemy = AddPlayer("enemy", 2, {10, 1, 10 + c.distance});
    Equip(c.weapon);
    Press("AttackButton");
    // The hits are counted 0.6 s after the press, which leaves the swing time to land.
    Frames(30);
    EXPECT_EQ(Actions<NetworkMsgActionSway>().size(), 1u) << "every swing is sent, a bare-handed one too";
    EXPECT_EQ(enemy->hits.size(), c.hits ? 1u : 0u);
    if (c.hits) {
      EXPECT_FLOAT_EQ(enemy->hits[0].damage, Record(KNIFE).shootSettings.damage);
    }
    PlayersManager::remotePlayers.clear();
    enemy->active(false);
  }
}

TEST_F(WeaponTest, KnifeOnTheWallQueuesTheStruckCell) {
  // Close enough for the wall to be within the knife's reach. ResetMotion and a frame follow
  // before the weapon is taken.
  player->position({10, 1, 28});
  player->ResetMotion();
  Frame();
  Equip(KNIFE);
  Press("AttackButton");
  // The hit is already queued when Press returns, so no further frames are run here.
  const auto hits = Actions<NetworkMsgActionSwayHitWorld>();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].posZ, WALL_Z);
  // The player strikes along +z, so the face that is hit looks back along -z.
  EXPECT_EQ(hits[0].norZ, -1.0f);
  EXPECT_EQ(hits[0].blockId, STONE);
}

TEST_F(WeaponTest, AutomaticFireKeepsItsRateAndSemiAutomaticFiresOncePerPress) {
  Equip(SMG);
  InputsManager::SetButtonValue("AttackButton", true);
  Frames(50);  // 1 s
  InputsManager::SetButtonValue("AttackButton", false);
  const float rate = Record(SMG).shootSettings.fireRate;
  const auto shots = Actions<NetworkMsgActionFireNormal>().size();
  // One shot more or less is allowed, because the second may begin or end between two shots: a
  // rate of 10 accepts 9 to 11.
  EXPECT_GE(shots, static_cast<size_t>(rate) - 1);
  EXPECT_LE(shots, static_cast<size_t>(rate) + 1);
  player->_networkMsgActions.clear();
  Equip(PISTOL);
  InputsManager::SetButtonValue("AttackButton", true);
  Frames(50);
  InputsManager::SetButtonValue("AttackButton", false);
  EXPECT_EQ(Actions<NetworkMsgActionFireNormal>().size(), 1u) << "a held button is one press";
  // The pistol has to finish its first shot, or the next press would be dropped as well.
  Frames(30);
  Press("AttackButton");
  Press("AttackButton");  // during "Fire": dropped, not kept
  Frames(30);
  // The queue was cleared before the pistol was taken: one shot came from the held button and one
  // from the first of the two quick presses.
  EXPECT_EQ(Actions<NetworkMsgActionFireNormal>().size(), 2u);
}

TEST_F(WeaponTest, ReloadTakesAClipAtEightyPercentAndOnlyWhenItMay) {
  struct Case {
    const char* what;
    int weapon;
    int shotsFirst;
    int clips;
    bool reloads;
  };
  const Case cases[] = {
      {"rifle after three shots", RIFLE, 3, 4, true},
      {"full magazine", RIFLE, 0, 4, false},
      {"no clip left", RIFLE, 3, 0, false},
      {"knife", KNIFE, 0, 4, false},
      {"grenade", GRENADE, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Equip(c.weapon);
    WeaponSlot& slot = WeaponsLoadout::slot();
    // The rounds are taken straight from the slot instead of being fired, so no shot animation
    // stands in the way of the reload.
    slot.bulletsLeft -= c.shotsFirst;
    slot.clipsLeft = c.clips;
    player->_networkMsgActions.clear();
    const int bullets = slot.bulletsLeft;
    const float start = static_cast<float>(engine::Time::time());
    Press("ReloadButton");
    EXPECT_EQ(Actions<NetworkMsgActionReload>().size(), c.reloads ? 1u : 0u);
    if (!c.reloads) {
      Frames(10);
      EXPECT_EQ(slot.bulletsLeft, bullets);
      continue;
    }
    const float time = Record(c.weapon).reloadSettings.animationTime;
    // The loop stops two frames short of 80 %. With a 2 s animation and frames of 0.02 s it checks
    // up to about 1.56 s, and the four frames after it carry the time past 1.6 s.
    while (static_cast<float>(engine::Time::time()) - start < 0.8f * time - 2 * DT) {
      Frame();
      ASSERT_EQ(slot.bulletsLeft, bullets) << "not before 80 %";
      EXPECT_TRUE(controller->isReloading);
      EXPECT_FALSE(controller->canSwitch);
    }
    Frames(4);
    EXPECT_EQ(slot.bulletsLeft, Record(c.weapon).shootSettings.bulletsPerClip);
    EXPECT_EQ(slot.clipsLeft, c.clips - 1);
    EXPECT_EQ(WeaponCrosshair::category, CrosshairCategory::Reloading);
    EXPECT_GE(WeaponCrosshair::reloadingProgress, 0.8f);
    // Runs on for another whole animation time, so a second clip taken late in the reload would be
    // noticed.
    Frames(static_cast<int>(time / DT));
    EXPECT_FALSE(controller->isReloading);
    EXPECT_EQ(slot.clipsLeft, c.clips - 1) << "one clip per reload";
  }
}

TEST_F(WeaponTest, SwitchingMidReloadLeavesTheNewWeaponsAmmunition) {
  Equip(RIFLE);
  WeaponsLoadout::slot().bulletsLeft = 2;
  Press("ReloadButton");
  Frames(10);
  // Makes sure the switch really happens during a reload; otherwise the rest would prove nothing.
  ASSERT_TRUE(controller->isReloading);
  // The second slot holds the pistol, part spent.
  WeaponsLoadout::currentSlot(1);
  WeaponSlot& pistolSlot = WeaponsLoadout::slot();
  pistolSlot.equipedWeaponId.Value(PISTOL);
  pistolSlot.ReloadWeaponMeta();
  pistolSlot.bulletsLeft = 5;
  const int clips = pistolSlot.clipsLeft;
  player->RefreshWeapon(PISTOL);
  // The player now has another controller, so the fixture's pointer is fetched again before it is
  // used.
  controller = dynamic_cast<WeaponController*>(player->_controller);
  // Waits out the rifle's full reload and 20 frames more. A reload that survived the switch would
  // by then have changed the pistol's 5 bullets or its clips.
  Frames(static_cast<int>(Record(RIFLE).reloadSettings.animationTime / DT) + 20);
  EXPECT_EQ(pistolSlot.bulletsLeft, 5);
  EXPECT_EQ(pistolSlot.clipsLeft, clips);
  // And the rifle, taken out again, starts drawn, not mid-reload.
  WeaponsLoadout::currentSlot(0);
  // With false as the second argument the weapon is still being drawn on return, which is the
  // state checked here.
  Equip(RIFLE, false);
  EXPECT_EQ(State(), "Draw");
  EXPECT_FALSE(controller->isReloading);
}

TEST_F(WeaponTest, GrenadeThrowHidesAndShowsTheGrenadeAndIgnoresASecondPress) {
  auto* fpv = dynamic_cast<WeaponControllerFpv*>(Equip(GRENADE));
  ASSERT_NE(fpv, nullptr);
  ASSERT_NE(fpv->_currentProjectile, nullptr);
  // Looks up the renderer on every call, so each check sees the present state.
  auto shown = [&] {
    return fpv->_currentProjectile->sceneObject()->GetComponent<engine::MeshRenderer>()->enabled();
  };
  sounds.clear();
  Press("AttackButton");
  EXPECT_TRUE(fpv->_isGrenadeReloading);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "grenade-throw"), 1);
  // The throw state is read one frame after the press, whereas the flag and the sound are there at
  // once.
  Frame();
  EXPECT_EQ(State(), "Throw");
  Press("AttackButton");  // before "Idle": nothing
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "grenade-throw"), 1);
  const ShootSettings& s = Record(GRENADE).shootSettings;
  // The cast rounds down, so two frames are added to get past the timer: 0.25 s is 12.5 frames,
  // cut to 12 and run as 14.
  Frames(static_cast<int>(s.hideGrenadeTimer / DT) + 2);
  EXPECT_FALSE(shown());
  Frames(static_cast<int>(s.showGrenadeTimer / DT) + 2);
  EXPECT_TRUE(shown());
  Frames(40);
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(fpv->_isGrenadeReloading);
  EXPECT_TRUE(Actions<NetworkMsgActionFireNormal>().empty()) << "nothing is thrown";
  // The throw is for show here: no shot is queued and the one grenade is still in the slot.
  EXPECT_EQ(WeaponsLoadout::slot().bulletsLeft, 1);
}

TEST_F(WeaponTest, ReplaysFireRealAmmunitionOwnedByTheProxy) {
  TargetPlayer* proxy = AddPlayer("proxy", 2, {40, 1, 40});
  // The victim stands in the path of the pellets, which start at z = 12 and fly along +z, while
  // the proxy is well off to the side.
  TargetPlayer* victim = AddPlayer("victim", 1, {10, 1, 20});
  proxy->mob->SetEquipedWeapon(SHOTGUN);
  auto* tpv = proxy->mob->transform()->sceneObject()->GetComponentInChildren<WeaponControllerTpv>(true);
  ASSERT_NE(tpv, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  NetworkMsgActionFirePellets pellets;
  for (int i = 0; i < 12; ++i) pellets.pellets.push_back({10, 2.0f, 12, 0, 0, 1});
  // The bad pellet is second in the list, so it survives the cut to the weapon's count and is
  // dropped afterwards. With a count of 8, the 12 sent become 8 and then 7.
  pellets.pellets[1].dirX = nan;
  sounds.clear();
  tpv->ShootPellets(proxy, pellets);
  EXPECT_EQ(Busy<BulletSimple>(), Record(SHOTGUN).shootSettings.pellets - 1)
      << "cut to the weapon's count, NaN dropped";
  // The whole volley makes one sound, not one for each pellet.
  EXPECT_EQ(sounds.size(), 1u);
  Frames(5);
  ASSERT_EQ(victim->hits.size(), static_cast<size_t>(Record(SHOTGUN).shootSettings.pellets - 1));
  // A replayed pellet does at least 4 damage, even if the weapon's record says less.
  EXPECT_FLOAT_EQ(victim->hits[0].damage, std::max(Record(SHOTGUN).shootSettings.damage, 4.0f));
  // The hit is credited to the proxy that fired, not to the local player.
  EXPECT_EQ(victim->hits[0].sender, proxy);
  sounds.clear();
  tpv->ShootPellets(proxy, NetworkMsgActionFirePellets{});
  EXPECT_TRUE(sounds.empty()) << "no pellets, no sound";
  // The position is NaN here while the direction is valid, so the position has to be checked too.
  tpv->ShootNormalBullet(proxy, NetworkMsgActionFireNormal{nan, 0, 0, 0, 0, 1});
  EXPECT_EQ(Busy<BulletSimple>(), 0) << "a shot from nowhere is dropped";
}

TEST_F(WeaponTest, DrawPlaysItsSoundAtTheCameraThroughTheSoundOutput) {
  glm::vec3 at(0.0f);
  std::vector<std::string> heard;
  WeaponsHooks::onSound = [&](const std::string& name, const glm::vec3& where) {
    heard.push_back(name);
    if (name == "draw") at = where;
  };
  Equip(RIFLE, false);
  Frames(2);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "draw"), 1);
  EXPECT_NEAR(glm::distance(at, Eye()), 0.0f, 0.2f);
  EXPECT_EQ(State(), "Draw");
  EXPECT_FALSE(controller->canDash) << "no dash while drawing";
  // A further 0.6 s lets the draw run out; dashing and switching are allowed again once the state
  // is "Idle".
  Frames(30);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(controller->canDash);
  EXPECT_TRUE(controller->canSwitch);
}

TEST_F(WeaponTest, SniperAimShowsTheScopeAfterItsTimeAndRunningWidensTheView) {
  auto* fpv = dynamic_cast<WeaponControllerFpv*>(Equip(SNIPER));
  ASSERT_NE(fpv, nullptr);
  const WeaponMeta& meta = Record(SNIPER);
  // The setting is kept as the base for both later checks: the return after aiming and the
  // widening while running.
  const float fov = LocalPlayerHooks::GetFieldOfView();
  sounds.clear();
  InputsManager::SetButtonValue("AimButton", true);
  // Two frames are enough for the aim and its sound to start, but not for the scope time to pass.
  Frames(2);
  EXPECT_TRUE(fpv->_isAiming);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aim-sound"), 1);
  EXPECT_FALSE(fpv->meshesInVisible) << "not before the scope time";
  Frames(static_cast<int>(meta.accuracySettings.showScopeTime / DT) + 2);
  // True means that the weapon's meshes are hidden; the scope picture then stands in for both them
  // and the crosshair.
  EXPECT_TRUE(fpv->meshesInVisible);
  EXPECT_EQ(WeaponCrosshair::scopeSprite, meta.accuracySettings.scopeSprite);
  EXPECT_EQ(WeaponCrosshair::category, CrosshairCategory::None);
  EXPECT_LT(player->mcFov(), fov) << "zooming in";
  InputsManager::SetButtonValue("AimButton", false);
  Frames(2);
  EXPECT_FALSE(fpv->meshesInVisible);
  EXPECT_TRUE(WeaponCrosshair::scopeSprite.empty());
  // Two seconds, because the view eases back to the setting instead of jumping.
  Frames(100);
  EXPECT_NEAR(player->mcFov(), fov, 0.5f) << "back to the setting";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aim-sound"), 1) << "once per aim";
  // Running releases the aim and widens the view to 1.1 times the setting at 24 degrees a second.
  InputsManager::SetButtonValue("AimButton", true);
  player->_isRunning = true;
  const float before = player->mcFov();
  // Called directly instead of through a frame, so exactly one easing step lies between the two
  // readings. At 0.02 s that step is 0.48 degrees, far below the limit of 6 for a setting of 60.
  fpv->UpdateWeaponController();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AimButton"));
  EXPECT_FALSE(fpv->_isAiming);
  EXPECT_NEAR(player->mcFov() - before, std::min(fov * 0.1f, 24.0f * engine::Time::deltaTime()), 1e-3f);
  player->_isRunning = false;
}
