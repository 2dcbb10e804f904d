// The local player's weapon in hand: the choice on activation, the controller run from the player's
// own frame, the aim toggle and what the weapon shortcuts read.
#include <variant>

#include "frame/controls/TouchPadRotation.h"
#include "tests/match/ProjectLocalPlayerFixture.h"

namespace {

size_t Shots(const ProjectLocalPlayer& p) {
  size_t n = 0;
  for (const NetworkMsgAction& a : p._networkMsgActions)
    n += std::holds_alternative<NetworkMsgActionFireNormal>(a.kind) ? 1 : 0;
  return n;
}

TEST_F(MatchPlayerTest, TheWeaponChosenOnActivation) {
  // The current slot's weapon: the pistol of slot 0.
  local->OnLocalPlayerBecomeActivated();
  EXPECT_EQ(local->equipedWeapon(), PISTOL);
  EXPECT_NE(local->_controller, nullptr);
  EXPECT_FALSE(InputsManager::GetButtonStatus("AimButton"));

  NetworkRoom::room = NetworkRoomData{};
  NetworkRoom::room->mode = GameMode::Knife;
  local->OnLocalPlayerBecomeActivated();
  EXPECT_EQ(local->equipedWeapon(), KNIFE) << "knives only in a knife room";
  NetworkRoom::room.reset();

  // A priced weapon not bought, and an empty slot: the hands.
  WeaponsLoadout::slot().equipedWeaponId.Value(SNIPER);
  ASSERT_FALSE(Record(SNIPER).IsAvailable());
  local->OnLocalPlayerBecomeActivated();
  EXPECT_EQ(local->equipedWeapon(), HANDS);
  WeaponsLoadout::currentSlot(4);
  local->OnLocalPlayerBecomeActivated();
  EXPECT_EQ(local->equipedWeapon(), HANDS);

  mapMeta.name = MapsManager::HALL_MAP;
  EXPECT_TRUE(local->isStandOnHall());
  WeaponsLoadout::currentSlot(1);
  local->OnLocalPlayerBecomeActivated();
  EXPECT_EQ(local->equipedWeapon(), HANDS) << "empty-handed in the hall";
}

// Nothing else runs the weapon: the player's own frame does, while it is alive.
TEST_F(MatchPlayerTest, ItsOwnFrameRunsTheWeapon) {
  Playing();
  WeaponsLoadout::currentSlot(1);  // the rifle
  local->OnLocalPlayerBecomeActivated();
  ASSERT_EQ(local->equipedWeapon(), RIFLE);
  Steps(1.0f);  // drawn
  EXPECT_FLOAT_EQ(local->_weaponDecreaseSpeedRatio, Record(RIFLE).decreaseMoveSpeed);
  EXPECT_TRUE(local->_canDash);
  const int before = WeaponsLoadout::slot().bulletsLeft;
  InputsManager::SetButtonValue("AttackButton", true);
  Steps(0.5f);
  InputsManager::SetButtonValue("AttackButton", false);
  const int fired = before - WeaponsLoadout::slot().bulletsLeft;
  EXPECT_GE(fired, 3);
  EXPECT_EQ(Shots(*local), size_t(fired)) << "each shot queues its action";

  local->isDead(true);
  InputsManager::SetButtonValue("AttackButton", true);
  Steps(0.5f);
  InputsManager::SetButtonValue("AttackButton", false);
  EXPECT_EQ(before - WeaponsLoadout::slot().bulletsLeft, fired) << "the dead do not shoot";
}

TEST_F(MatchPlayerTest, ALookPadTapTogglesTheAim) {
  WeaponsLoadout::currentSlot(1);  // the rifle aims
  local->OnLocalPlayerBecomeActivated();
  Steps(1.0f);
  // The look pad of the match controls appears after the player; its tap is listened to.
  auto* pad = engine::SceneObject::Create("RPad", &persistent->transform())->AddComponent<TouchPadRotation>();
  pad->InitControlData();
  Step();
  pad->DoOnButtonClicked();
  EXPECT_TRUE(InputsManager::GetButtonStatus("AimButton"));
  pad->DoOnButtonClicked();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AimButton"));

  // Seen from outside there is no aiming.
  local->SwitchAngleOfView();
  InputsManager::SetButtonValue("AimButton", true);
  local->OnAimTap();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AimButton"));
  local->SetAngleOfView(AngleOfView::FirstPerson);

  // Nor with the knife.
  WeaponsLoadout::currentSlot(2);
  local->OnLocalPlayerBecomeActivated();
  Steps(0.5f);
  InputsManager::SetButtonValue("AimButton", true);
  local->OnAimTap();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AimButton"));
}

TEST_F(MatchPlayerTest, WhatTheShortcutsRead) {
  EXPECT_EQ(local->_controller, nullptr);
  EXPECT_TRUE(local->canSwitchWeapon());
  EXPECT_FALSE(local->isStandOnHall());
  local->OnLocalPlayerBecomeActivated();
  Steps(1.0f);
  ASSERT_NE(local->_controller, nullptr);
  EXPECT_EQ(local->canSwitchWeapon(), local->_controller->switchAllowed());
  EXPECT_TRUE(local->canSwitchWeapon()) << "drawn and idle";
  EXPECT_EQ(ProjectLocalPlayer::instance(), local);
}

}  // namespace
