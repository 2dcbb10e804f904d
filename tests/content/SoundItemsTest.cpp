/*
 * Checks the sound table against the generated WAV files, against the names that callers play and
 * against the synthesiser itself. The first test decodes the files under the test data folder, the
 * second looks only at names in SOUND_ITEMS, and the third synthesises each item in memory without
 * touching the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/sounds/SoundItems.h"
#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"

namespace {
const std::filesystem::path SOUNDS = std::filesystem::path(VE_TEST_DATA_DIR) / "Sounds";
}

TEST(SoundItems, EveryItemIsGeneratedOnceAndDecodes) {
  std::set<std::string> names;
  for (const sounds::SoundItem& item : sounds::SOUND_ITEMS) {
    EXPECT_TRUE(names.insert(std::string(item.name)).second) << "twice: " << item.name;
    // The item's name is also its file name, so renaming an item in the table requires the sounds
    // to be generated again.
    const auto clip = engine::AudioClip::Load(SOUNDS / (std::string(item.name) + ".wav"));
    ASSERT_TRUE(clip.has_value()) << item.name;
    EXPECT_EQ(clip->channels, 1) << item.name;  // mono, so that positional playback can place it
    EXPECT_GT(clip->Seconds(), 0.003f) << item.name;
    int16_t peak = 0;
    for (int16_t s : clip->samples) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
    // Full scale for 16-bit samples is 32767, so the loudest sample has to pass roughly 9 percent
    // of it.
    EXPECT_GT(peak, 3000) << item.name << " is silent";
  }
}

TEST(SoundItems, TheNamesCallersPlayAreAllThere) {
  std::set<std::string> names;
  for (const sounds::SoundItem& item : sounds::SOUND_ITEMS) names.insert(std::string(item.name));
  for (const char* name : {"UIClick",       "UIClose",        "UIChoose",      "UIRespawn",
                           "UIError",       "UITab",          "UIOrb",         "UIHarp",
                           "UIWarning",     "click",          "GameWin",       "GameFinish",
                           "headshot",      "revage",         "NoAmmo0",       "LegHitGround",
                           "aim-sound",     "knife-swing",    "FootConcrete1", "FootConcrete2",
                           "team_taken",    "enemy_taken",    "flag_return",   "Lobby Ambience",
                           "Hall Ambience", "War Ambience",   "Dust Ambience", "Rainforest Ambience",
                           "Park Ambience", "Small Waterfall"})
    EXPECT_TRUE(names.count(name)) << name;
  // Numbered variants start at 1, so this covers "impact-1" to "impact-4" and likewise for the
  // other three families.
  for (int i = 1; i <= 4; ++i)
    for (const std::string family : {"impact-", "die", "explosion-", "shell-sound-"})
      EXPECT_TRUE(names.count(family + std::to_string(i))) << family << i;
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(names.count("casing-sound-" + std::to_string(i)));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(names.count("HitBody" + std::to_string(i)));
}

TEST(SoundItems, SynthesisIsDeterministicAndAmbienceLoopsSeamlessly) {
  for (const sounds::SoundItem& item : sounds::SOUND_ITEMS) {
    const auto first = sounds::EncodeWav(sounds::Synthesise(item));
    // The item is synthesised a second time here, so random state carried over from the first call
    // would show up as different bytes.
    EXPECT_EQ(first, sounds::EncodeWav(sounds::Synthesise(item))) << item.name;
    // Only ambience is held to a smooth seam; the other categories stop after the determinism
    // check.
    if (item.category != sounds::AMBIENCE) continue;
    // The loop point must not click: the jump from the last sample to the first is like any other step.
    const auto samples = sounds::Synthesise(item);
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i)
      largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
    // The allowance is relative to the clip's own steepest step: if that is 0.05, the jump across
    // the seam may be at most 0.0505.
    EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep * 1.01f) << item.name;
  }
}
