/*
 * Tests the typed settings values against a store on disk. A value takes what is stored under its
 * key, or its default when the key is absent or holds another type, and then keeps a cached copy
 * that decides whether a later change is written. Values that are not device-only are also filed
 * in VEStorage, which gathers them for the cloud records. Inner blocks end the values' lives
 * before Restart reads the file again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/storage/Prefs.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"
#include "tests/frame/SettingsFixture.h"

using engine::Prefs;

using ConfigValues = SettingsFixture;

TEST_F(ConfigValues, ABoolIsStoredAsOneOrZeroAndOnlyOneReadsTrue) {
  {
    ConfigBoolValue joystick("Set_IsJoystick", true);
    EXPECT_TRUE(joystick.Value());
    EXPECT_FALSE(Prefs::HasKey("Set_IsJoystick"));  // a default is not written
    joystick.Value(false);
    EXPECT_EQ(Prefs::GetInt("Set_IsJoystick", -1), 0);
  }
  Restart();
  VEStorage::Reset();
  EXPECT_FALSE(ConfigBoolValue("Set_IsJoystick", true).Value());

  struct Case {
    int stored;
    bool defaultValue, expected;
  };
  // A present key beats the default even for odd numbers: 2 and -1 read false although the default
  // is true. Each temporary dies within its statement, so the key is free again for the next
  // round.
  for (const Case& c :
       {Case{1, false, true}, Case{0, true, false}, Case{2, true, false}, Case{-1, true, false}}) {
    Prefs::SetInt("Set_DisableChat", c.stored);
    EXPECT_EQ(ConfigBoolValue("Set_DisableChat", c.defaultValue).Value(), c.expected) << c.stored;
  }
  Prefs::SetString("Set_DisableSound", "1");  // another type under the key reads as absent
  EXPECT_TRUE(ConfigBoolValue("Set_DisableSound", true).Value());
}

TEST_F(ConfigValues, NumbersWriteThroughOnlyOnARealChange) {
  {
    ConfigIntValue kills("ProfileKills", 0);
    ConfigFloatValue sensitivity("Set_Sensitivity", 0.5f);
    EXPECT_EQ(kills.Value(), 0);
    EXPECT_EQ(sensitivity.Value(), 0.5f);
    kills.Value(41);
    sensitivity.Value(0.1f);
    // Equal values write nothing: a write made behind the values' back stays.
    Prefs::SetInt("ProfileKills", 7);
    Prefs::SetFloat("Set_Sensitivity", 7.0f);
    kills.Value(41);
    sensitivity.Value(0.1f);
    EXPECT_EQ(Prefs::GetInt("ProfileKills"), 7);
    EXPECT_EQ(Prefs::GetFloat("Set_Sensitivity"), 7.0f);
    // 42 differs from the cached 41, so this write goes through and replaces the 7 put there
    // directly.
    kills.Value(42);
    sensitivity.Value(-0.0f);  // differs from 0.1 and is stored with its sign
  }
  Restart();
  VEStorage::Reset();
  EXPECT_EQ(ConfigIntValue("ProfileKills", 0).Value(), 42);
  // -0.0f == 0.0f is true, so the sign bit is what shows that the sign survived the store.
  EXPECT_TRUE(std::signbit(ConfigFloatValue("Set_Sensitivity", 0.5f).Value()));
}

TEST_F(ConfigValues, AStringFixesItsGeneratedDefaultAtOnce) {
  {
    // Unlike the bool above, a string writes its default when constructed. A generated name would
    // otherwise change at each start; here the later default Player 9999 loses to the stored
    // Player 0042.
    ConfigStringValue nick("ProfileNickName", "Player 0042");
    EXPECT_EQ(nick.Value(), "Player 0042");
    EXPECT_EQ(Prefs::GetString("ProfileNickName"), "Player 0042");
  }
  Restart();
  VEStorage::Reset();
  {
    ConfigStringValue nick("ProfileNickName", "Player 9999");
    EXPECT_EQ(nick.Value(), "Player 0042");
    nick.Value("");  // clearing stores the empty text
    EXPECT_EQ(nick.Value(), "");
    EXPECT_TRUE(Prefs::HasKey("ProfileNickName"));
    EXPECT_EQ(Prefs::GetString("ProfileNickName", "x"), "");
    Prefs::SetString("ProfileNickName", "behind its back");
    nick.Value("");  // equal to the cache: nothing written
    EXPECT_EQ(Prefs::GetString("ProfileNickName"), "behind its back");
  }
  {
    ConfigStringValue user("Uname", {}, true);  // an absent default is written as the empty text
    EXPECT_EQ(user.Value(), "");
    EXPECT_TRUE(Prefs::HasKey("Uname"));
  }
}

TEST_F(ConfigValues, DeviceOnlyValuesPersistLocallyButStayOutOfTheCloud) {
  {
    // A third argument of true keeps a value out of the records, so three changed values give a
    // single line, the coins.
    ConfigBoolValue restored("AlreadyRestored", false, true);
    ConfigStringValue protocol("QRLProtocol", "TCP", true);
    ConfigIntValue coins("VECoins", 0);
    restored.Value(true);
    protocol.Value("UDP");
    coins.Value(5);
    EXPECT_EQ(VEStorage::SaveUserData(), (VEStorage::Records{{"ints", "VECoins\t5\n"}}));
  }
  Restart();
  VEStorage::Reset();
  EXPECT_TRUE(ConfigBoolValue("AlreadyRestored", false, true).Value());
  EXPECT_EQ(ConfigStringValue("QRLProtocol", "TCP", true).Value(), "UDP");
  // No coins value has been constructed since the reset, so nothing is filed and the records are
  // empty.
  EXPECT_TRUE(VEStorage::SaveUserData().empty());
}

TEST_F(ConfigValues, AKeyFiledTwiceIsAnErrorUntilTheFirstValueIsGone) {
  // Held by pointer so that the test can end its life by hand, which releases the key.
  auto first = std::make_unique<ConfigIntValue>("EquipedWeapon0", 5001);
  EXPECT_THROW(ConfigIntValue("EquipedWeapon0", 1), std::logic_error);
  EXPECT_THROW(ConfigStringValue("EquipedWeapon0", "x"), std::logic_error);  // under any type
  EXPECT_NO_THROW(ConfigIntValue("EquipedWeapon0", 1, true));                // not filed, so no clash
  first.reset();
  ConfigIntValue again("EquipedWeapon0", 1);
  // The record shows 1, so the first value's default 5001 was never stored. A value still at its
  // default is included in the records all the same.
  EXPECT_EQ(VEStorage::SaveUserData(), (VEStorage::Records{{"ints", "EquipedWeapon0\t1\n"}}));
}
