#include "content/animations/AnimationsArt.h"

#include "engine/anim/AnimationClipFile.h"

namespace AnimationsArt {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;

AnimationClip Looping(const char* name, float length) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.wrapMode = engine::AnimationWrapMode::Loop;
  return clip;
}

// A smooth loop through the values at evenly spaced times, ending where it began.
void Cycle(AnimationClip& clip, AnimatedProperty property, std::vector<float> values) {
  std::vector<Keyframe> keys;
  const float step = clip.length / static_cast<float>(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    keys.push_back({step * static_cast<float>(i), values[i], 0.f, 0.f});
  keys.push_back({clip.length, values.front(), 0.f, 0.f});
  engine::AnimationCurve& curve = clip.AddCurve("", property, Interpolation::Cubic, std::move(keys));
  // Closing slope equal to the opening one, so the loop has no kink.
  const size_t n = curve.keys.size();
  if (n >= 3) {
    const float slope = (curve.keys[1].value - curve.keys[n - 2].value) / (2.f * step);
    curve.keys.front().inTangent = curve.keys.front().outTangent = slope;
    curve.keys.back().inTangent = curve.keys.back().outTangent = slope;
  }
}

}  // namespace

std::vector<NamedClip> Clips() {
  std::vector<NamedClip> clips;

  // A slow breath: the weapon sinks and tips up a little, then rises back (3 s a breath).
  AnimationClip breath = Looping("Breath2", 3.f);
  Cycle(breath, AnimatedProperty::PositionY, {0.f, -0.004f, -0.006f, -0.002f});
  Cycle(breath, AnimatedProperty::PositionX, {0.f, 0.0012f, 0.f, -0.0012f});
  Cycle(breath, AnimatedProperty::EulerX, {0.f, -0.35f, -0.5f, -0.15f});
  clips.push_back({"Animations/Breath2", std::move(breath)});

  // The rest pose: everything at the origin, held.
  AnimationClip idle = Looping("IdleAnimation", 1.f);
  for (AnimatedProperty property :
       {AnimatedProperty::PositionX, AnimatedProperty::PositionY, AnimatedProperty::PositionZ,
        AnimatedProperty::EulerX, AnimatedProperty::EulerY, AnimatedProperty::EulerZ})
    idle.AddCurve("", property, Interpolation::Step, {{0.f, 0.f, 0.f, 0.f}});
  clips.push_back({"Animations/IdleAnimation", std::move(idle)});

  // The run bob: two footfalls a cycle (down on each), swaying and rolling to either side.
  AnimationClip run = Looping("CameraRun", 1.f);
  Cycle(run, AnimatedProperty::PositionY, {0.f, -0.035f, 0.f, -0.035f});
  Cycle(run, AnimatedProperty::PositionX, {0.f, 0.018f, 0.f, -0.018f});
  Cycle(run, AnimatedProperty::EulerZ, {0.f, 0.7f, 0.f, -0.7f});
  clips.push_back({"Animations/CameraRun", std::move(run)});

  // The weapon walk bob: a figure of eight, one sideways swing and two dips a cycle.
  AnimationClip walk = Looping("WalkAnimation", 1.f);
  Cycle(walk, AnimatedProperty::PositionX, {0.f, 0.012f, 0.f, -0.012f});
  Cycle(walk, AnimatedProperty::PositionY, {0.f, -0.009f, 0.f, -0.009f});
  Cycle(walk, AnimatedProperty::EulerZ, {0.f, -0.8f, 0.f, 0.8f});
  clips.push_back({"Animations/WalkAnimation", std::move(walk)});
  return clips;
}

std::vector<std::string> Generate(const std::filesystem::path& dataDir, bool* ok) {
  std::vector<std::string> written;
  bool allWritten = true;
  for (const NamedClip& named : Clips()) {
    if (engine::AnimationClipFile::Write(dataDir / (named.resource + ".json"), named.clip))
      written.push_back(named.resource);
    else
      allWritten = false;
  }
  if (ok != nullptr) *ok = allWritten;
  return written;
}

}  // namespace AnimationsArt
