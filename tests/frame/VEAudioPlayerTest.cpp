/*
 * Checks the static calls of VEAudioPlayer against a silent AudioSystem, by counting what plays in
 * each category after a call. The fixture registers one-second clips under Effects and Ambience,
 * creates the player component and binds it to a bool setting that turns sound off. The tests then
 * change that setting or the scene objects and step the engine before they look at the result. The
 * last test runs without the fixture, so there is no player to serve the calls.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/VEStorage.h"
#include "frame/sound/VEAudioPlayer.h"

using engine::AudioSystem;

namespace {

engine::AudioClip Second() {
  engine::AudioClip clip;
  clip.sampleRate = 8000;
  clip.channels = 1;
  // 8000 samples at 8000 per second on one channel last one second, far longer than the few 0.016
  // s steps a test takes, so a sound missing from a count did not simply run out.
  clip.samples.assign(8000, 1000);
  return clip;
}

class SoundPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    VEAudioPlayer::Reset();
    AudioSystem::Init(engine::AudioBackend::Silent);
    for (const char* name : {"UIClick", "shot", "other"}) AudioSystem::AddItem(name, "Effects", Second());
    for (const char* name : {"wind", "Small Waterfall"}) AudioSystem::AddItem(name, "Ambience", Second());
    auto* object = engine::SceneObject::Create("Sound");
    player = object->AddComponent<VEAudioPlayer>();
    player->InitVEComponent();
    disableSound = std::make_unique<ConfigBoolValue>("Set_DisableSound", false);
    VEAudioPlayer::BindSoundSwitch(disableSound.get());
  }
  void TearDown() override {
    // The player was bound to the raw pointer of disableSound, so it is reset before that value is
    // destroyed.
    VEAudioPlayer::Reset();
    AudioSystem::Shutdown();
    disableSound.reset();
    VEStorage::Reset();
  }

  // Built before SetUp runs and destroyed after TearDown, so scene objects can be created in both
  // the fixture and the tests.
  engine::Engine engine;
  VEAudioPlayer* player = nullptr;
  std::unique_ptr<ConfigBoolValue> disableSound;
};

}  // namespace

TEST_F(SoundPlayer, TheSwitchStopsEverySoundButAmbienceWhichItSilences) {
  disableSound->Value(true);
  engine.Step(0.016f);  // the switch takes effect on the next frame
  auto* owner = engine::SceneObject::Create("Owner");
  VEAudioPlayer::PlayUIClick();
  VEAudioPlayer::Play2DSound("shot");
  VEAudioPlayer::Play3DSound("shot", {1, 2, 3}, 1.f);
  VEAudioPlayer::Play3DSound(std::vector<std::string>{"shot"}, {1, 2, 3}, 1.f);
  VEAudioPlayer::Play3DSoundFollow("shot", &owner->transform());
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
  VEAudioPlayer::PlayAmbienceSound("wind");
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 1);
  EXPECT_EQ(AudioSystem::GetCategoryVolume("Ambience"), 0.f);

  // The value coming back on (from the settings screen or the cloud) brings the ambience back at once.
  disableSound->Value(false);
  engine.Step(0.016f);
  EXPECT_EQ(AudioSystem::GetCategoryVolume("Ambience"), 1.f);
  VEAudioPlayer::Play2DSound("shot");
  EXPECT_EQ(AudioSystem::PlayingCount("Effects"), 1);
}

TEST_F(SoundPlayer, StoppingAmbienceAlsoStopsPositionalAmbience) {
  VEAudioPlayer::PlayAmbienceSound("wind");
  VEAudioPlayer::PlayAmbienceSound("Small Waterfall", {-785, 67, -183});
  VEAudioPlayer::Play2DSound("shot");
  // The positional waterfall joins the plain wind track instead of replacing it, so both count.
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 2);
  VEAudioPlayer::StopAmbienceSounds();
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 0);
  EXPECT_EQ(AudioSystem::PlayingCount("Effects"), 1);
  // A new ambience track replaces the old one.
  VEAudioPlayer::PlayAmbienceSound("wind");
  VEAudioPlayer::PlayAmbienceSound("wind");
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 1);
}

TEST_F(SoundPlayer, FollowingSoundsEndWithTheirOwnerAndTheListenerMovesOnlyWhenTold) {
  auto* owner = engine::SceneObject::Create("Owner");
  VEAudioPlayer::Play3DSoundFollow("shot", &owner->transform());
  EXPECT_EQ(AudioSystem::PlayingCount("Effects"), 1);
  engine::SceneObject::Destroy(owner);
  engine.Step(0.016f);  // destroyed at the end of this frame
  engine.Step(0.016f);
  EXPECT_EQ(AudioSystem::PlayingCount("Effects"), 0);

  auto* head = engine::SceneObject::Create("Head");
  head->transform().SetPosition({5, 6, 7});
  VEAudioPlayer::listen(&head->transform());
  head->transform().SetPosition({9, 9, 9});
  engine.Step(0.016f);
  // The player keeps the position the head had when listen was called; the later move to 9, 9, 9
  // is not followed.
  EXPECT_EQ(player->position(), glm::vec3(5, 6, 7));
}

TEST(SoundPlayerAbsent, PlayingWithoutAPlayerOrItemsDoesNothing) {
  VEAudioPlayer::Reset();
  AudioSystem::Init(engine::AudioBackend::Silent);
  VEAudioPlayer::PlayAmbienceSound("wind");
  VEAudioPlayer::listen(nullptr);
  VEAudioPlayer::Play2DSound("no such item");
  EXPECT_EQ(AudioSystem::PlayingCount(), 0);
  AudioSystem::Shutdown();
}
