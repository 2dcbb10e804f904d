// The backend of servers, tests and machines without a sound card: voices play for their clip's length
// in game time and make no sound.
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

// Stands in for a real device by keeping only clip lengths and the time left for each voice;
// volume and position are ignored.
class SilentDevice final : public AudioDevice {
 public:
  const char* Name() const override { return "silent"; }

  uint32_t CreateBuffer(const AudioClip& clip) override {
    _lengths[++_nextBuffer] = clip.Seconds();
    return _nextBuffer;
  }
  void DestroyBuffer(uint32_t buffer) override { _lengths.erase(buffer); }

  uint32_t Play(uint32_t buffer, const VoiceParams& params) override {
    auto length = _lengths.find(buffer);
    if (length == _lengths.end()) return 0;
    // The length is copied into the voice, so destroying the buffer does not cut the voice short.
    _voices[++_nextVoice] = Voice{params.loop, length->second};
    return _nextVoice;
  }
  void Update(uint32_t, const VoiceParams&) override {}
  bool IsPlaying(uint32_t voice) const override { return _voices.count(voice) != 0; }
  void Stop(uint32_t voice) override { _voices.erase(voice); }
  void SetListener(glm::vec3, glm::vec3, glm::vec3) override {}

  void Advance(float seconds) override {
    // Erasing inside the range-for would invalidate its iterator, so ended ids are collected
    // first.
    std::vector<uint32_t> ended;
    for (auto& [id, voice] : _voices) {
      // A looping voice lasts until Stop.
      if (voice.loop) continue;
      // A 1 s clip advanced by 0.4 s at a time ends on the third call. A clip of length 0 ends at
      // the first.
      voice.remaining -= seconds;
      if (voice.remaining <= 0.f) ended.push_back(id);
    }
    for (uint32_t id : ended) _voices.erase(id);
  }

 private:
  struct Voice {
    bool loop;
    float remaining;
  };
  uint32_t _nextBuffer = 0;
  uint32_t _nextVoice = 0;
  std::unordered_map<uint32_t, float> _lengths;
  std::unordered_map<uint32_t, Voice> _voices;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSilentDevice() {
  return std::make_unique<SilentDevice>();
}

}  // namespace engine
