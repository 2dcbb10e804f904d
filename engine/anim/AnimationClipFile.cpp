/*
 * Turns clip JSON into checked AnimationClip objects and back, and shares loaded clips through one
 * process-wide map. Load looks in that map, then checks the name, reads the bytes and hands them
 * to Parse, which runs the JSON parser and ParseClip inside one try block. The small readers throw
 * Refused at the first bad value, and Parse turns that into null plus a reason, so a half-built
 * clip never gets out. ToJson writes the shape ParseClip reads, using the same name tables. The
 * map has no lock, so calls to Load and ResetCache must not overlap.
 */
#include "engine/anim/AnimationClipFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/FileBytes.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {

using nlohmann::json;

// Read in both directions: Named turns text into the enum, NameOf turns the enum into text.
// AnimatedProperty::Float has no row because its text carries a name of its own behind
// FLOAT_PREFIX.
constexpr std::array<std::pair<const char*, AnimatedProperty>, 13> PROPERTY_NAMES{{
    {"localPosition.x", AnimatedProperty::PositionX},
    {"localPosition.y", AnimatedProperty::PositionY},
    {"localPosition.z", AnimatedProperty::PositionZ},
    {"localEulerAngles.x", AnimatedProperty::EulerX},
    {"localEulerAngles.y", AnimatedProperty::EulerY},
    {"localEulerAngles.z", AnimatedProperty::EulerZ},
    {"localRotation.x", AnimatedProperty::RotationX},
    {"localRotation.y", AnimatedProperty::RotationY},
    {"localRotation.z", AnimatedProperty::RotationZ},
    {"localRotation.w", AnimatedProperty::RotationW},
    {"localScale.x", AnimatedProperty::ScaleX},
    {"localScale.y", AnimatedProperty::ScaleY},
    {"localScale.z", AnimatedProperty::ScaleZ},
}};
// "float:glow" becomes property Float with floatName "glow".
constexpr std::string_view FLOAT_PREFIX = "float:";

// AnimationWrapMode::Default has no row, so a file must name a concrete mode, and ToJson has to
// replace Default before it looks up a name.
constexpr std::array<std::pair<const char*, AnimationWrapMode>, 4> WRAP_NAMES{{
    {"Once", AnimationWrapMode::Once},
    {"Loop", AnimationWrapMode::Loop},
    {"PingPong", AnimationWrapMode::PingPong},
    {"ClampForever", AnimationWrapMode::ClampForever},
}};
constexpr std::array<std::pair<const char*, Interpolation>, 3> INTERPOLATION_NAMES{{
    {"step", Interpolation::Step},
    {"linear", Interpolation::Linear},
    {"cubic", Interpolation::Cubic},
}};

// Carries a refusal from the readers up to Parse. It does not derive from std::exception, so it
// needs the catch clause of its own there.
struct Refused {
  std::string reason;
};

// The reference points into the parsed document and is valid only as long as that document lives.
const json& Member(const json& object, const char* key) {
  auto at = object.find(key);
  if (at == object.end()) throw Refused{std::string("missing \"") + key + "\""};
  return *at;
}

float Number(const json& value, const char* what) {
  if (!value.is_number()) throw Refused{std::string(what) + " is not a number"};
  const double number = value.get<double>();
  // The limit is tested on the double, before narrowing, so the float handed back is finite.
  if (!std::isfinite(number) || std::fabs(number) > 1e9)
    throw Refused{std::string(what) + " is out of range"};
  return static_cast<float>(number);
}

std::string Text(const json& value, const char* what) {
  if (!value.is_string()) throw Refused{std::string(what) + " is not text"};
  std::string text = value.get<std::string>();
  // The limit counts UTF-8 bytes, so text outside ASCII reaches it with fewer characters.
  if (text.size() > AnimationClipFile::MAX_TEXT) throw Refused{std::string(what) + " is too long"};
  return text;
}

// Only an absent key yields the empty string. A key that is present with another type, null
// included, is refused by Text.
std::string OptionalText(const json& object, const char* key, const char* what) {
  auto at = object.find(key);
  return at == object.end() ? std::string() : Text(*at, what);
}

// Matches the whole text and its case: "Loop" is found, "loop" is refused.
template <class Table, class Value>
Value Named(const Table& table, const std::string& name, const char* what) {
  for (const auto& [text, value] : table)
    if (name == text) return value;
  throw Refused{std::string("unknown ") + what + " \"" + name + "\""};
}

template <class Table, class Value>
const char* NameOf(const Table& table, Value value) {
  for (const auto& [text, v] : table)
    if (v == value) return text;
  // A value without a row falls back to the first row's text, so callers deal with Float and
  // Default before they ask.
  return table[0].first;
}

// Throws at the first fault. The length is read before curves and events because their times are
// checked against it. Members with unknown names are skipped without an error.
AnimationClip ParseClip(const json& root) {
  if (!root.is_object()) throw Refused{"not an object"};
  AnimationClip clip;
  clip.name = OptionalText(root, "name", "name");
  clip.length = Number(Member(root, "length"), "length");
  // Zero is allowed. Key times must then all be 0 and still increase, so each curve of such a clip
  // can hold just one key.
  if (clip.length < 0.f || clip.length > AnimationClipFile::MAX_LENGTH)
    throw Refused{"length is out of range"};
  clip.wrapMode = Named<decltype(WRAP_NAMES), AnimationWrapMode>(
      WRAP_NAMES, Text(Member(root, "wrapMode"), "wrapMode"), "wrap mode");
  // The list may be left out, but if the member exists it must be an array.
  if (auto curves = root.find("curves"); curves != root.end()) {
    if (!curves->is_array() || curves->size() > AnimationClipFile::MAX_CURVES)
      throw Refused{"bad curve list"};
    for (const json& entry : *curves) {
      if (!entry.is_object()) throw Refused{"a curve is not an object"};
      AnimationCurve curve;
      curve.path = OptionalText(entry, "path", "path");
      const std::string property = Text(Member(entry, "property"), "property");
      if (property.starts_with(FLOAT_PREFIX)) {
        curve.property = AnimatedProperty::Float;
        curve.floatName = property.substr(FLOAT_PREFIX.size());
        if (curve.floatName.empty()) throw Refused{"a float property without a name"};
      } else {
        curve.property =
            Named<decltype(PROPERTY_NAMES), AnimatedProperty>(PROPERTY_NAMES, property, "property");
      }
      curve.interpolation = Named<decltype(INTERPOLATION_NAMES), Interpolation>(
          INTERPOLATION_NAMES, Text(Member(entry, "interpolation"), "interpolation"), "interpolation");
      const json& keys = Member(entry, "keys");
      if (!keys.is_array() || keys.empty() || keys.size() > AnimationClipFile::MAX_KEYS)
        throw Refused{"bad key list"};
      // One flag for the whole curve: a single four-number key switches automatic smoothing off,
      // and the two-number keys beside it keep slopes of 0.
      bool tangents = false;
      for (const json& key : keys) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
          throw Refused{"a key is not [t, v(, in, out)]"};
        Keyframe frame;
        frame.time = Number(key[0], "key time");
        frame.value = Number(key[1], "key value");
        if (key.size() == 4) {
          frame.inTangent = Number(key[2], "tangent");
          frame.outTangent = Number(key[3], "tangent");
          tangents = true;
        }
        // Both sides went through Number, so a key at 2.1 in a clip of length 2.1 compares equal
        // as floats and is accepted.
        if (frame.time < 0.f || frame.time > clip.length) throw Refused{"a key time is outside the clip"};
        // AnimationCurve::Evaluate searches the keys by time and depends on this order. The test
        // runs on floats: 1 and 1.00000001 become the same time, and the second key is refused.
        if (!curve.keys.empty() && frame.time <= curve.keys.back().time)
          throw Refused{"key times do not increase"};
        curve.keys.push_back(frame);
      }
      // Runs once the key list is complete, since each slope needs the key that follows.
      if (curve.interpolation == Interpolation::Cubic && !tangents) curve.SmoothTangents();
      clip.curves.push_back(std::move(curve));
    }
  }
  if (auto events = root.find("events"); events != root.end()) {
    if (!events->is_array() || events->size() > AnimationClipFile::MAX_EVENTS)
      throw Refused{"bad event list"};
    for (const json& entry : *events) {
      if (!entry.is_object()) throw Refused{"an event is not an object"};
      AnimationEvent event;
      event.time = Number(Member(entry, "time"), "event time");
      // Events must lie inside the clip but, unlike keys, may come in any order and share a time.
      if (event.time < 0.f || event.time > clip.length) throw Refused{"an event time is outside the clip"};
      event.name = Text(Member(entry, "name"), "event name");
      if (event.name.empty()) throw Refused{"an event without a name"};
      event.stringArgument = OptionalText(entry, "string", "event text");
      if (auto f = entry.find("float"); f != entry.end()) event.floatArgument = Number(*f, "event number");
      clip.AddEvent(std::move(event));
    }
  }
  return clip;
}

// The shortest decimal that reads back as the same float, so files show 0.035 rather than its double.
double Tidy(float value) {
  char text[32];
  // The last byte stays free for the terminator that strtod needs; to_chars writes none.
  const auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = '\0';
  // Reading the short text back gives the double nearest to it, which the JSON writer prints as
  // 0.035 instead of 0.03500000014901161.
  return std::strtod(text, nullptr);
}

// A resource name is a relative path of plain segments: nothing can step outside the data folder.
bool SafeResourceName(std::string_view name) {
  // The empty test comes first because front() and back() need at least one character.
  if (name.empty() || name.size() > AnimationClipFile::MAX_TEXT || name.front() == '/' || name.back() == '/')
    return false;
  size_t segmentStart = 0;
  // Runs one step past the end so that the last segment is checked like the others. In "A/../B"
  // the slash at index 4 closes the segment that began at index 2, which is "..", and the name is
  // refused.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view segment = name.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segmentStart = i + 1;
      continue;
    }
    // A list of allowed characters: backslash, colon, control characters and bytes outside ASCII
    // are refused because they are not on it.
    const char c = name[i];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == ' ' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// Built on first use. std::less<> lets Load search with a string_view without making a string
// first.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
  return cache;
}

}  // namespace

// `error` is written only on failure; after a success it keeps whatever it held.
std::shared_ptr<AnimationClip> AnimationClipFile::Parse(std::string_view text, std::string* error) {
  try {
    if (text.size() > MAX_FILE_BYTES) throw Refused{"the file is too large"};
    // Clips nest four deep; anything deeper is refused while parsing.
    const json root = json::parse(text, [](int depth, json::parse_event_t, json&) {
      // The throw leaves json::parse itself, so the rest of the text is not read.
      if (depth > 6) throw Refused{"nested too deep"};
      return true;
    });
    return std::make_shared<AnimationClip>(ParseClip(root));
  } catch (const Refused& refused) {
    if (error != nullptr) *error = refused.reason;
  } catch (const json::exception& e) {
    if (error != nullptr) *error = std::string("not JSON: ") + e.what();
  }
  return nullptr;
}

// Object members come out in alphabetical order, because the json type sorts its keys, not in the
// order they are set here. Text must be valid UTF-8, since dump throws on other bytes.
std::string AnimationClipFile::ToJson(const AnimationClip& clip) {
  json root;
  root["name"] = clip.name;
  root["length"] = Tidy(clip.length);
  root["wrapMode"] = NameOf(
      WRAP_NAMES, clip.wrapMode == AnimationWrapMode::Default ? AnimationWrapMode::Once : clip.wrapMode);
  json curves = json::array();
  for (const AnimationCurve& curve : clip.curves) {
    json entry;
    entry["path"] = curve.path;
    entry["property"] = curve.property == AnimatedProperty::Float
                            ? std::string(FLOAT_PREFIX) + curve.floatName
                            : std::string(NameOf(PROPERTY_NAMES, curve.property));
    entry["interpolation"] = NameOf(INTERPOLATION_NAMES, curve.interpolation);
    json keys = json::array();
    for (const Keyframe& key : curve.keys) {
      // Slopes are written for cubic curves alone. Reading them back sets the tangents flag in
      // ParseClip, so hand-set slopes are not replaced by smooth ones.
      if (curve.interpolation == Interpolation::Cubic)
        keys.push_back({Tidy(key.time), Tidy(key.value), Tidy(key.inTangent), Tidy(key.outTangent)});
      else
        keys.push_back({Tidy(key.time), Tidy(key.value)});
    }
    entry["keys"] = std::move(keys);
    curves.push_back(std::move(entry));
  }
  root["curves"] = std::move(curves);
  json events = json::array();
  // Each inner pair starts with a string, so the library builds an object here, while the number
  // lists above become arrays.
  for (const AnimationEvent& event : clip.events)
    events.push_back({{"time", Tidy(event.time)},
                      {"name", event.name},
                      {"string", event.stringArgument},
                      {"float", Tidy(event.floatArgument)}});
  root["events"] = std::move(events);
  return root.dump(1) + "\n";
}

bool AnimationClipFile::Write(const std::filesystem::path& file, const AnimationClip& clip) {
  const std::string text = ToJson(clip);
  // With an error code create_directories does not throw. Its outcome is dropped, and the result
  // returned is that of the write alone.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  return FileBytes::WriteReplacing(
      file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::shared_ptr<const AnimationClip> AnimationClipFile::Load(std::string_view resourceName) {
  auto& cache = Cache();
  // Only names that passed the check below are ever stored, so a hit needs no second check.
  if (auto at = cache.find(resourceName); at != cache.end()) return at->second;
  if (!SafeResourceName(resourceName)) {
    Log::Warning("Animation", "refused the clip name \"" + std::string(resourceName) + "\"");
    return nullptr;
  }
  const std::filesystem::path file = Paths::DataDir() / (std::string(resourceName) + ".json");
  const auto bytes = FileBytes::Read(file, MAX_FILE_BYTES);
  // Failures are not cached: the next call for the same name tries the file again and logs again.
  if (!bytes) {
    Log::Warning("Animation", "no clip " + std::string(resourceName));
    return nullptr;
  }
  std::string error;
  std::shared_ptr<AnimationClip> clip =
      Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
  if (!clip) {
    Log::Warning("Animation", "refused the clip " + std::string(resourceName) + ": " + error);
    return nullptr;
  }
  // "Animations/Breath2" gives "Breath2". Without a slash rfind returns npos, npos + 1 wraps to 0,
  // and the whole name is used. This has to happen before the clip is shared as const.
  if (clip->name.empty()) clip->name = std::string(resourceName.substr(resourceName.rfind('/') + 1));
  cache.emplace(std::string(resourceName), clip);
  return clip;
}

// Clips still held elsewhere stay alive. The next Load reads the file again and returns a
// different object.
void AnimationClipFile::ResetCache() {
  Cache().clear();
}

}  // namespace engine
