/*
 * Checks how VEStorage turns the filed settings into text records and reads such records back.
 * Config values file themselves under a key, saving writes a line of key, tab and value for each
 * into the record of its kind, and loading passes parsed lines to the values and to Prefs. The
 * tests go both ways: exact text for known values, a full round trip for awkward ones, and
 * hand-written records with lines that must be refused. Values have to be alive while records are
 * saved, so scopes and local lifetimes matter here.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"
#include "tests/frame/SettingsFixture.h"

using engine::Prefs;
using Records = VEStorage::Records;

using CloudRecords = SettingsFixture;

TEST_F(CloudRecords, RecordsHoldOneLinePerFiledValueInFilingOrder) {
  EXPECT_TRUE(VEStorage::SaveUserData().empty());
  ConfigBoolValue joystick("Set_IsJoystick", true);
  ConfigIntValue coins("VECoins", 250);
  // Kinds without a filed value get no record at all: floats and strings are absent here, not
  // present with empty text.
  EXPECT_EQ(VEStorage::SaveUserData(),
            (Records{{"bools", "Set_IsJoystick\t1\n"}, {"ints", "VECoins\t250\n"}}));

  ConfigIntValue kills("ProfileKills", -3);
  ConfigFloatValue fov("Set_FieldOfView", 70.0f);
  ConfigFloatValue sensitivity("Set_Sensitivity", 0.1f);
  ConfigStringValue map("CreateRoomMap", "SandStorm");
  EXPECT_EQ(VEStorage::SaveUserData(), (Records{{"bools", "Set_IsJoystick\t1\n"},
                                                {"ints", "VECoins\t250\nProfileKills\t-3\n"},
                                                {"floats", "Set_FieldOfView\t70\nSet_Sensitivity\t0.1\n"},
                                                {"strings", "CreateRoomMap\tSandStorm\n"}}));
}

// Whatever a value holds, it reaches another device unchanged.
TEST_F(CloudRecords, HostileValuesSurviveTheRoundTrip) {
  // These texts contain the characters that the record format itself uses, tab, line feed and
  // backslash, and the pair of backslash and t that a careless reader would turn into a tab. The
  // length of 10 is given for the nul case because a plain literal would end at the nul: 3 + 1 + 6
  // characters.
  const std::vector<std::string> texts = {"",
                                          "tab\there",
                                          "line\nfeed",
                                          "\r\n",
                                          "back\\slash",
                                          "\\t is not a tab",
                                          "ends with \\",
                                          "Жук — 🎮 ñ",
                                          std::string("nul\0inside", 10),
                                          std::string(100000, '\t')};
  const std::vector<int> ints = {0, -1, INT_MAX, INT_MIN};
  // The list covers fractions without an exact binary form, negative zero, both ends of the range,
  // the smallest normal and subnormal numbers, and 16777217, which a float rounds to 16777216.
  const std::vector<float> floats = {0.1f,    1.0f / 3.0f,  -0.0f,       FLT_MAX, -FLT_MAX,
                                     FLT_MIN, FLT_TRUE_MIN, 16777217.0f, 1e-30f};
  // Builds the same set of settings for either device, in the order texts, ints, floats, bools;
  // the checks below walk the vector in that order. Without values the settings keep their
  // defaults, which differ from the expected result in all but the empty text, so a line that was
  // not restored is noticed.
  auto make = [&](bool withValues) {
    std::vector<std::unique_ptr<ConfigBaseValue>> values;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Hostile keys too: the text itself, made unique by its index.
      auto v = std::make_unique<ConfigStringValue>(texts[i] + "#" + std::to_string(i), "");
      if (withValues) v->Value(texts[i]);
      values.push_back(std::move(v));
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
      auto v = std::make_unique<ConfigIntValue>("int\t" + std::to_string(i), 7);
      if (withValues) v->Value(ints[i]);
      values.push_back(std::move(v));
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
      auto v = std::make_unique<ConfigFloatValue>("float\n" + std::to_string(i), 7.0f);
      if (withValues) v->Value(floats[i]);
      values.push_back(std::move(v));
    }
    for (bool b : {true, false}) {
      // The default is the opposite of the value expected later, and the key ends in a backslash
      // right before the separating tab.
      auto v = std::make_unique<ConfigBoolValue>(b ? "yes\\" : "no\\", !b);
      if (withValues) v->Value(b);
      values.push_back(std::move(v));
    }
    return values;
  };

  Records records;
  {
    // The first device's values live only in this block, so they are gone before the second set is
    // created under the same keys.
    auto device = make(true);
    records = VEStorage::SaveUserData();
  }
  // With an empty store, anything the second device ends up with must have come from the records.
  Prefs::OpenInMemory();  // another device
  auto device = make(false);
  VEStorage::LoadUserData(records);

  std::size_t next = 0;
  for (const std::string& text : texts) {
    // The static_cast is unchecked, so the loops must visit the values in exactly the order in
    // which make appended them.
    EXPECT_EQ(static_cast<ConfigStringValue&>(*device[next++]).Value(), text);
  }
  for (int i : ints) EXPECT_EQ(static_cast<ConfigIntValue&>(*device[next++]).Value(), i);
  for (float f : floats) {
    const float got = static_cast<ConfigFloatValue&>(*device[next++]).Value();
    // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(f))
        << f << " came back as " << got;
  }
  EXPECT_TRUE(static_cast<ConfigBoolValue&>(*device[next++]).Value());
  EXPECT_FALSE(static_cast<ConfigBoolValue&>(*device[next++]).Value());
  EXPECT_EQ(VEStorage::SaveUserData(), records);
}

// Non-finite floats are not carried: a broken value on one device does not spread to the others.
TEST_F(CloudRecords, NonFiniteFloatsAreNeitherWrittenNorRead) {
  {
    ConfigFloatValue inf("Set_ViewScale", INFINITY);
    ConfigFloatValue nan("Set_Transparent", NAN);
    ConfigFloatValue fine("Set_Sensitivity", 0.5f);
    EXPECT_EQ(VEStorage::SaveUserData(), (Records{{"floats", "Set_Sensitivity\t0.5\n"}}));
  }
  VEStorage::LoadUserData({{"floats", "a\tinf\nb\tnan\nc\tInfinity\nd\t-inf\ne\t1e999\nf\tNaN\n"}});
  // 1e999 is spelled as an ordinary number but is too large for a float, so it is refused like the
  // written-out infinities.
  for (const char* key : {"a", "b", "c", "d", "e", "f"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(CloudRecords, LinesThatDoNotParseAreSkippedAndLaterLinesWin) {
  ConfigIntValue coins("VECoins", 0);
  ConfigFloatValue fov("Set_FieldOfView", 70.0f);
  ConfigStringValue nick("ProfileNickName", "p");
  ConfigBoolValue chat("Set_DisableChat", true);
  VEStorage::LoadUserData({
      {"ints",
       "VECoins\tx12\nVECoins\t40\nVECoins\t+5\nVECoins\t 5\nVECoins\t5 \nVECoins\t99999999999\n"
       "VECoins\t0x10\nVECoins\t\nVECoins\nVECoins\t12.5\n\n\tVECoins\t3\n"},
      {"floats", "Set_FieldOfView\t80,5\nSet_FieldOfView\t1.2.3\nSet_FieldOfView\t1,2,3\n"},
      {"strings", "ProfileNickName\tfirst\tignored third field\nProfileNickName\tC:\\dir\\file\n"},
      {"bools", "Set_DisableChat\ttrue\n"},
      {"Bools", "Set_DisableChat\t1\n"},
      {"others", "VECoins\t1\n"},
  });
  // Only the second line is a plain int. The later ones fail on a plus sign, a space, overflow,
  // hex digits, an empty or missing value, or a fraction, so 40 remains and is not reset to the
  // default 0.
  EXPECT_EQ(coins.Value(), 40);
  EXPECT_EQ(fov.Value(), 80.5f);             // a decimal comma from an older client
  EXPECT_EQ(nick.Value(), "C:\\dir\\file");  // no escapes: an older record reads unchanged
  // The default is true, so false shows that the "bools" line was applied, while the record named
  // "Bools" with its 1 was ignored.
  EXPECT_FALSE(chat.Value());                // only "1" is true
  // The last ints line starts with a tab and so has an empty key, which must not be stored.
  EXPECT_FALSE(Prefs::HasKey(""));
}

TEST_F(CloudRecords, RestoringWritesOnlyKeysThatMayComeFromTheCloud) {
  ConfigIntValue kills("ProfileKills", 0);
  // The third argument marks the value as local to this device, so the "theirs" line below must
  // change neither the value nor its stored copy.
  ConfigStringValue localName("Set_LocalOnly", "mine", true);
  ConfigIntValue ping("Ping_eu", -1);  // filed, yet a ping belongs to this device
  Prefs::SetString("Control_Jump", "1\t2\t3\t4");
  VEStorage::LoadUserData({
      {"ints", "ProfileKills\t9\nPing_eu\t20\nProfileWins\t3\n"},
      {"strings",
       "ProfileKills\ttext\nSet_"
       "LocalOnly\ttheirs\nProfileIdentify\tx\nProfileSkinName\tx\nProfileCapeName\tx\n"
       "Uname\tx\nQRLProtocol\tUDP\nControl_Jump\tx\nProfileNickName\tRestored\n"},
      {"bools", "AlreadyRestored\t1\n"},
  });
  EXPECT_EQ(kills.Value(), 9);
  EXPECT_EQ(Prefs::GetInt("ProfileKills"), 9);  // not overwritten by the "strings" line
  EXPECT_EQ(localName.Value(), "mine");
  EXPECT_EQ(Prefs::GetString("Set_LocalOnly"), "mine");
  EXPECT_EQ(ping.Value(), -1);
  EXPECT_EQ(Prefs::GetString("Control_Jump"), "1\t2\t3\t4");
  for (const char* key : {"ProfileIdentify", "ProfileSkinName", "ProfileCapeName", "Uname", "QRLProtocol",
                          "AlreadyRestored", "Ping_eu"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }

  // Keys nobody has filed yet are stored for their owners, who read them when they start.
  Restart();
  // The stored 3 wins over the default 0 given here.
  EXPECT_EQ(ConfigIntValue("ProfileWins", 0).Value(), 3);
  EXPECT_EQ(ConfigStringValue("ProfileNickName", "Player 0001").Value(), "Restored");
}
