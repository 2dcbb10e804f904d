// OpenAL Soft backend. OpenAL's frame is right-handed (-z forward); the game's is left-handed (+z forward),
// so every position and direction crossing this file has its z negated.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int MAX_VOICES = 64;  // well under OpenAL Soft's default of 256 mono sources

// Game forward (0, 0, 1) becomes (0, 0, -1), which is forward in OpenAL.
void ToAL(glm::vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// Owns the OpenAL device and context and hands out its own ids in place of OpenAL's names. Each
// Play makes a new source, which lives until Stop, a later ReapFinished or the destructor deletes
// it.
class OpenALDevice final : public AudioDevice {
 public:
  OpenALDevice(ALCdevice* device, ALCcontext* context, bool loopback)
      : _device(device), _context(context), _loopback(loopback) {
    // Acts on the current context, so the context must be made current before this object is
    // built.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }

  ~OpenALDevice() override {
    // Sources go before buffers, since OpenAL will not delete a buffer that a source still uses.
    // The context is then released before it is destroyed, and the device closes last.
    for (auto& [voice, source] : _sources) alDeleteSources(1, &source);
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  const char* Name() const override { return _loopback ? "openal-loopback" : "openal"; }

  uint32_t CreateBuffer(const AudioClip& clip) override {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples.data(), ALsizei(clip.samples.size() * sizeof(int16_t)),
                 clip.sampleRate);
    // One check covers both generating and filling the buffer; on failure no id is used up.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    // Incrementing first makes the first id 1, which leaves 0 to mean failure.
    _buffers[++_nextBuffer] = buffer;
    return _nextBuffer;
  }

  void DestroyBuffer(uint32_t id) override {
    auto it = _buffers.find(id);
    if (it == _buffers.end()) return;
    alDeleteBuffers(1, &it->second);
    _buffers.erase(it);
  }

  uint32_t Play(uint32_t bufferId, const VoiceParams& params) override {
    auto buffer = _buffers.find(bufferId);
    if (buffer == _buffers.end()) return 0;
    // Finished sources are deleted first so that they do not count towards the limit. With 64
    // sources still in use, the new sound is refused and no older one is cut off.
    ReapFinished();
    if (_sources.size() >= MAX_VOICES) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, ALint(buffer->second));
    Apply(source, params);
    alSourcePlay(source);
    _sources[++_nextVoice] = source;
    return _nextVoice;
  }

  void Update(uint32_t voice, const VoiceParams& params) override {
    auto it = _sources.find(voice);
    if (it != _sources.end()) Apply(it->second, params);
  }

  bool IsPlaying(uint32_t voice) const override {
    auto it = _sources.find(voice);
    if (it == _sources.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A source that has not started yet counts as playing; a voice already stopped or reaped is no
    // longer in the map and gives false.
    return state == AL_PLAYING || state == AL_INITIAL;
  }

  void Stop(uint32_t voice) override {
    auto it = _sources.find(voice);
    if (it == _sources.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    _sources.erase(it);
  }

  void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override {
    ALfloat p[3];
    ToAL(position, p);
    // OpenAL takes one array of six floats: the forward direction, then up.
    ALfloat orientation[6];
    ToAL(forward, orientation);
    ToAL(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  bool Render(float* out, int frames) override {
    if (!_loopback) return false;
    static auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(_device, "alcRenderSamplesSOFT"));
    if (render == nullptr) return false;
    render(_device, out, frames);
    return true;
  }

 private:
  // Used both for a new source and for one already playing, so each branch sets
  // AL_SOURCE_RELATIVE: a voice may change between spatial and flat. OpenAL does not position
  // stereo buffers, so position and distance affect mono clips only.
  static void Apply(ALuint source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, params.gain);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    if (params.spatial) {
      ALfloat p[3];
      ToAL(params.position, p);
      alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSourcefv(source, AL_POSITION, p);
      // With the inverse clamped model and the default rolloff of 1, gain is 1 / distance between
      // these bounds: 0.25 at 4 units, full volume within 1 unit. Past 500 it stays at 1 / 500 and
      // does not fall to zero.
      alSourcef(source, AL_REFERENCE_DISTANCE, 1.f);
      alSourcef(source, AL_MAX_DISTANCE, 500.f);
    } else {
      // A relative source at the origin sits on the listener and moves with it, so distance has no
      // effect.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
    }
  }

  // Looping sources do not reach AL_STOPPED by themselves, so they stay until Stop.
  void ReapFinished() {
    for (auto it = _sources.begin(); it != _sources.end();) {
      ALint state = 0;
      alGetSourcei(it->second, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED) {
        alDeleteSources(1, &it->second);
        it = _sources.erase(it);
      } else {
        ++it;
      }
    }
  }

  ALCdevice* _device;
  ALCcontext* _context;
  bool _loopback;
  uint32_t _nextBuffer = 0;
  uint32_t _nextVoice = 0;
  std::unordered_map<uint32_t, ALuint> _buffers;
  std::unordered_map<uint32_t, ALuint> _sources;
};

}  // namespace

// Null tells the caller to choose another backend. The sample rate is used only for loopback.
std::unique_ptr<AudioDevice> CreateOpenALDevice(bool loopback, int sampleRate) {
  ALCdevice* device = nullptr;
  if (loopback) {
    // Loopback is an extension, so its opening function is looked up at run time and may be
    // absent.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (open == nullptr) return nullptr;
    device = open(nullptr);
  } else {
    device = alcOpenDevice(nullptr);
  }
  if (device == nullptr) return nullptr;
  // A zero-terminated list of key and value pairs. Stereo float matches the two floats per frame
  // that Render writes out, and HRTF is asked to stay off.
  const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                       ALC_STEREO_SOFT,
                                       ALC_FORMAT_TYPE_SOFT,
                                       ALC_FLOAT_SOFT,
                                       ALC_FREQUENCY,
                                       sampleRate,
                                       ALC_HRTF_SOFT,
                                       ALC_FALSE,
                                       0};
  ALCcontext* context = alcCreateContext(device, loopback ? loopbackAttributes : nullptr);
  // A context that was created but cannot be made current is destroyed before its device is
  // closed.
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("Audio", "no OpenAL context could be made");
    return nullptr;
  }
  return std::make_unique<OpenALDevice>(device, context, loopback);
}

}  // namespace engine
