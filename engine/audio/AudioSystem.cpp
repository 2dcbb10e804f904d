/*
 * Plays named sounds through one audio device, with a volume for each category and voices that can
 * follow a moving owner. Init picks the device, LoadItems or AddItem registers sounds, and Play
 * decodes a sound on first use and records the voice. Update should run regularly: it moves
 * following voices and drops finished ones. Everything shares one static State, in which voices
 * exist only while there is a device.
 */
#include "engine/audio/AudioSystem.h"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Item {
  std::string category;
  std::filesystem::path file;        // empty when the clip was added in memory
  std::optional<AudioClip> pending;  // added in memory, not yet handed to the device
  // Stays 0 until the first Play creates the buffer.
  uint32_t buffer = 0;
  // Stops every later Play from trying a bad file again.
  bool failed = false;
};

struct Voice {
  std::string category;
  // The volume given to Play, kept apart from the category's so that changing the category does
  // not compound.
  float volume;
  bool loop;
  bool spatial;
  glm::vec3 position;
  // Gives the owner's position, or nothing once the owner is gone, which ends the sound.
  std::function<std::optional<glm::vec3>()> follow;
};

struct State {
  std::unique_ptr<AudioDevice> device;
  std::map<std::string, Item, std::less<>> items;
  std::map<std::string, float, std::less<>> volumes;
  // Keyed by the device's own voice id, so a handle goes to the device unchanged.
  std::map<SoundHandle, Voice> voices;
};

State& S() {
  static State state;
  return state;
}

// A category whose volume was not set plays at full volume.
float VolumeOf(std::string_view category) {
  auto it = S().volumes.find(category);
  return it == S().volumes.end() ? 1.f : it->second;
}

VoiceParams ParamsOf(const Voice& voice) {
  // A voice at 0.5 in a category at 0.4 plays at a gain of 0.2.
  return VoiceParams{voice.volume * VolumeOf(voice.category), voice.loop, voice.spatial, voice.position};
}

// Needs a device. Returns 0 for a sound that cannot be decoded or that the device refuses, and
// logs that once.
uint32_t BufferOf(Item& item) {
  if (item.buffer != 0 || item.failed) return item.buffer;
  std::optional<AudioClip> clip = item.pending ? std::move(item.pending) : AudioClip::Load(item.file);
  // A moved-from optional still counts as holding a value, so it is reset explicitly.
  item.pending.reset();
  if (clip) item.buffer = S().device->CreateBuffer(*clip);
  if (item.buffer == 0) {
    item.failed = true;
    Log::Warning("Audio", "cannot decode sound file " + item.file.string());
  }
  return item.buffer;
}

}  // namespace

void AudioSystem::Init(AudioBackend backend, int loopbackRate) {
  // Also clears items and volumes, so sounds must be registered after Init.
  Shutdown();
  State& s = S();
  if (backend == AudioBackend::Auto) s.device = CreateOpenALDevice(false, 0);
  if (backend == AudioBackend::Loopback) s.device = CreateOpenALDevice(true, loopbackRate);
  // Covers both a request for silence and an OpenAL device that did not open, so a device is
  // present after Init.
  if (!s.device) s.device = CreateSilentDevice();
  Log::Info("Audio", std::string("sound backend: ") + s.device->Name());
}

void AudioSystem::Shutdown() {
  State& s = S();
  if (s.device) {
    // Voices stop before their buffers are destroyed, because OpenAL keeps a buffer that is still
    // attached to a source.
    for (auto& [handle, voice] : s.voices) s.device->Stop(handle);
    for (auto& [name, item] : s.items)
      if (item.buffer != 0) s.device->DestroyBuffer(item.buffer);
  }
  s.voices.clear();
  s.items.clear();
  s.volumes.clear();
  s.device.reset();
}

const char* AudioSystem::BackendName() {
  return S().device ? S().device->Name() : "none";
}

// Each line holds name, category and file separated by tabs; a line with fewer fields is skipped.
// The sound files are not opened here, so a missing one shows up at its first Play. The result
// counts accepted lines, so a repeated name counts twice.
int AudioSystem::LoadItems(const std::filesystem::path& folder) {
  std::ifstream manifest(folder / "Items.txt");
  if (!manifest) {
    Log::Warning("Audio", "no sound items in " + folder.string());
    return 0;
  }
  int count = 0;
  std::string line;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string name, category, file;
    if (!std::getline(fields, name, '\t') || !std::getline(fields, category, '\t') ||
        !std::getline(fields, file))
      continue;
    // File names come from our own manifest, but stay inside the folder all the same.
    const std::filesystem::path relative(file);
    // Any ".." in the text is refused, even inside a name such as "a..b.ogg".
    if (relative.is_absolute() || file.find("..") != std::string::npos) continue;
    Item& item = S().items[name];
    item = Item{category, folder / relative, std::nullopt, 0, false};
    ++count;
  }
  return count;
}

void AudioSystem::AddItem(std::string name, std::string category, AudioClip clip) {
  Item& item = S().items[std::move(name)];
  if (item.buffer != 0 && S().device) S().device->DestroyBuffer(item.buffer);
  item = Item{std::move(category), {}, std::move(clip), 0, false};
}

bool AudioSystem::HasItem(std::string_view name) {
  return S().items.find(name) != S().items.end();
}

std::vector<std::string> AudioSystem::ItemNames() {
  std::vector<std::string> names;
  for (auto& [name, item] : S().items) names.push_back(name);
  return names;
}

SoundHandle AudioSystem::Play(std::string_view name, const PlayOptions& options) {
  State& s = S();
  if (!s.device) return 0;
  auto item = s.items.find(name);
  if (item == s.items.end()) return 0;
  const uint32_t buffer = BufferOf(item->second);
  if (buffer == 0) return 0;
  Voice voice{item->second.category, options.volume, options.loop, false, glm::vec3(0.f), options.follow};
  // A follow callback wins over a fixed position, and if its owner is already gone nothing plays.
  if (options.follow) {
    std::optional<glm::vec3> at = options.follow();
    if (!at) return 0;
    voice.spatial = true;
    voice.position = *at;
  } else if (options.position) {
    voice.spatial = true;
    voice.position = *options.position;
  }
  const SoundHandle handle = s.device->Play(buffer, ParamsOf(voice));
  // Only a voice the device accepted is recorded; a handle of 0 means nothing is playing.
  if (handle != 0) s.voices[handle] = std::move(voice);
  return handle;
}

bool AudioSystem::IsPlaying(SoundHandle sound) {
  // A recorded voice implies a device, so the lookup must come first.
  return S().voices.count(sound) != 0 && S().device->IsPlaying(sound);
}

void AudioSystem::Stop(SoundHandle sound) {
  if (S().voices.erase(sound) != 0) S().device->Stop(sound);
}

void AudioSystem::StopCategory(std::string_view category) {
  State& s = S();
  for (auto it = s.voices.begin(); it != s.voices.end();) {
    if (it->second.category == category) {
      s.device->Stop(it->first);
      it = s.voices.erase(it);
    } else {
      ++it;
    }
  }
}

int AudioSystem::PlayingCount(std::string_view category) {
  int count = 0;
  // An empty category counts playing voices in all of them.
  for (auto& [handle, voice] : S().voices)
    if ((category.empty() || voice.category == category) && S().device->IsPlaying(handle)) ++count;
  return count;
}

float AudioSystem::GetCategoryVolume(std::string_view category) {
  return VolumeOf(category);
}

void AudioSystem::SetCategoryVolume(std::string_view category, float volume) {
  State& s = S();
  auto it = s.volumes.find(category);
  if (it == s.volumes.end()) it = s.volumes.emplace(std::string(category), volume).first;
  it->second = volume;
  // Voices already playing get the new gain at once; later ones read it in Play.
  for (auto& [handle, voice] : s.voices)
    if (voice.category == category) s.device->Update(handle, ParamsOf(voice));
}

void AudioSystem::SetListener(glm::vec3 position, glm::quat rotation) {
  if (!S().device) return;
  // The rotation turns the game's forward (+z) and up (+y) axes into the listener's.
  S().device->SetListener(position, rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 1, 0));
}

void AudioSystem::Update(float deltaTime) {
  State& s = S();
  if (!s.device) return;
  // Time moves first, so a silent voice that runs out is removed in this same pass.
  s.device->Advance(deltaTime);
  for (auto it = s.voices.begin(); it != s.voices.end();) {
    Voice& voice = it->second;
    std::optional<glm::vec3> at;
    if (voice.follow) {
      // The callback runs while the voice map is being walked, so it must not stop sounds itself.
      at = voice.follow();
      if (at) {
        voice.position = *at;
        s.device->Update(it->first, ParamsOf(voice));
      }
    }
    // Without this, a looping sound would outlive the thing it follows.
    const bool ownerGone = voice.follow && !at;
    if (ownerGone || !s.device->IsPlaying(it->first)) {
      // Stop also frees the device's source for a voice that ended by itself.
      s.device->Stop(it->first);
      it = s.voices.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> AudioSystem::Render(int frames) {
  // Two floats, left and right, for each frame; the result is empty unless the device is a
  // loopback one.
  std::vector<float> out(size_t(frames) * 2);
  if (!S().device || !S().device->Render(out.data(), frames)) return {};
  return out;
}

}  // namespace engine
