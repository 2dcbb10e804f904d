#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The clip file: JSON of this shape (keys are [time, value] or [time, value, inTangent, outTangent];
// cubic curves without tangents get smooth ones):
//   {"name": "Breath2", "length": 2.0, "wrapMode": "Loop",
//    "curves": [{"path": "", "property": "localPosition.y", "interpolation": "cubic",
//                "keys": [[0, 0], [1, 0.01], [2, 0]]}],
//    "events": [{"time": 0.5, "name": "Step", "string": "", "float": 0}]}
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z, localRotation.x|y|z|w, localScale.x|y|z and
// float:NAME. Everything is bounded and checked; a bad file is refused whole.
class AnimationClipFile {
 public:
  static constexpr size_t MAX_FILE_BYTES = 1 << 20;
  static constexpr size_t MAX_CURVES = 256;
  static constexpr size_t MAX_KEYS = 4096;  // per curve
  static constexpr size_t MAX_EVENTS = 256;
  static constexpr size_t MAX_TEXT = 256;  // names, paths, event arguments
  static constexpr float MAX_LENGTH = 3600.f;

  // The clip, or null with the reason in `error`.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string* error = nullptr);
  static std::string ToJson(const AnimationClip& clip);
  static bool Write(const std::filesystem::path& file, const AnimationClip& clip);

  // The clip of a resource name ("Animations/Breath2" is "Animations/Breath2.json" in the data folder),
  // read once and shared; null (with a log line) when missing or refused.
  static std::shared_ptr<const AnimationClip> Load(std::string_view resourceName);
  static void ResetCache();
};

}  // namespace engine
