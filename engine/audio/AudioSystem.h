#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;
struct AudioClip;

enum class AudioBackend {
  Auto,      // OpenAL's default output device, or silence when none opens
  Silent,    // never opens a device (servers, tools)
  Loopback,  // OpenAL rendering into memory (tests)
};

struct PlayOptions {
  float volume = 1.f;
  bool loop = false;
  // Where the sound is. None of the two: flat (2D). `follow` is asked every Update; when it returns none
  // (its owner is gone) the sound stops.
  std::optional<glm::vec3> position;
  std::function<std::optional<glm::vec3>()> follow;
};

using SoundHandle = uint32_t;  // 0: nothing was started

// The sound playback facility: named items grouped in categories, each category with a volume that applies
// at once to what is playing. Main thread only.
class AudioSystem {
 public:
  static void Init(AudioBackend backend, int loopbackRate = 44100);
  static void Shutdown();
  static const char* BackendName();

  // Reads "Items.txt" in `folder`: lines of item name, tab, category, tab, file name relative to the folder.
  // Clips are decoded on first play. Returns the number of items read.
  static int LoadItems(const std::filesystem::path& folder);
  static void AddItem(std::string name, std::string category, AudioClip clip);
  static bool HasItem(std::string_view name);
  static std::vector<std::string> ItemNames();

  // An unknown item plays nothing and returns 0.
  static SoundHandle Play(std::string_view item, const PlayOptions& options = {});
  static bool IsPlaying(SoundHandle sound);
  static void Stop(SoundHandle sound);
  static void StopCategory(std::string_view category);
  static int PlayingCount(std::string_view category = {});

  static float GetCategoryVolume(std::string_view category);  // 1 for a category never set
  static void SetCategoryVolume(std::string_view category, float volume);

  static void SetListener(glm::vec3 position, glm::quat rotation);

  // Per frame: moves following sounds, lets time pass on the silent backend, forgets finished sounds.
  static void Update(float deltaTime);

  // Loopback backend only: the next `frames` stereo frames, interleaved left/right. Empty elsewhere.
  static std::vector<float> Render(int frames);
};

}  // namespace engine
