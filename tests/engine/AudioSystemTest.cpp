/*
 * Exercises the static AudioSystem in two ways. On the loopback backend the tests render the mix
 * into a buffer and compare the energy of the left and right channels. On the silent backend they
 * check the bookkeeping: handles, counts per category, sound lengths and the loading of a
 * manifest. The state is global, so every Init is paired with a Shutdown, and a sound has to be
 * added as an item before it can be played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {

// Makes a sine wave of the given length, 22050 samples for half a second. It has one channel
// because OpenAL places only mono sounds in space, and its peak of 12000 stays well inside the
// 16-bit range.
AudioClip Tone(float seconds, float frequency = 440.f) {
  AudioClip clip;
  clip.sampleRate = 44100;
  clip.channels = 1;
  clip.samples.resize(size_t(seconds * clip.sampleRate));
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = int16_t(12000 * std::sin(2 * 3.14159265 * frequency * double(i) / clip.sampleRate));
  return clip;
}

// Giving a position is what makes a sound positional; options without one play it flat.
PlayOptions At(glm::vec3 position, bool loop = false) {
  PlayOptions o;
  o.position = position;
  o.loop = loop;
  return o;
}

PlayOptions Looping() {
  PlayOptions o;
  o.loop = true;
  return o;
}

struct Loudness {
  double left = 0, right = 0;
};

// Renders the next stretch of the mix and sums the squared samples of each channel. The output
// interleaves left and right, hence the step of two. Rendering moves playback on, so two calls in
// a row hear different parts of a sound.
Loudness Measure(int frames) {
  const std::vector<float> out = AudioSystem::Render(frames);
  Loudness l;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    l.left += double(out[i]) * out[i];
    l.right += double(out[i + 1]) * out[i + 1];
  }
  return l;
}

class LoopbackAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Init(AudioBackend::Loopback);
    // Skipping here keeps the test body from running, but TearDown still follows and shuts down
    // whichever backend was opened.
    if (std::string(AudioSystem::BackendName()) != "openal-loopback") GTEST_SKIP() << "no OpenAL loopback";
    AudioSystem::AddItem("beep", "Effects", Tone(1.f));
    AudioSystem::AddItem("wind", "Ambience", Tone(1.f, 300.f));
    // The quaternion is given as w, x, y, z, so this is the identity: no turn from the default
    // view along +z.
    AudioSystem::SetListener(glm::vec3(0.f), glm::quat(1, 0, 0, 0));
  }
  void TearDown() override { AudioSystem::Shutdown(); }
};

}  // namespace

TEST_F(LoopbackAudio, PositionalSoundIsLouderOnItsSideOfTheListener) {
  // The listener looks along +z, so +x is its right.
  struct Case {
    glm::vec3 at;
    bool leftLouder;
  };
  for (const Case& c : {Case{{-3, 0, 0}, true}, Case{{3, 0, 0}, false}}) {
    const SoundHandle sound = AudioSystem::Play("beep", At(c.at));
    ASSERT_NE(sound, 0u);
    const Loudness l = Measure(4096);
    // Without this the first sound would still be in the mix when the second side is measured.
    AudioSystem::Stop(sound);
    // The sums are energies, so a factor of 2 is a ratio of about 1.4 in amplitude.
    EXPECT_GT(c.leftLouder ? l.left : l.right, 2 * (c.leftLouder ? l.right : l.left)) << c.at.x;
  }
}

TEST_F(LoopbackAudio, ListenerTurnSwapsTheSides) {
  // Turned half a circle, the listener has the sound on its right.
  AudioSystem::SetListener(glm::vec3(0.f), glm::angleAxis(3.14159265f, glm::vec3(0, 1, 0)));
  AudioSystem::Play("beep", At(glm::vec3(-3, 0, 0)));
  const Loudness l = Measure(4096);
  EXPECT_GT(l.right, 2 * l.left);
}

TEST_F(LoopbackAudio, CategoryVolumeAppliesAtOnceToWhatIsPlaying) {
  AudioSystem::SetCategoryVolume("Ambience", 0.f);
  // The sound starts while its category is muted and is never restarted, so the energy measured
  // after the volume goes up shows that the change reaches a playing sound.
  AudioSystem::Play("wind", Looping());
  EXPECT_LT(Measure(2048).left, 1e-6);
  AudioSystem::SetCategoryVolume("Ambience", 1.f);
  EXPECT_GT(Measure(2048).left, 1.0);
  EXPECT_EQ(AudioSystem::GetCategoryVolume("Ambience"), 1.f);
  EXPECT_EQ(AudioSystem::GetCategoryVolume("Never set"), 1.f);
}

// No time is advanced here, so the two wind sounds, one flat and one positional, can only end
// through StopCategory.
TEST(AudioSystem, StoppingACategoryStopsFlatAndPositionalSoundsOfItOnly) {
  AudioSystem::Init(AudioBackend::Silent);
  AudioSystem::AddItem("wind", "Ambience", Tone(1.f));
  AudioSystem::AddItem("beep", "Effects", Tone(1.f));
  AudioSystem::Play("wind", Looping());
  AudioSystem::Play("wind", At(glm::vec3(5, 0, 0)));
  const SoundHandle other = AudioSystem::Play("beep");
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 2);
  AudioSystem::StopCategory("Ambience");
  EXPECT_EQ(AudioSystem::PlayingCount("Ambience"), 0);
  EXPECT_TRUE(AudioSystem::IsPlaying(other));
  AudioSystem::Shutdown();
}

TEST(AudioSystem, SoundsEndAfterTheirLengthAndFollowingSoundsEndWithTheirOwner) {
  AudioSystem::Init(AudioBackend::Silent);
  AudioSystem::AddItem("beep", "Effects", Tone(0.5f));
  const SoundHandle once = AudioSystem::Play("beep");
  const SoundHandle looped = AudioSystem::Play("beep", Looping());
  bool ownerAlive = true;
  glm::vec3 ownerAt(1, 2, 3);
  PlayOptions following = Looping();
  // The callback is asked for the owner's position, and an empty answer ends the sound even though
  // it loops. It refers to locals of this test, which outlive the Shutdown below.
  following.follow = [&]() -> std::optional<glm::vec3> {
    if (!ownerAlive) return std::nullopt;
    return ownerAt;
  };
  const SoundHandle follower = AudioSystem::Play("beep", following);
  // The tone lasts 0.5 seconds: after 0.4 it still plays, after 0.4 + 0.2 = 0.6 it has ended,
  // while the looped ones go on.
  AudioSystem::Update(0.4f);
  EXPECT_TRUE(AudioSystem::IsPlaying(once));
  AudioSystem::Update(0.2f);
  EXPECT_FALSE(AudioSystem::IsPlaying(once));
  EXPECT_TRUE(AudioSystem::IsPlaying(looped));
  EXPECT_TRUE(AudioSystem::IsPlaying(follower));
  ownerAlive = false;
  AudioSystem::Update(0.02f);
  EXPECT_FALSE(AudioSystem::IsPlaying(follower));
  // Zero is the handle for a sound that did not start.
  EXPECT_EQ(AudioSystem::Play("no such item"), 0u);
  AudioSystem::Shutdown();
}

TEST(AudioSystem, ItemsLoadFromAManifestAndStayInsideTheirFolder) {
  const auto folder = std::filesystem::temp_directory_path() / "cubewar-audio-manifest";
  // The inner scope closes the stream, so the manifest is fully written before LoadItems reads it.
  std::filesystem::create_directories(folder);
  {
    std::ofstream manifest(folder / "Items.txt");
    // Fields are split by tabs into name, category and file. The second line climbs out of the
    // folder and the third has no fields to split, so only the first one counts.
    manifest << "ok\tUI\tok.wav\nescape\tUI\t../outside.wav\nbroken line\n";
  }
  AudioSystem::Init(AudioBackend::Silent);
  EXPECT_EQ(AudioSystem::LoadItems(folder), 1);
  EXPECT_TRUE(AudioSystem::HasItem("ok"));
  EXPECT_FALSE(AudioSystem::HasItem("escape"));
  // The file itself is missing: playing it gives nothing, and no error reaches the caller.
  EXPECT_EQ(AudioSystem::Play("ok"), 0u);
  AudioSystem::Shutdown();
  std::filesystem::remove_all(folder);
}
