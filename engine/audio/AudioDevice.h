#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {

struct AudioClip;

// What a voice needs from the backend. Positions are in the game's frame (+x right, +y up, +z forward).
struct VoiceParams {
  float gain = 1.f;
  bool loop = false;
  bool spatial = false;  // false: flat, at the listener
  glm::vec3 position{0.f};
};

// One sound backend (OpenAL Soft, its loopback renderer, or silence). Every method is called from the main
// thread only. Ids are never 0.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;

  virtual uint32_t CreateBuffer(const AudioClip& clip) = 0;
  virtual void DestroyBuffer(uint32_t buffer) = 0;

  virtual uint32_t Play(uint32_t buffer, const VoiceParams& params) = 0;  // 0 when it cannot play
  virtual void Update(uint32_t voice, const VoiceParams& params) = 0;
  virtual bool IsPlaying(uint32_t voice) const = 0;
  virtual void Stop(uint32_t voice) = 0;

  virtual void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;

  // Lets time pass for backends without a clock of their own (silence); real devices ignore it.
  virtual void Advance(float seconds) { (void)seconds; }

  // Loopback only: renders `frames` stereo float frames into `out` (2 * frames values). False elsewhere.
  virtual bool Render(float* out, int frames) {
    (void)out;
    (void)frames;
    return false;
  }
};

// The OpenAL Soft device; none when no output device opens. With loopback, renders into memory instead
// (no sound card needed) at the given rate.
std::unique_ptr<AudioDevice> CreateOpenALDevice(bool loopback, int sampleRate);
std::unique_ptr<AudioDevice> CreateSilentDevice();

}  // namespace engine
