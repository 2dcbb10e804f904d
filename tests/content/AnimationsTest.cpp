/*
 * Checks the view-motion clips named in ViewMotionClips: each loads, loops and moves only a
 * little, and AnimationsArt writes them the same way twice. The first test reads them through
 * AnimationClipFile, while the second generates them into a temporary folder and compares raw
 * bytes with the files under VE_TEST_DATA_DIR.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/animations/AnimationsArt.h"
#include "engine/anim/AnimationClipFile.h"
#include "players/view/ViewMotionClips.h"

namespace fs = std::filesystem;

namespace {
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
}  // namespace

TEST(Animations, TheClipsTheCodeAsksForAreThereAndLoopSmoothly) {
  engine::AnimationClipFile::ResetCache();
  for (const char* resource : ViewMotionClips::ALL_RESOURCES) {
    SCOPED_TRACE(resource);
    const auto clip = engine::AnimationClipFile::Load(resource);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length, 0.f);
    EXPECT_EQ(clip->wrapMode, engine::AnimationWrapMode::Loop);
    ASSERT_FALSE(clip->curves.empty());
    for (const engine::AnimationCurve& curve : clip->curves) {
      EXPECT_EQ(curve.path, "") << "each clip moves its own object";
      // A loop ends where it starts, and its motion stays small (centimetres, a degree or so).
      EXPECT_NEAR(curve.Evaluate(0.f), curve.Evaluate(clip->length), 1e-6f);
      // The range test relies on EulerX to EulerZ standing together in the enum; curves outside it
      // get the tighter 0.05 limit.
      const bool angle = curve.property >= engine::AnimatedProperty::EulerX &&
                         curve.property <= engine::AnimatedProperty::EulerZ;
      for (float t = 0.f; t <= clip->length; t += clip->length / 64.f)
        EXPECT_LT(std::fabs(curve.Evaluate(t)), angle ? 2.f : 0.05f);
    }
  }
}

TEST(Animations, TwoRunsWriteTheSameBytesAsTheBuild) {
  const fs::path base = fs::temp_directory_path() / ("animations_test_" + std::to_string(::getpid()));
  bool ok = false;
  const auto written = AnimationsArt::Generate(base, &ok);
  ASSERT_TRUE(ok);
  // The loop below visits only what was written, so a resource left out would go unnoticed without
  // this count.
  ASSERT_EQ(written.size(), std::size(ViewMotionClips::ALL_RESOURCES));
  for (const std::string& resource : written) {
    const std::string bytes = Bytes(base / (resource + ".json"));
    // Bytes gives an empty string for a file it cannot open, and two of those would compare equal.
    EXPECT_FALSE(bytes.empty()) << resource;
    EXPECT_EQ(bytes, Bytes(fs::path(VE_TEST_DATA_DIR) / (resource + ".json"))) << resource;
  }
  fs::remove_all(base);
}
