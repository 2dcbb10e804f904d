#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frame/input/InputsManager.h"
#include "players/LocalPlayer.h"
#include "players/LocalPlayerHooks.h"
#include "tests/weapons/AmmoFixture.h"
#include "weapons/CasingsManager.h"
#include "weapons/LocalPlayerWeapons.h"
#include "weapons/MuzzlesManager.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponControllerFpv.h"
#include "weapons/WeaponCrosshair.h"
#include "weapons/WeaponModels.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"
#include "weapons/WeaponsSetup.h"

// The local player at (10, 1, 10) looking along +z on the ammunition test map, holding weapons of our
// catalogue (plus a test grenade, id 9001) from its own models, with the muzzle and shell families made
// as at start-up. Each frame steps the engine, then the player and its weapon, as the game's frame does.
class WeaponTest : public AmmoTest {
 protected:
  static constexpr int PISTOL = 6001, SHOTGUN = 7002, SMG = 7001, SNIPER = 7003, RIFLE = 7004, LMG = 8001,
                       LAUNCHER = 8002, KNIFE = 9000, HANDS = 5000, GRENADE = 9001;
  static constexpr int WALL_Z = 30;

  void SetUp() override {
    AmmoTest::SetUp();
    for (int y = 1; y <= 8; ++y)
      for (int x = 0; x < WALL_X; ++x) map->SetBlock(x, y, WALL_Z, DataBlock(STONE, 0));
    // Delays that ignore the time scale run on the stepped clock too.
    engine::Time::SetRealtimeClock([] { return engine::Time::time(); });
    InputsManager::Reset();
    for (const char* axis : {"Vertical", "Horizontal", "RotateX", "RotateY"})
      InputsManager::RegisterAxis(axis);
    for (const char* b :
         {"AttackButton", "DashButton", "JumpButton", "ReloadButton", "SneakButton", "AimButton"})
      InputsManager::RegisterButton(b);
    LocalPlayerHooks::Reset();
    LocalPlayerWeapons::Install();
    std::vector<WeaponMeta> metas = WeaponsManager::DefaultWeaponMetas();
    metas.push_back(TestGrenade());
    engine::Transform* root = &persistent->transform();
    WeaponModels::AttachTemplates(metas, root);
    StartEffectManagers(root);
    weaponsRoot = TransformEx::CreateChild(root, "Weapons");
    WeaponsManager::InitWeaponsManager(std::move(metas), weaponsRoot);
    // The local player replaces the fixture's stand-in shooter.
    PlayersManager::localPlayer = nullptr;
    shooter->active(false);
    player = engine::SceneObject::Create("LocalPlayer", root)->AddComponent<LocalPlayer>();
    player->InitVEComponent();
    player->CleanVEComponent();
    player->teamId(1);
    PlayersManager::localPlayer = player;
    player->position({10, 1, 10});
    player->ResetMotion();
    player->_lastPosition = {10, 1, 10};
    Frame();
  }
  void TearDown() override {
    WeaponsManager::Reset();
    WeaponsLoadout::Reset();
    WeaponCrosshair::Reset();
    MuzzlesManager::Reset();
    CasingsManager::Reset();
    LocalPlayerHooks::Reset();
    PlayerProject::weaponPoseInfo = nullptr;
    InputsManager::Reset();
    engine::Time::SetRealtimeClock(nullptr);
    AmmoTest::TearDown();
  }

  static const WeaponMeta& Record(int id) { return *WeaponsManager::Get(id); }

  static WeaponMeta TestGrenade() {
    WeaponMeta m;
    m.name = "Test Grenade";
    m.category = WeaponCategory::Others;
    m.subIndex = 1;
    m.shootSettings.grenade = true;
    m.shootSettings.bulletsPerClip = 1;
    m.shootSettings.maxClipsNum = 3;
    m.shootSettings.fireRate = 1.0f;
    m.shootSettings.currentProjectilePath = "Model/Grenade";
    m.soundSettings.fireSound = "grenade-throw";
    m.tpvInitSize = 2;
    m.tpvDeltaSize = 2;
    return m;
  }

  void StartEffectManagers(engine::Transform* root) { templates = WeaponsSetup::StartEffectManagers(root); }

  // Equips the weapon in the current slot with full ammunition and lets the draw finish.
  WeaponController* Equip(int id, bool drawn = true) {
    WeaponSlot& slot = WeaponsLoadout::slot();
    slot.equipedWeaponId.Value(id);
    slot.ReloadWeaponMeta();
    player->RefreshWeapon(id);
    controller = dynamic_cast<WeaponController*>(player->_controller);
    if (drawn) Frames(30);
    return controller;
  }
  void Frame(float dt = DT) {
    engine.Step(dt);
    player->UpdatePlayer();
    player->LateUpdatePlayer();
    if (controller != nullptr) {
      controller->UpdateWeaponController();
      controller->LateUpdateWeaponController();
    }
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // A press of the button for this frame.
  void Press(const char* button) {
    InputsManager::SetButtonValue(button, true);
    Frame();
    InputsManager::SetButtonValue(button, false);
  }
  template <class T>
  std::vector<T> Actions() const {
    std::vector<T> found;
    for (const NetworkMsgAction& a : player->_networkMsgActions)
      if (const T* kind = std::get_if<T>(&a.kind)) found.push_back(*kind);
    return found;
  }
  std::string State() const {
    auto* fpv = dynamic_cast<WeaponControllerFpv*>(controller);
    return fpv != nullptr && fpv->_animator != nullptr ? fpv->_animator->currentStateName() : "";
  }
  glm::vec3 Eye() const { return player->mcTransform()->position(); }

  LocalPlayer* player = nullptr;
  WeaponController* controller = nullptr;
  engine::Transform* weaponsRoot = nullptr;
  engine::SceneObject* templates = nullptr;
};
