/*
 * Checks how settings and the player profile get their defaults, survive a restart and divide
 * between cloud and device. The Stores fixture builds the static stores of PanelSettings and
 * PanelProfile, and the tests read them through the value objects, the Prefs keys and the text
 * from VEStorage. VEAudioPlayer and ControlsSettings follow the same values, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/storage/Prefs.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/settings/VEStorage.h"
#include "frame/sound/VEAudioPlayer.h"
#include "tests/frame/SettingsFixture.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelSettings.h"

using engine::AudioSystem;
using engine::Prefs;

namespace {

// The stores on a store file; Restart() plays the next start of the game and builds the stores again.
class Stores : public SettingsFixture {
 protected:
  // Resetting the static readers keeps an earlier test's settings out. The stores are not created
  // here, so a test can write Prefs first and then call Create to play a start with saved values.
  void SetUp() override {
    SettingsFixture::SetUp();
    AudioSystem::Init(engine::AudioBackend::Silent);
    VEAudioPlayer::Reset();
    ControlsSettings::Reset();
  }
  // The stores go first, because dropping them unbinds the readers that are reset next. Audio is
  // shut down after both, and the base fixture comes last.
  void TearDown() override {
    PanelSettings::DoDropStore();
    PanelProfile::DoDropStore();
    ControlsSettings::Reset();
    VEAudioPlayer::Reset();
    AudioSystem::Shutdown();
    SettingsFixture::TearDown();
  }
  void Create() {
    PanelSettings::DoCreateStore();
    PanelProfile::DoCreateStore();
  }
  // Dropping the stores before the restart forces Create to read the values back. A value pointer
  // taken before this call must not be used after it.
  void RestartAndCreate() {
    PanelSettings::DoDropStore();
    PanelProfile::DoDropStore();
    Restart();
    Create();
  }
  static float Ambience() { return AudioSystem::GetCategoryVolume("Ambience"); }
  static std::string Uploaded() {
    std::string all;
    for (const auto& [record, text] : VEStorage::SaveUserData()) all += record + ":" + text;
    return all;
  }
};

}  // namespace

TEST_F(Stores, SettingsHaveTheirKeysAndDefaultsAndKeepChangesAcrossARestart) {
  Create();
  struct Case {
    const ConfigFloatValue* value;
    const char* key;
    float defaultValue, changed;
  };
  // 100.9 and 0.01 have no exact float form, so the exact comparison after the restart exposes
  // rounding on the way to the file and back. After the restart only the keys and numbers of this
  // table are usable, not its value pointers.
  const Case floats[] = {{PanelSettings::viewDistance.get(), "Set_ViewDistance", 72.f, 100.9f},
                         {PanelSettings::fieldOfView.get(), "Set_FieldOfView", 70.f, 61.f},
                         {PanelSettings::sensitivity.get(), "Set_Sensitivity", 0.5f, 0.01f},
                         {PanelSettings::transparent.get(), "Set_Transparent", 0.3f, 1.f}};
  for (const Case& c : floats) {
    EXPECT_EQ(c.value->key(), c.key);
    EXPECT_EQ(c.value->Value(), c.defaultValue) << c.key;
    EXPECT_FALSE(c.value->dontPersistent()) << c.key;
  }
  EXPECT_EQ(PanelSettings::isJoystick->key(), "Set_IsJoystick");
  EXPECT_EQ(PanelSettings::disableSound->key(), "Set_DisableSound");
  EXPECT_EQ(PanelSettings::disableChat->key(), "Set_DisableChat");
  EXPECT_TRUE(PanelSettings::isJoystick->Value());
  EXPECT_FALSE(PanelSettings::disableSound->Value());
  EXPECT_FALSE(PanelSettings::isChatDisabled());

  PanelSettings::viewDistance->Value(100.9f);
  PanelSettings::fieldOfView->Value(61.f);
  PanelSettings::sensitivity->Value(0.01f);
  PanelSettings::transparent->Value(1.f);
  PanelSettings::isJoystick->Value(false);
  PanelSettings::disableChat->Value(true);
  for (const char* key : {"Set_ViewDistance", "Set_FieldOfView", "Set_Sensitivity", "Set_Transparent",
                          "Set_IsJoystick", "Set_DisableChat"})
    EXPECT_NE(Uploaded().find(key), std::string::npos) << key;  // every setting travels in the cloud

  RestartAndCreate();
  const ConfigFloatValue* reread[] = {PanelSettings::viewDistance.get(), PanelSettings::fieldOfView.get(),
                                      PanelSettings::sensitivity.get(), PanelSettings::transparent.get()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reread[i]->Value(), floats[i].changed) << floats[i].key;
  EXPECT_FALSE(PanelSettings::isJoystick->Value());
  EXPECT_TRUE(PanelSettings::isChatDisabled());

  PanelSettings::DoResetStore();
  // A reset changes the values inside the existing objects, so unlike after a drop the pointers in
  // reread still hold.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reread[i]->Value(), floats[i].defaultValue) << floats[i].key;
  EXPECT_TRUE(PanelSettings::isJoystick->Value());
  EXPECT_FALSE(PanelSettings::isChatDisabled());
}

TEST_F(Stores, TheSoundSwitchSilencesSoundAndAmbienceAtOnceAndAResetRestoresBoth) {
  // Written before Create, which must then silence both sound and ambience without further calls.
  Prefs::SetInt("Set_DisableSound", 1);  // turned off in an earlier run
  Create();
  EXPECT_TRUE(VEAudioPlayer::isSoundDisabled());
  EXPECT_EQ(Ambience(), 0.f);

  PanelSettings::disableSound->Value(false);
  // VEAudioPlayer follows the switch by itself, but the Ambience volume is brought up to date by
  // this call after the switch is set. DoResetStore further down restores the volume without it.
  PanelSettings::DoApplyAmbienceVolume();
  EXPECT_FALSE(VEAudioPlayer::isSoundDisabled());
  EXPECT_EQ(Ambience(), 1.f);

  PanelSettings::disableSound->Value(true);
  PanelSettings::DoApplyAmbienceVolume();
  EXPECT_EQ(Ambience(), 0.f);
  PanelSettings::DoResetStore();
  EXPECT_FALSE(VEAudioPlayer::isSoundDisabled());
  EXPECT_EQ(Ambience(), 1.f);
  // The fallback of -1 tells a missing key from a stored 0: a reset writes the default and does
  // not erase the key.
  EXPECT_EQ(Prefs::GetInt("Set_DisableSound", -1), 0);

  // Dropping the store unbinds the switch: no reader is left with a dead value.
  PanelSettings::DoDropStore();
  EXPECT_FALSE(VEAudioPlayer::isSoundDisabled());
}

TEST_F(Stores, TheControlsReadTheStoredSettings) {
  Create();
  PanelSettings::sensitivity->Value(0.8f);
  PanelSettings::transparent->Value(0.6f);
  PanelSettings::isJoystick->Value(false);
  EXPECT_EQ(ControlsSettings::sensitivity(), 0.8f);
  EXPECT_EQ(ControlsSettings::transparent(), 0.6f);
  EXPECT_FALSE(ControlsSettings::isJoystick());
  // The getters follow the live stores. Without them they fall back to defaults, so the joystick
  // reads true although false was set last.
  PanelSettings::DoDropStore();
  EXPECT_EQ(ControlsSettings::sensitivity(), ControlsSettings::DEFAULT_SENSITIVITY);
  EXPECT_TRUE(ControlsSettings::isJoystick());
}

TEST_F(Stores, TheProfileMakesItsIdentityAndNicknameOnceAndKeepsThemAcrossARestart) {
  Create();
  const std::string identify = PanelProfile::identify->Value();
  const std::string nickName = PanelProfile::nickName->Value();
  EXPECT_TRUE(std::regex_match(identify, std::regex("[0-9a-f]{32}"))) << identify;
  EXPECT_TRUE(std::regex_match(nickName, std::regex("Player [0-9]{4}"))) << nickName;
  EXPECT_EQ(Prefs::GetString("ProfileIdentify"), identify);  // written at once
  EXPECT_EQ(Prefs::GetString("ProfileNickName"), nickName);
  EXPECT_EQ(PanelProfile::skinName->Value(), "ABoy");
  EXPECT_EQ(PanelProfile::capeName->Value(), "a1");
  for (const ConfigIntValue* counter : {PanelProfile::kills.get(), PanelProfile::beKills.get(),
                                        PanelProfile::wins.get(), PanelProfile::loses.get()})
    EXPECT_EQ(counter->Value(), 0) << counter->key();
  PanelProfile::kills->Value(5);
  PanelProfile::loses->Value(2);

  RestartAndCreate();
  // NewIdentify differs from call to call, as checked below, so an equal identity here means the
  // stored one was read.
  EXPECT_EQ(PanelProfile::identify->Value(), identify);
  EXPECT_EQ(PanelProfile::nickName->Value(), nickName);
  EXPECT_EQ(PanelProfile::kills->Value(), 5);
  EXPECT_EQ(PanelProfile::loses->Value(), 2);
  EXPECT_NE(PanelProfile::NewIdentify(), PanelProfile::NewIdentify());

  struct Case {
    int number;
    const char* name;
  };
  for (const Case& c : {Case{0, "Player 0000"}, Case{7, "Player 0007"}, Case{9999, "Player 9999"}})
    EXPECT_EQ(PanelProfile::NickNameFor(c.number), c.name);
}

TEST_F(Stores, IdentitySkinAndCapeStayOnTheDeviceWhileNicknameAndCountersTravel) {
  Create();
  PanelProfile::skinName->Value("MySkin");
  PanelProfile::wins->Value(3);
  const std::string uploaded = Uploaded();
  for (const char* key : {"ProfileIdentify", "ProfileSkinName", "ProfileCapeName"})
    EXPECT_EQ(uploaded.find(key), std::string::npos) << key;
  // Only wins was changed among the counters, yet all four keys must appear: a counter still at 0
  // travels too.
  for (const char* key : {"ProfileNickName", "ProfileKills", "ProfileBeKills", "ProfileWins", "ProfileLoses"})
    EXPECT_NE(uploaded.find(key), std::string::npos) << key;

  const std::string identify = PanelProfile::identify->Value();
  // Each line of a record is a key, a tab and a value. The identity and skin sent here are
  // ignored, while the nickname becomes Ada and wins goes from 3 to 9 in the live objects, without
  // a restart.
  VEStorage::LoadUserData(
      {{"strings", "ProfileIdentify\tother\nProfileSkinName\tOther\nProfileNickName\tAda\n"},
       {"ints", "ProfileWins\t9\n"}});
  EXPECT_EQ(PanelProfile::identify->Value(), identify);
  EXPECT_EQ(PanelProfile::skinName->Value(), "MySkin");
  EXPECT_EQ(PanelProfile::nickName->Value(), "Ada");
  EXPECT_EQ(PanelProfile::wins->Value(), 9);
}

TEST_F(Stores, ATypedNicknameIsStoredUnlessEmptyAndCutAtTheLimitOnACharacterBoundary) {
  Create();
  PanelProfile::nickName->Value("Ada");
  EXPECT_FALSE(PanelProfile::DoStoreNickName(""));
  EXPECT_EQ(PanelProfile::nickName->Value(), "Ada");

  std::string longName;
  for (int i = 0; i < 130; ++i) longName += "\xC3\xA9";  // é, two bytes each
  EXPECT_TRUE(PanelProfile::DoStoreNickName(longName));
  // The limit counts characters, not bytes: the 130 typed take 260 bytes, and 2 * NICKNAME_LIMIT
  // bytes are kept. Cutting at NICKNAME_LIMIT bytes would keep half as many characters or split
  // one. A cut name still reports true.
  EXPECT_EQ(PanelProfile::nickName->Value(), longName.substr(0, 2 * PanelProfile::NICKNAME_LIMIT));
  EXPECT_TRUE(PanelProfile::DoStoreNickName("[FF0000]Red[-]"));  // kept as typed; escaped where shown
  EXPECT_EQ(PanelProfile::nickName->Value(), "[FF0000]Red[-]");
}
